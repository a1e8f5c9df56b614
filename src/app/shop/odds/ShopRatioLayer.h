#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/shopmodel/LotteryRatioRequester.h"
#include "app/ui/items/ItemCell.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class ScrollView;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class ItemCategorySpriteHolder;
class PomletToggle;
class ToggledGraphic;

/// What the odds rows ask of their screen's opener.
struct ShopRatioCallbacks {
    /// The item's detail.
    Callback<void(const std::string& itemId)> onSelect;
    /// Whether the item is on the wish list, as it changes; null hides nothing but shows it unwished.
    Callback<Ref<const ReactiveProperty<bool>>(const std::string& itemId)> isWishedItem;
    Callback<void(const std::string& itemId, bool wished)> onWish;
    Callback<int(const std::string& itemId)> getItemHavingCount;
};

/// One item of an odds list: its picture, name and kind, its odds with their change, whether the player holds it, and
/// the wish toggle.
class ShopRatioListItem final : public ItemCell {
public:
    void Setup(const ::master::ClientItemMst& master, const std::string& rate, const std::string& rateChange,
               const ShopRatioCallbacks& callbacks);
    /// Names the row otherwise than by the item's name, as a prize of several pieces is.
    void SetItemName(const std::string& name);
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Node> getFrameObj;
    Ref<Text> itemNameLabel;
    Ref<Text> rateLabel;
    Ref<Text> categoryLabel;
    Ref<Q7Image> categoryIcon;
    Ref<ItemCategorySpriteHolder> categoryIcons;
    Ref<Node> strikethrough;
    Ref<Node> ratio_arrow;
    Ref<Text> ratio_change;
    Ref<Q7Button> wishlistButton;
    Ref<ToggledGraphic> wishGraphic;
    Callback<void(const std::string&, bool)> onToggleWish;
    Subscription wishObserver;
};

/// One rarity's items of an odds list, island items first, then avatar fashion, then creature accessories.
class ShopRatioListGroup final : public UiComponent {
public:
    void Setup(const std::string& title, const std::vector<RatioParam>& items, const ShopRatioCallbacks& callbacks);
    void Describe(Fields& fields) override;

private:
    void AddSingle(const RatioParam& item, const ShopRatioCallbacks& callbacks);

    Ref<Text> titleLabel;
    Ref<ShopRatioListItem> rowTemplate;
};

/// The odds of a gacha theme, one list per gacha type on its tabs, or of a lucky bag under one tab: every item by
/// rarity with its odds, their change, whether the player holds it and a wish toggle. It can also show the theme's
/// sample outfits and island set the same way.
class ShopRatioLayer final : public AbstractSubLayer {
public:
    /// `playShopTopMusic` is the lucky bag's island preview going back to the shop's music on closing; may be empty.
    void Setup(bool isGacha, ::gacha_enum::GachaType defaultType, Ratio ratio, ShopRatioCallbacks callbacks,
               bool isTryMode, Callback<> playShopTopMusic);
    void UpdateRatioList(const RatioList& list);
    void UpdateCoordList();
    void SelectMainCategory(bool on, bool reward);
    void SelectTypeCategory(bool isOn, ::gacha_enum::GachaType type);
    /// "Island / Fashion / Pomlet", of the kinds the list holds.
    static std::string GetSinbleTabText(const RatioList& list);
    void CloseLayer();
    ::gacha_enum::GachaType CurrentType() const { return currentType; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    bool UseCurtain() const override { return true; }
    bool IgnoreCurtainBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Task<> SetupLater();
    void SetupTypeCategory();
    void Clear();
    Task<> BuildRatioList(RatioList list, int build);
    Task<> BuildCoordList(int build);
    const RatioList* FindList(::gacha_enum::GachaType type) const;

    Ref<RectTransform> contents;
    Ref<RectTransform> footer;
    Ref<Q7Button> closeButton;
    Ref<Text> themeNameLabel;
    Ref<Node> ratioIcon;
    Ref<ScrollView> scrollRect;
    Ref<ShopRatioListGroup> groupTemplate;
    Ref<Node> tabRoot;
    Ref<Node> singleTabRoot;
    Ref<Text> singleTabText;
    Ref<Node> gachaNote;
    Ref<Node> luckyBagNote;

    Ratio ratioParam;
    ShopRatioCallbacks callbacks;
    ::gacha_enum::GachaType currentType{};
    bool isGacha = true;
    bool isTryMode = false;
    Callback<> playShopTopMusic;
    std::vector<Ref<Node>> currentItems;
    std::map<::gacha_enum::GachaType, Ref<PomletToggle>> typeToToggle;
    SubscriptionGroup tabListeners;
    /// Counts the rebuilds, so that one begun earlier stops placing its groups.
    int builds = 0;
};

} // namespace Verant::Pomlet
