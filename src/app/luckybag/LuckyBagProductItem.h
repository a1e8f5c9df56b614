#pragma once

#include "app/luckybag/LuckyBagLayoutData.h"
#include "app/ui/items/SpriteHolder.h"
#include "engine/ui/UiComponent.h"

#include <optional>
#include <string>

namespace luckybag {
class StockInfo;
}
namespace luckybag_enum {
enum LuckyBagTenjouStatus : int;
}
namespace master {
class ClientItemMst;
}
namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;

class LuckyBagProductCellSpriteHolder final : public SpriteHolder<LuckyBagDefines::ProductCellType> {
public:
    std::vector<int> NeededKeys() const override
    {
        return KeysFrom(LuckyBagDefines::ProductCellType::Normal, LuckyBagDefines::ProductCellType::Sr);
    }
};
class LuckyBagProductIconSpriteHolder final : public SpriteHolder<LuckyBagDefines::ProductIconType> {
public:
    std::vector<int> NeededKeys() const override
    {
        return KeysFrom(LuckyBagDefines::ProductIconType::None, LuckyBagDefines::ProductIconType::Pomlet);
    }
};

/// One bag in the lucky-bag shop's list: how many items it holds, its price with the list price when it is
/// discounted, how many are left, its super-rare sure items, and a stamp that tells whether the player has bought it
/// on the way to the shop's guaranteed pick. A tap chooses it.
class LuckyBagProductItem final : public UiComponent {
public:
    void Setup(ProductLayoutInfo info, Callback<void(const ProductLayoutInfo&)> onSelect,
               ::luckybag_enum::LuckyBagTenjouStatus status);
    void UpdateData(ProductLayoutInfo info, ::luckybag_enum::LuckyBagTenjouStatus status);
    /// Shows a new stock, with a little bounce when the number changed.
    void UpdateStock(const ::luckybag::StockInfo& stockInfo);
    void UpdateClownStamp(::luckybag_enum::LuckyBagTenjouStatus status, bool haveBought);
    void UpdateSelect(bool selected);

    const std::string& CurrentId() const { return currentId; }
    void SetCurrentId(std::string id) { currentId = std::move(id); }
    const std::optional<ProductLayoutInfo>& CurrentData() const { return currentData; }

    /// The stamp's colour; none leaves it as it is.
    static std::optional<Color> ClownStampColor(::luckybag_enum::LuckyBagTenjouStatus status, bool haveBought);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> button;
    Ref<Text> piece;
    Ref<Graphic> stockBg;
    Ref<RectTransform> stockBgRectTransform;
    Ref<Text> stock;
    Ref<Text> originPrice;
    Ref<Text> currentPrice;
    Ref<Node> priceArrow;
    Ref<Node> firstBalloon;
    Ref<Node> rarityIcon;
    Ref<Text> rarityCount;
    Ref<Q7Image> cellImage;
    Ref<Q7Image> iconImage;
    Ref<Node> selectedFrame;
    Ref<Node> disabledImage;
    Ref<LuckyBagProductCellSpriteHolder> luckyBagProductCellSpriteHolder;
    Ref<LuckyBagProductIconSpriteHolder> luckyBagProductIconSpriteHolder;
    Ref<Graphic> boughtStamp;

    Callback<void(const ProductLayoutInfo&)> onSelect;
    std::optional<ProductLayoutInfo> currentData;
    int oldStock = 0;
    std::string currentId;
};

/// One sure item of the chosen bag: its name, its thumbnail, its category and a mark when it is super rare. Each part
/// is optional in the template.
class LuckyBagPreviewFixedItem final : public UiComponent {
public:
    void Setup(const ::master::ClientItemMst& item);

    void Describe(Fields& fields) override;

private:
    Ref<Text> itemNameLabel;
    Ref<Node> srIcon;
    Ref<Q7Image> thumbnail;
    Ref<Q7Image> categoryIcon;
    Ref<ItemCategorySpriteHolder> itemCategorySpriteHolder;
};

} // namespace Verant::Pomlet
