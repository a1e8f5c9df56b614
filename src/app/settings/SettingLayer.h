#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

class IGetSettingHandlers;
class IPotFoodActionProvider;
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
    };

    /// Called before `Setup`. `potFoodActions` may be empty away from the home island.
    void SetHandlers(IGetSettingHandlers& handlers, Weak<IPotFoodActionProvider> potFoodActions);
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
    struct Entry {
        Ref<Q7Button> SettingLayer::* button;
        Type type;
    };
    static const std::vector<Entry>& Entries();

    void ApplySeasonal();

    Ref<TranslateText> titleText;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> accountButton;
    Ref<Q7Button> soundButton;
    Ref<Q7Button> mycodeButton;
    Ref<Q7Button> snsLinkButton;
    Ref<Q7Button> assetButton;
    Ref<Q7Button> cacheclearButton;
    Ref<Q7Button> termsButton;
    Ref<Q7Button> guidelineButton;
    Ref<Q7Button> privacyButton;
    Ref<Q7Button> licenseButton;
    Ref<Q7Button> faqButton;
    Ref<Q7Button> contactButton;
    Ref<Q7Button> balanceButton;
    Ref<Q7Button> blocklistButton;
    Ref<Q7Button> reviewButton;
    Ref<Q7Button> loginbonushistoryButton;
    Ref<Q7Button> hintButton;
    Ref<Q7Button> graphicButton;
    Ref<Q7Button> notificationButton;
    Ref<Q7Button> skinButton;
    Ref<Node> accountSpacer;
    Ref<Node> soundSpacer;
    Ref<Node> assetSpacer;
    Ref<Node> hintSpacer;
    Ref<Node> balanceSpacer;
    Ref<Q7Button> yamiShopButton;
    Ref<Q7Button> languageButton;
    Ref<Q7Button> newBadgeButton;
    Ref<Q7Button> secedeButton;
    Ref<Q7Button> translateDisclaimerButton;
    Ref<Q7Button> snsOfficialListButton;
    Ref<Q7Button> parkButton;
    Ref<Q7Button> emojiButton;
    Ref<Q7Button> picturebookButton;
    Ref<Q7Button> animateFoodButton;

    Ref<SeasonalTargetManager> seasonalManager;

    Weak<IGetSettingHandlers> handlers;
    Weak<IPotFoodActionProvider> potFoodActions;
    Callback<void(Type)> onSelect;
    Callback<> onYamiShopButtonTapped;
};

} // namespace Verant::Pomlet
