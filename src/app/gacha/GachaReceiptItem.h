#pragma once

#include "app/Prelude.h"
#include "app/model/items/UserItemData.h"
#include "app/ui/items/ItemCell.h"
#include "engine/ui/UiComponent.h"

#include <string>

namespace item_enum {
enum ItemRarity : int;
}
namespace Engine {
class Text;
}

// The rows of a draw's receipt, which the gacha's result and the lucky bag's result share.

namespace Verant::Pomlet {

class GachaReceiptRaritySpriteHolder;
class GachaReceiptRarityTagSpriteHolder;
class Q7Image;

/// One printed line of the receipt: the item's name, what kind of item it is, and its rarity as a tag and a mark;
/// `enableLine` draws the separator under it.
class GachaReceiptItem : public UiComponent {
public:
    void Setup(const UserItemData& item, const GachaReceiptRaritySpriteHolder& raritySprites, bool enableLine);

    void Describe(Fields& fields) override;

private:
    Ref<Text> nameText;
    Ref<Text> itemTypeText;
    Ref<Q7Image> rarity;
    Ref<Q7Image> icon;
    Ref<GachaReceiptRarityTagSpriteHolder> gachaReceiptRarityTagSpriteHolder;
    Ref<Node> line;
};

/// The rarity mark at the side of a multi-draw's line, hidden until its line is printed; a rare or super rare one
/// then plays its effect.
class GachaReceiptRarelity : public UiComponent {
public:
    void Setup(::item_enum::ItemRarity itemRarity, const GachaReceiptRaritySpriteHolder& raritySprites);
    void StartAnimation();

    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> icon;
    Ref<Node> animationR;
    Ref<Node> animationSR;
    ::item_enum::ItemRarity itemRarity{};
};

/// The thumbnail of a drawn item under the receipt, hidden until its line is printed; it then shows its badges, the
/// new badge for a first copy and a rarity effect. Taps open the item's detail once the receipt allows it.
class GachaReceiptThumbnail : public ItemCell {
public:
    void Setup(const UserItemData& item, Callback<void(const std::string&)> onSelect);
    void StartAnimation();
    void SetEnableDetailButton(bool enable);

    void Describe(Fields& fields) override;

private:
    Ref<Node> animationR;
    Ref<Node> animationSR;
    Ref<Node> newBadge;
    UserItemData item;
};

} // namespace Verant::Pomlet
