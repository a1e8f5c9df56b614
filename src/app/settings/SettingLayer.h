#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

class IGetSettingHandlers;
class Q7Button;
class TranslateText;
class SeasonalTargetManager;

/// The settings menu in its three kinds: the title's settings, the home island's settings, and the home island's
/// other menu of balances, histories and pages. It only reports which entry was tapped; its handler runs the entry.
class SettingLayer final : public AbstractSubLayer {
public:
    enum class Kind { Title = 0, Setting = 1, Other = 2 };

    /// The entries of the menu. Stored as numbers: never renumber one.
    enum class Type {
        Account = 0,
        MyCode = 1,
        Sound = 2,
        AssetDownload = 3,
        CacheClear = 4,
        Terms = 5,
        Privacy = 6,
        License = 7,
        FAQ = 8,
        Contact = 9,
        DuroBalance = 10,
        BlockList = 11,
        Review = 12,
        LoginBonusHistoryList = 13,
        Hint = 14,
        Guideline = 15,
        Graphics = 16,
        Notification = 17,
        Skin = 18,
        Language = 19,
        Secede = 20,
        TranslateDisclaimer = 21,
        Park = 22,
        Emoji = 23,
        NewBadge = 24,
        Picturebook = 25,
        SnsOfficialList = 26,
        SnsLink = 27,
        AnimateFood = 28,
        /// Past the last entry.
        Count,
    };

    /// Called before `Setup`: the season's look of the menu comes from their master data.
    void SetHandlers(IGetSettingHandlers& handlers);
    /// Sets the title and which entries show for the kind; `hasAccount` tells whether this device holds an account.
    void Setup(Kind kind, bool hasAccount, Callback<void(Type)> onSelect, Callback<> onYamiShopButtonTapped);
    void SetYamiShopButtunActive(bool active);
    /// Whether the entry is shown, by the rules of `Setup`.
    static bool IsShown(Type type, Kind kind, bool hasAccount, const std::string& language);

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    void OnCreate() override;
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    /// Makes a button or a gap for each row of the table, in its order.
    void MakeRows();
    void ApplySeasonal();

    Ref<TranslateText> titleText;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> yamiShopButton;
    /// What each entry and each gap of the table is made from.
    Ref<Q7Button> entryPrototype;
    Ref<Node> gapPrototype;
    /// The made rows, in the table's order.
    std::vector<Ref<Node>> rows;

    Ref<SeasonalTargetManager> seasonalManager;

    Weak<IGetSettingHandlers> handlers;
    Callback<void(Type)> onSelect;
    Callback<> onYamiShopButtonTapped;
};

} // namespace Verant::Pomlet
