#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/shop/model/DisplayParam.h"
#include "engine/core/Math.h"
#include "engine/reactive/ReactiveProperty.h"

#include <string>
#include <vector>

namespace gacha {
class DetailInfo;
class ThemeDetailReply;
} // namespace gacha
namespace item_enum {
enum ItemCategory : int;
}

namespace Verant::Pomlet {

class ISceneHandler;
class ISoundHandler;
class PomletProperty;
class ShopItemListLayout;
class ShopSceneProxy;
struct PomletSkinSetting;

/// What the gacha theme screen tells its controller. `onSelect` carries a key and a value: "try", "execute",
/// "ratio", "close" and the other buttons with the current gacha id as the value, and "select" with the id of the
/// gacha whose tab was chosen. The controller hands every key but "select" on to the scene as "gacha/" + key.
struct ShopGachaLayerDelegate {
    Callback<void(const std::string& key, const std::string& value)> onSelect;
    Callback<void(int displayId, const std::string& itemId)> onSelectItem;
    Callback<bool(int displayId, const std::string& itemId)> isEquipped;
    Callback<> onSwitchBg;
    Callback<> resetBg;
    /// The hide button, and the back key while the lower panel is hidden.
    Callback<> onShow;
    Callback<void(int bannerIndex)> onSelectImage;
    Callback<void(const PomletProperty&)> onSelectPomlet;
    Callback<> onResetPomlet;
    Callback<> onUndoPomlet;
    Callback<> onOpenStorage;
    Callback<void(int gachaId)> onGuarantee;
    Callback<> openRevivalConfirm;
    Callback<void(bool isOn)> homOn;
    Callback<void(bool isOn)> pomletOn;
    Callback<void(::item_enum::ItemCategory)> onSelectTab;
    Callback<> backToMyShop;
};

/// Where the theme screen was opened from, and how it may be drawn.
struct ShopGachaLayerMode {
    bool isTutorial = false;
    /// The theme's sale has ended: the draw button is not interactable.
    bool isEnded = false;
    bool isMyShop = false;
    bool fromDeroverShop = false;
    bool fromCreatorShop = false;
};

/// The screen of one gacha theme: its banners, a tab for each of its gachas with the price of the selected one, the
/// items it gives by category with the player's stock, the try-on mode in which taps dress the previews, and the
/// draw, odds and guarantee buttons. It calls no server; every act goes to its controller through the delegate.
/// The controller calls `SetDelegate`, `Setup`, `SetRevival` and one of the list set-ups in that order, and the
/// update operations afterwards.
class ShopGachaLayer : public AbstractSubLayer {
public:
    void SetDelegate(ShopGachaLayerDelegate delegate);
    /// Sets the screen up for the theme, with `defaultDetail` (or, when null, the theme's first gacha) selected and
    /// try-on mode off.
    void Setup(const ::gacha::ThemeDetailReply& detail, const ::gacha::DetailInfo* defaultDetail,
               std::vector<Ref<PomletProperty>> pomlets, ISoundHandler& soundHandler, ShopGachaLayerMode mode,
               const DisplayParamList& items, ISceneHandler& sceneHandler, Ref<ShopSceneProxy> shopSceneProxy,
               const PomletSkinSetting* skin);
    /// Shows the revival button in place of the draw button; otherwise the guarantee notice when a gacha of the
    /// theme has a pick waiting.
    void SetRevival(bool isRevival);

    /// Fill the item list with the sections of the selected gacha's type, keeping the try-on mode, and update the
    /// collected count.
    void SetupFashion(const DisplayParamList& items);
    void SetupPot(const DisplayParamList& items);
    void SetupPomlet(const DisplayParamList& items);
    void SetupPotAndFashion(const DisplayParamList& items);
    void SetupPotAndPomlet(const DisplayParamList& items);
    void SetupFashionAndPomlet(const DisplayParamList& items);
    void SetupAllCategory(const DisplayParamList& items);

    /// Shows the gacha's price, beside the list price when it is discounted; "0" in the tutorial.
    void UpdateInfo(const ::gacha::DetailInfo& detail);
    void SetItemName(const std::string& name);
    /// Redraws the worn marks after the preview changed.
    void UpdateSelect();
    /// Turns on the tab of avatar fashion, island items or creature accessories; other categories do nothing.
    void ChangeCategoryToggle(::item_enum::ItemCategory category);
    /// Switches between normal and try-on mode; completes when the panels have moved.
    Task<> SwithTryMode();
    bool IsTryMode() const { return isTryMode; }
    /// Shows or hides the header, price, tabs and lower panel, animated unless `immediately`.
    void SetLayerShow(bool show, bool immediately);
    /// Starts or stops the banners' turning, and restarts its timer.
    void SetPlayBanner(bool value);
    void MoveToPanel(int index);
    /// Marks the creature picker's storage entry as chosen.
    void SelectedInStorage();
    void EnableUndo(bool value);
    void EnableReset(bool value);

    /// The height of the screen's lower panel, which the stage keeps clear of.
    const ReactiveProperty<float>& WorldHeightProperty() const { return worldHeight; }
    /// Where the draw button is, for the tutorial's arrow.
    Vec2 LotteryButtonRectTransformPosition() const;

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    ShopGachaLayerDelegate delegate;
    Ref<ShopItemListLayout> itemList;
    ReactiveProperty<float> worldHeight{0.0f};
    bool isTryMode = false;
};

} // namespace Verant::Pomlet
