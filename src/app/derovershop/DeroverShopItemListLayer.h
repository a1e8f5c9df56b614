#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/ILayerVisible.h"
#include "app/derovershop/StreetShopDetail.h"
#include "app/ui/seasonal/SeasonalCommand.h"
#include "engine/ui/UiComponent.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class DeroverShopWishButton;
class IGetDeroverShopHandlers;
class ItemCell;
class ItemCategorySpriteHolder;
class Q7Button;
class SeasonalTargetManager;

/// The shop's goods by rarity, each in the shop's order, and the kinds of items it sells. Goods of any other rarity
/// are listed nowhere.
class DeroverShopItemListModel {
public:
    explicit DeroverShopItemListModel(const std::vector<DeroverShopItemRef>& items);

    const std::vector<DeroverShopItemRef>& SuperRareList() const { return superRareList; }
    const std::vector<DeroverShopItemRef>& RareList() const { return rareList; }
    const std::vector<DeroverShopItemRef>& NormalList() const { return normalList; }
    /// "Island / Diz / Pomlet", with only the kinds there are; not translated.
    const std::string& CategoryText() const { return categoryText; }

private:
    std::vector<DeroverShopItemRef> superRareList;
    std::vector<DeroverShopItemRef> rareList;
    std::vector<DeroverShopItemRef> normalList;
    std::string categoryText;
};

/// The heading over the goods of one rarity.
class DeroverShopItemListCategory final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void SetText(const std::string& label);
    void ApplySeasonal(const SeasonalCommands& commands);

private:
    Ref<Engine::Text> text;
    Ref<SeasonalTargetManager> seasonalManager;
};

/// One good of the list: what it is, whether the player holds one, and its wish. Its picture opens its page.
class DeroverShopItemListCell final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Weak<IGetDeroverShopHandlers> handlers, DeroverShopItemRef item);
    void HideSeparator();
    void ApplySeasonal(const SeasonalCommands& commands);

private:
    Task<> OpenDetail();

    Ref<ItemCell> thumbnail;
    Ref<Node> ownedMark;
    Ref<Engine::Text> itemName;
    Ref<Engine::Image> categoryIcon;
    Ref<ItemCategorySpriteHolder> categoryIcons;
    Ref<Engine::Text> itemType;
    Ref<DeroverShopWishButton> wishButton;
    Ref<Node> separator;
    Ref<SeasonalTargetManager> seasonalManager;
    Weak<IGetDeroverShopHandlers> handlers;
    DeroverShopItemRef item;
};

/// The rows of the list: a heading for each rarity that the shop sells, super-rare first, and the goods under it.
/// Headings and rows are cloned from copies of their templates that wear the season's look.
class DeroverShopItemListController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Weak<IGetDeroverShopHandlers> handlers);

private:
    void AddGroup(::item_enum::ItemRarity rarity, const std::vector<DeroverShopItemRef>& items);

    Ref<DeroverShopItemListCell> cellTemplate;
    Ref<DeroverShopItemListCategory> categoryTemplate;
    Ref<Node> container;
    Ref<Engine::Text> categoryText;
    Weak<IGetDeroverShopHandlers> handlers;
    Ref<DeroverShopItemListCell> cellInstance;
    Ref<DeroverShopItemListCategory> categoryInstance;
    std::optional<DeroverShopItemListModel> model;
};

/// The list's frame: the way out, the shop's name, and the ground and the parts that reach into the safe area.
class DeroverShopItemListUIController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(const std::string& shopName, ILayerVisible& layer);

    Node& Background() const { return *bg; }
    Node& Content() const { return *content; }
    Node* Footer() const { return footer.Get(); }

private:
    Ref<Q7Button> closeButton;
    Ref<Engine::Text> shopName;
    Ref<Node> bg;
    Ref<Node> content;
    Ref<Node> footer;
    ILayerVisible* layerVisible = nullptr;
};

/// Every good of the shop at a glance, by rarity; a good's picture opens its page. It is built once as it opens and
/// does not follow later stock changes.
class DeroverShopItemListLayer final : public AbstractSubLayer, public ILayerVisible {
public:
    void Describe(Fields& fields) override;
    static Task<Ref<DeroverShopItemListLayer>> Open(Weak<IGetDeroverShopHandlers> handlers);
    void Init(Weak<IGetDeroverShopHandlers> handlers);
    void CloseLayer() override { Close(); }

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;

private:
    Ref<DeroverShopItemListUIController> uiController;
    Ref<DeroverShopItemListController> listController;
    Ref<SeasonalTargetManager> seasonalManager;
};

} // namespace Verant::Pomlet
