#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/derovershop/StreetShopDetail.h"
#include "engine/ui/UiComponent.h"

#include <string>
#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class DeroverShopWishButton;
class IGetDeroverShopHandlers;
class ItemCategorySpriteHolder;
class Q7Button;
class Q7Image;
class SeasonalTargetManager;

/// The shop's goods by rarity, super-rare first, and the kinds of items it sells.
struct DeroverShopItemListModel {
    std::vector<DeroverShopItemRef> superRareList;
    std::vector<DeroverShopItemRef> rareList;
    std::vector<DeroverShopItemRef> normalList;
    std::string categoryText;

    static DeroverShopItemListModel From(const StreetShopDetail& detail);
};

/// One good of the list: what it is, whether the player holds one, and its wish.
class DeroverShopItemListCell final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Weak<IGetDeroverShopHandlers> handlers, DeroverShopItemRef item);
    void HideSeparator();

private:
    Task<> OpenDetail();

    Ref<Q7Button> thumbnailButton;
    Ref<Q7Image> thumbnail;
    Ref<Node> ownedMark;
    Ref<Engine::Text> nameText;
    Ref<Engine::Image> categoryIcon;
    Ref<ItemCategorySpriteHolder> categoryIcons;
    Ref<Engine::Text> typeText;
    Ref<DeroverShopWishButton> wishButton;
    Ref<Node> separator;
    Weak<IGetDeroverShopHandlers> handlers;
    DeroverShopItemRef item;
};

/// Every good of the shop at a glance, by rarity; a good's picture opens its page.
class DeroverShopItemListLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    static Task<Ref<DeroverShopItemListLayer>> Open(Weak<IGetDeroverShopHandlers> handlers);
    void Init(Weak<IGetDeroverShopHandlers> handlers);

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;

private:
    Ref<Node> bg;
    Ref<SeasonalTargetManager> seasonalManager;
    Ref<Q7Button> closeButton;
    Ref<Engine::Text> shopNameText;
    Ref<Engine::Text> categoryText;
    Ref<Node> container;
    Ref<DeroverShopItemListCell> cellTemplate;
    Ref<Engine::Text> headerTemplate;
};

} // namespace Verant::Pomlet
