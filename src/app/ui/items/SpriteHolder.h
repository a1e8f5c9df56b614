#pragma once

#include "app/Prelude.h"
#include "app/model/notices/NoticeType.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Sprite;
}
namespace item_enum {
enum ItemCategory : int;
enum ItemRarity : int;
enum ItemAttribute : int;
} // namespace item_enum
namespace item_type_enum {
enum ItemType : int;
}
namespace friend_enum {
enum FriendPointRank : int;
}
namespace profile_enum {
enum VerificationIconType : int;
}
namespace gacha_enum {
enum GachaType : int;
}
namespace gppointbonus {
enum GpPointBonusType : int;
}

namespace Verant::Pomlet {

/// A small fixed set of pictures by key: rarity badges, type icons, sale banners. A table is the root of a template
/// that screens name by its path, so many screens share one.
///
///     <ItemRaritySpriteHolder>
///       <items key="2" value="emoji:⭐"/>
///       <items key="3" jaSprite="UI/Art/SaleJa" enSprite="UI/Art/SaleEn" zhtwSprite="UI/Art/SaleZh"/>
///     </ItemRaritySpriteHolder>
///
/// Keys are the enumeration's numbers. An entry without `value` has a picture per language. A table keyed by an
/// enumeration names the keys that the game asks it for (`NeededKeys`), and one read from a template without a row for
/// each of them is refused as the template is read, with the file and the key: else the label shows without its icon.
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
    void OnBuilt() override;

    /// The keys that the table must hold a row for: each that the game asks it for. None for a table that may leave
    /// keys out, whose caller shows nothing for them.
    virtual std::vector<int> NeededKeys() const { return {}; }

private:
    std::vector<Item> items;
};

/// The same table, asked by a typed key.
template<typename Key>
class SpriteHolder : public SpriteHolderBase {
public:
    Ref<Sprite> Get(Key key) const { return GetByKey(static_cast<int>(key)); }

protected:
    /// The keys from `first` to `last`, both in, of an enumeration whose numbers run on by one.
    static std::vector<int> KeysFrom(Key first, Key last)
    {
        std::vector<int> keys;
        for (int key = static_cast<int>(first); key <= static_cast<int>(last); ++key)
            keys.push_back(key);
        return keys;
    }
};

class IntKeySpriteHolder final : public SpriteHolder<int> {};
class ItemRaritySpriteHolder final : public SpriteHolder<::item_enum::ItemRarity> {};
class ItemAttributeSpriteHolder final : public SpriteHolder<::item_enum::ItemAttribute> {};
class ItemCategorySpriteHolder final : public SpriteHolder<::item_enum::ItemCategory> {};
/// Keyed by the item type's number.
class ItemTypeSpriteHolder final : public SpriteHolder<int> {};
/// The GP sale banners, a picture per language.
class GpSaleSpriteHolder final : public SpriteHolder<NoticeType> {};

/// The friendship mark beside a name, small and large, one for every rank a friendship reaches.
class FriendPointRankIconSpriteHolder final : public SpriteHolder<::friend_enum::FriendPointRank> {
public:
    std::vector<int> NeededKeys() const override;
};
class FriendRankSpriteHolder final : public SpriteHolder<::friend_enum::FriendPointRank> {
public:
    std::vector<int> NeededKeys() const override;
};
/// Every mark but none.
class VerificationIconSpriteHolder final : public SpriteHolder<::profile_enum::VerificationIconType> {
public:
    std::vector<int> NeededKeys() const override;
};

/// The rarity marks of a draw, and the tags of its receipt, one for every rarity that a draw gives.
class GachaReceiptRaritySpriteHolder final : public SpriteHolder<::item_enum::ItemRarity> {
public:
    std::vector<int> NeededKeys() const override;
};
class GachaReceiptRarityTagSpriteHolder final : public SpriteHolder<::item_enum::ItemRarity> {
public:
    std::vector<int> NeededKeys() const override;
};

enum class GachaReceiptSymbolType { Normal = 0, Crown = 1, SuperCrown = 2 };
class GachaReceiptSymbolSpriteHolder final : public SpriteHolder<GachaReceiptSymbolType> {
public:
    std::vector<int> NeededKeys() const override
    {
        return KeysFrom(GachaReceiptSymbolType::Normal, GachaReceiptSymbolType::SuperCrown);
    }
};

/// Every kind of draw but the unknown one.
class GachaTypeSpriteHolder final : public SpriteHolder<::gacha_enum::GachaType> {
public:
    std::vector<int> NeededKeys() const override;
};
class GpBonusSpriteHolder final : public SpriteHolder<::gppointbonus::GpPointBonusType> {};

/// The pictures of the guide and the tips, a picture per language.
enum class GuideImageType { Verera = 0, Stamina = 1, Gp = 2, Fruits = 3, Medicine = 4, Submenu = 5, Water = 6 };
class GuideImageSpriteHolder final : public SpriteHolder<GuideImageType> {
public:
    std::vector<int> NeededKeys() const override { return KeysFrom(GuideImageType::Verera, GuideImageType::Water); }
};

/// The pictures of the popups that show one.
enum class ImageType { TrashBox = 0, PhotoLock = 1, NoteReport = 2 };
class ImagePopupSpriteHolder final : public SpriteHolder<ImageType> {};

/// The currency shop's product pictures, by the part of the store's product id that names them:
///
///     <GpSpriteHolder><items key="gp_100" value="UI/Art/Gp100"/></GpSpriteHolder>
class GpSpriteHolder final : public Component {
public:
    struct Item {
        std::string name;
        std::string key;
        Ref<Sprite> value;
        void Describe(Fields& fields);
    };

    /// The picture of the first entry whose key is exactly this one.
    Ref<Sprite> Get(std::string_view key) const;
    const std::vector<Item>& GetAll() const { return items; }

    void Describe(Fields& fields) override;

private:
    std::vector<Item> items;
};

/// How the tickets won in a draw look, by the number of the ticket's item type.
class GachaReceiptPygmyTicketSettings final : public Component {
public:
    struct Item {
        std::string name;
        int key = 0;
        Ref<Sprite> sprite;
        Color color = Color::White();
        void Describe(Fields& fields);
    };

    /// The first entry for the type; null when there is none.
    const Item* Get(::item_type_enum::ItemType key) const;
    const std::vector<Item>& GetAll() const { return itemList; }

    void Describe(Fields& fields) override;

private:
    std::vector<Item> itemList;
};

/// The digits 0 to 9.
class NumberSpriteHolder final : public SpriteHolderBase {
public:
    /// None outside 0 to 9, whatever the table holds.
    Ref<Sprite> Get(int digit) const { return digit < 0 || digit > 9 ? nullptr : GetByKey(digit); }
};

} // namespace Verant::Pomlet
