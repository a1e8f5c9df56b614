#pragma once

#include "app/Prelude.h"
#include "app/model/notices/NoticeType.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Sprite;
}
namespace item_enum {
enum ItemCategory : int;
enum ItemRarity : int;
enum ItemAttribute : int;
} // namespace item_enum

namespace Verant::Pomlet {

/// A small fixed set of pictures by key: rarity badges, type icons, sale banners. A table is the root of a template
/// that screens name by its path, so many screens share one.
///
///     <ItemRaritySpriteHolder>
///       <items key="2" value="emoji:⭐"/>
///       <items key="3" jaSprite="UI/Art/SaleJa" enSprite="UI/Art/SaleEn" zhtwSprite="UI/Art/SaleZh"/>
///     </ItemRaritySpriteHolder>
///
/// Keys are the enumeration's numbers. An entry without `value` has a picture per language.
class SpriteHolderBase : public Component {
public:
    struct Item {
        std::string name;
        int key = 0;
        Ref<Sprite> value;
        Ref<Sprite> jaSprite;
        Ref<Sprite> enSprite;
        Ref<Sprite> zhtwSprite;
        void Describe(Fields& fields);
        /// Its picture, or the one of the interface's language.
        Ref<Sprite> Picture() const;
    };

    /// The picture of the first entry with the key; none when there is no entry.
    Ref<Sprite> GetByKey(int key) const;
    const std::vector<Item>& GetAll() const { return items; }

    void Describe(Fields& fields) override;

private:
    std::vector<Item> items;
};

/// The same table, asked by a typed key.
template<typename Key>
class SpriteHolder : public SpriteHolderBase {
public:
    Ref<Sprite> Get(Key key) const { return GetByKey(static_cast<int>(key)); }
};

class IntKeySpriteHolder final : public SpriteHolder<int> {};
class ItemRaritySpriteHolder final : public SpriteHolder<::item_enum::ItemRarity> {};
class ItemAttributeSpriteHolder final : public SpriteHolder<::item_enum::ItemAttribute> {};
class ItemCategorySpriteHolder final : public SpriteHolder<::item_enum::ItemCategory> {};
/// Keyed by the item type's number.
class ItemTypeSpriteHolder final : public SpriteHolder<int> {};
/// The GP sale banners, a picture per language.
class GpSaleSpriteHolder final : public SpriteHolder<NoticeType> {};

/// The digits 0 to 9.
class NumberSpriteHolder final : public SpriteHolderBase {
public:
    /// None outside 0 to 9, whatever the table holds.
    Ref<Sprite> Get(int digit) const { return digit < 0 || digit > 9 ? nullptr : GetByKey(digit); }
};

} // namespace Verant::Pomlet
