#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/shopmodel/DisplayParam.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/ui/UiComponent.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Engine {
class ScrollView;
class Text;
} // namespace Engine
namespace item_enum {
enum ItemCategory : int;
}
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

class IGetDeroverShopHandlers;
class DeroverShopIslandController;
class IGetDeroverShopIslandController;
class DeroverShopTryBgColorController;
class DeroverShopTryHomButtonController;
class DeroverShopTryIslandButtonController;
class DeroverShopTryPomletButtonController;
class DeroverShopTryProxy;
class ILayerHandler;
class IUserModel;
class MasterHandler;
class PomletToggle;
class Q7Button;
class SeasonalTargetManager;
class ShopItemListLayout;
class StreetShopDetail;

/// The shop's main screen as the try-on screen sees it: the way back out of try-on mode.
class IDeroverShopSwitchTryMode {
public:
    virtual ~IDeroverShopSwitchTryMode() = default;
    virtual void SwitchTryMode(bool isShowTry) = 0;
};

/// The try-on screen's three tabs: island items, avatar fashion and creature accessories. A tab answers as it turns
/// on; the group turns the old one off first, and that says nothing.
class DeroverShopTryTabController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Weak<DeroverShopTryProxy> proxy);
    /// Shows the tabs of the kinds the shop sells, and chooses the first: the island's when it sells island items.
    /// The creature's tab stays hidden without a creature to try on.
    void SetItemCategories(const std::set<::item_enum::ItemCategory>& categories, bool hasPomlet);
    /// Turns that kind's tab on, unless it is on.
    void UpdateCategory(::item_enum::ItemCategory category);

private:
    Ref<PomletToggle> islandToggle;
    Ref<PomletToggle> homToggle;
    Ref<PomletToggle> pomletToggle;
    Weak<DeroverShopTryProxy> proxy;
};

/// The goods that can be tried, in sections of island items, avatar fashion and creature accessories, with how many
/// of them the player owns. A tap tries the good on the stage; the goods worn are marked.
class DeroverShopTryListController final : public UiComponent {
public:
    static constexpr std::string_view IslandItemTitle = "Island Item";
    static constexpr std::string_view HomItemTitle = "Diz Fashion";
    static constexpr std::string_view PomletItemTitle = "Pomlet Accessory";
    /// The room below the list that the hide button and the screen's edge take.
    static constexpr int BottomPaddingOffset = 90;

    void Describe(Fields& fields) override;
    void Init(Weak<ILayerHandler> layerHandler, MasterHandler& masterHandler,
              Weak<DeroverShopIslandController> islandController, Weak<DeroverShopTryProxy> proxy);
    void UpdateList(const DisplayParamList& items);
    /// Scrolls to the section of that kind.
    void UpdateScroll(::item_enum::ItemCategory category);
    /// Marks anew the goods that the stage wears.
    void UpdateSelectStatus();
    bool IsEquipped(int index, const std::string& itemId) const;
    void OnSelectItem(int index, const std::string& itemId);

private:
    Task<> UpdateEquip(int index, Ref<const ::master::ClientItemMst> item);
    void UpdateCollectionCount();

    Ref<ShopItemListLayout> itemList;
    Ref<Engine::ScrollView> scrollRect;
    Ref<RectTransform> container;
    Ref<Engine::Text> itemName;
    Ref<Engine::Text> collectionCount;
    Weak<ILayerHandler> layerHandler;
    MasterHandler* masterHandler = nullptr;
    Weak<DeroverShopIslandController> islandController;
    Weak<DeroverShopTryProxy> proxy;
};

/// Slides the try-on screen's controls away, so that the stage shows whole, and back.
class DeroverShopTryUIAnimationController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Play(bool isHide);

private:
    Ref<Node> topHideObject;
    Ref<RectTransform> bottom;
    Ref<RectTransform> hideButton;
    float duration = 0.1f;
    float offset = 42;
};

/// The try-on screen's own buttons: back to the shop's goods, the shop's whole list, and the one that slides the
/// controls away. It tells the stage how much of the screen the controls cover.
class DeroverShopTryUIController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Weak<IGetDeroverShopHandlers> handlers, Weak<DeroverShopIslandController> islandController,
              Weak<IDeroverShopSwitchTryMode> switchTryMode);
    void SetVisibleUI(bool isShow);
    bool IsHide() const { return isHide; }
    /// The stage keeps its camera clear of the controls while they show, and of nothing while they are away.
    void ApplyFooterHeight();
    /// The screen's height, from its bottom edge, that the controls cover.
    const ReactiveProperty<float>& FooterHeight() const { return footerHeight; }
    RectTransform& Bottom() const { return *bottom; }

protected:
    void OnCreate() override;

private:
    void OnClose();
    Task<> UpdateHeader(bool isShow);

    Ref<Q7Button> closeButton;
    Ref<Q7Button> listButton;
    Ref<Q7Button> hideButton;
    Ref<DeroverShopTryUIAnimationController> animationController;
    Ref<RectTransform> bottom;
    ReactiveProperty<float> footerHeight{0.0f};
    ReactiveProperty<float> hiddenFooterHeight{0.0f};
    bool isHide = false;
    Weak<IGetDeroverShopHandlers> handlers;
    Weak<DeroverShopIslandController> islandController;
    Weak<IDeroverShopSwitchTryMode> switchTryMode;
    Subscription footerWatch;
};

/// What ties the try-on screen's parts together: a change of kind shows its row, points the stage at it and scrolls
/// the list to its section, except when a good of another kind was chosen, which changes the tab and leaves the list.
class DeroverShopTryProxy final : public Object {
public:
    struct Parts {
        Weak<DeroverShopTryIslandButtonController> islandButtons;
        Weak<DeroverShopTryHomButtonController> homButtons;
        Weak<DeroverShopTryPomletButtonController> pomletButtons;
        Weak<DeroverShopTryBgColorController> bgColor;
        Weak<DeroverShopTryTabController> tabs;
        Weak<DeroverShopTryListController> list;
        Weak<DeroverShopIslandController> islandController;
    };

    explicit DeroverShopTryProxy(Parts parts) : parts(std::move(parts)) {}

    void OnUpdateCategory(::item_enum::ItemCategory category);
    /// Switches the tab without scrolling the list.
    void UpdateCategory(::item_enum::ItemCategory category);
    void UpdateVisibleStatus(::item_enum::ItemCategory category);
    /// The stage changed by an undo or a reset: the list marks what it wears now.
    void OnUndoOrReset();
    bool IsAutoScroll() const { return isAutoScroll; }
    /// The kind shown now; none before the shop has said what it sells.
    std::optional<::item_enum::ItemCategory> CurrentCategory() const { return current; }

private:
    Parts parts;
    bool isAutoScroll = true;
    std::optional<::item_enum::ItemCategory> current;
};

/// The try-on screen of a street shop, beneath its main screen for the whole visit and uncovered in try-on mode: the
/// shop's goods to try on the player's own avatar, creature and island, by kind, with a row of buttons for each kind,
/// the background's colours, the controls that slide away, and the way back to the goods. Empty space lets touches
/// through to the stage behind.
class DeroverShopTryLayer final : public AbstractSubLayer {
public:
    DeroverShopTryLayer();
    ~DeroverShopTryLayer() override;

    void Describe(Fields& fields) override;

    /// Opens the screen on the back layer, over the stage's touches, and sets it up.
    static Task<Ref<DeroverShopTryLayer>> Open(Weak<IGetDeroverShopHandlers> handlers,
                                               Weak<IGetDeroverShopIslandController> islandController);
    void Init(Weak<IGetDeroverShopHandlers> handlers, Weak<DeroverShopIslandController> islandController);
    /// The main screen that try-on mode returns to.
    void SetModeSwitch(Weak<IDeroverShopSwitchTryMode> switchTryMode);
    void SetItemCategories(const std::set<::item_enum::ItemCategory>& categories);
    /// Fills the list anew, at the section of the kind shown.
    void UpdateList(const DisplayParamList& items);
    /// Try-on mode begins: the island's music plays and the stage keeps clear of the controls.
    void ShowTry();
    /// Brings the controls back when they were slid away, and says whether it did.
    bool NoticeBackKey();

    /// The goods of the shop that the item master knows, with how many of each the player owns, in the shop's order.
    static DisplayParamList GetTryListParam(const StreetShopDetail& detail, MasterHandler& master,
                                            const IUserModel& user);
    /// The kinds of goods that the shop sells.
    static std::set<::item_enum::ItemCategory> GetCategories(const StreetShopDetail& detail);

    const Ref<DeroverShopTryUIController>& UIController() const { return uiController; }
    const Ref<DeroverShopTryProxy>& Proxy() const { return proxy; }

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    Ref<DeroverShopTryIslandButtonController> islandButtonController;
    Ref<DeroverShopTryHomButtonController> homButtonController;
    Ref<DeroverShopTryPomletButtonController> pomletButtonController;
    Ref<DeroverShopTryBgColorController> bgColorController;
    Ref<DeroverShopTryTabController> tabController;
    Ref<DeroverShopTryListController> listController;
    Ref<DeroverShopTryUIController> uiController;
    Ref<SeasonalTargetManager> seasonalManager;
    Weak<IGetDeroverShopHandlers> handlers;
    Weak<DeroverShopIslandController> islandController;
    Ref<DeroverShopTryProxy> proxy;
    bool hasPomlet = false;
};

} // namespace Verant::Pomlet
