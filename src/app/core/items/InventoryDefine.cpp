/*
 * Translates between the tabs of item lists, the item types behind them and the texts shown for
 * types and rarities. Two constant tables serve the tabs: one gives a single type, the other an
 * ordered list for a group. A list of types is sought among the groups first, with the single type
 * as the fallback. Names are stored as source texts and go through Localize on each call.
 */
#include "app/core/items/InventoryDefine.h"

#include "app/localization/LocalizeManager.h"

#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"

#include <map>

namespace Verant::Pomlet::InventoryDefine {

namespace {

using enum ItemType;

// Tabs missing here yield ITEM_TYPE_NONE: None, HAVE_ALL and the groups, except POMLET_ALL, which
// stands in both tables because it has exactly one type. Names can differ between the two enums,
// as with BG_COLOR and BACKGROUND_COLOR.
const std::map<SubCategory, ItemType> CategoryToItemType{
    {SubCategory::ONEPIECE, ONEPIECE},
    {SubCategory::TOPS, TOPS},
    {SubCategory::BOTTOMS, BOTTOMS},
    {SubCategory::SHOES, SHOES},
    {SubCategory::OUTER, OUTER},
    {SubCategory::INNER, INNER},
    {SubCategory::HAIR, HAIR},
    {SubCategory::ACCESSORY_HAIR, ACCESSORY_HAIR},
    {SubCategory::ACCESSORY_HEAD, ACCESSORY_HEAD},
    {SubCategory::ACCESSORY_FACE, ACCESSORY_FACE},
    {SubCategory::ACCESSORY_RIGHT, ACCESSORY_RIGHT},
    {SubCategory::ACCESSORY_LEFT, ACCESSORY_LEFT},
    {SubCategory::ACCESSORY_BODY, ACCESSORY_BODY},
    {SubCategory::ACCESSORY_BACK, ACCESSORY_BACK},
    {SubCategory::ACCESSORY_SKIN, ACCESSORY_SKIN},
    {SubCategory::EYE, EYE},
    {SubCategory::MOUTH, MOUTH},
    {SubCategory::CHEEK, CHEEK},
    {SubCategory::EYE_BROW, EYE_BROW},
    {SubCategory::NOSE, NOSE},
    {SubCategory::FACE, FACE},
    {SubCategory::BASE, BASE},
    {SubCategory::GROUND, GROUND},
    {SubCategory::TREE, TREE},
    {SubCategory::RUG, RUG},
    {SubCategory::ISLAND_BACK_LEFT, ISLAND_BACK_L},
    {SubCategory::ISLAND_BACK_RIGHT, ISLAND_BACK_R},
    {SubCategory::ISLAND_FRONT_LEFT, ISLAND_FRONT_L},
    {SubCategory::ISLAND_FRONT_RIGHT, ISLAND_FRONT_R},
    {SubCategory::FRONT_LEFT, FRONT_L},
    {SubCategory::FRONT_RIGHT, FRONT_R},
    {SubCategory::FENCE, FENCE},
    {SubCategory::SKY, SKY},
    {SubCategory::ORNAMENT, ORNAMENT},
    {SubCategory::FILTER, FILTER},
    {SubCategory::FRUIT, FRUIT},
    {SubCategory::FRAME, FRAME},
    {SubCategory::POMLET_ALL, POMLET_ACCESSORY},
    {SubCategory::BG_COLOR, BACKGROUND_COLOR},
    {SubCategory::ISLAND_SOUND_ENVIRONMENT, ISLAND_SOUND_ENVIRONMENT},
    {SubCategory::ISLAND_RAMBLE, ISLAND_RAMBLE},
};

// The texts are not unique: ACCESSORY_BACK and SKY share one, so a name cannot be turned back into
// its type.
const std::map<ItemType, std::string_view> ItemTypeToName{
    {ONEPIECE, "ワンピ"},
    {TOPS, "トップス"},
    {BOTTOMS, "ボトムス"},
    {SHOES, "シューズ"},
    {OUTER, "アウター"},
    {INNER, "インナー"},
    {HAIR, "ヘア"},
    {ACCESSORY_HAIR, "エクステ"},
    {ACCESSORY_HEAD, "頭"},
    {ACCESSORY_FACE, "顔"},
    {ACCESSORY_RIGHT, "右手"},
    {ACCESSORY_LEFT, "左手"},
    {ACCESSORY_BODY, "体"},
    {ACCESSORY_BACK, "背景"},
    {ACCESSORY_SKIN, "肌"},
    {EYE, "アイメイク"},
    {MOUTH, "リップ"},
    {CHEEK, "チーク"},
    {EYE_BROW, "アイブロウ"},
    {NOSE, "ノーズ"},
    {FACE, "フェイス"},
    {BASE, "台座"},
    {GROUND, "グラウンド"},
    {TREE, "ツリー"},
    {RUG, "ラグ"},
    {ISLAND_BACK_L, "島デコ左後"},
    {ISLAND_BACK_R, "島デコ右後"},
    {ISLAND_FRONT_L, "島デコ左前"},
    {ISLAND_FRONT_R, "島デコ右前"},
    {FRONT_L, "手前デコ左"},
    {FRONT_R, "手前デコ右"},
    {FENCE, "フェンス"},
    {SKY, "背景"},
    {FRAME, "フレーム"},
    {ORNAMENT, "天井デコ"},
    {ISLAND_BGM, "サウンド"},
    {ISLAND_SOUND_BGM, "BGM"},
    {ISLAND_SOUND_ENVIRONMENT, "環境音"},
    {BACKGROUND_COLOR, "空間色"},
    {FILTER, "フィルター"},
    {ISLAND_RAMBLE, "ランブル"},
    {FRUIT, "木の実"},
    {POMLET_ACCESSORY, "ポムレット"},
    {RADIDIVIV, "ラディディヴィヴ"},
    {DOZODOZAZ, "ドゾドザズ"},
    {RIDADUVEDUZ, "リダドゥヴェドゥズ"},
};

// These lists must stay above CategoryToItemTypes: the constants here are initialised from top to
// bottom, and that table copies them while it is being built.
const std::vector<ItemType> FashionTypes{
    ONEPIECE,        TOPS,           BOTTOMS,        SHOES,          OUTER,
    INNER,           HAIR,           ACCESSORY_HAIR, ACCESSORY_HEAD, ACCESSORY_FACE,
    ACCESSORY_RIGHT, ACCESSORY_LEFT, ACCESSORY_BODY, ACCESSORY_BACK, ACCESSORY_SKIN};
const std::vector<ItemType> FaceTypes{EYE, MOUTH, CHEEK, EYE_BROW, NOSE, FACE};
/// The island's types up to its colour, which both the island tab and the wish list end with.
const std::vector<ItemType> IslandTypes{
    BASE,    GROUND, TREE, RUG,   ISLAND_BACK_L, ISLAND_BACK_R, ISLAND_FRONT_L,   ISLAND_FRONT_R,           FRONT_L,
    FRONT_R, FENCE,  SKY,  FRAME, ORNAMENT,      ISLAND_BGM,    ISLAND_SOUND_BGM, ISLAND_SOUND_ENVIRONMENT, FILTER};

// Appends the parts in the given order and keeps duplicates, so a type placed in two parts would
// appear twice in the group.
std::vector<ItemType> Joined(std::initializer_list<std::vector<ItemType>> parts)
{
    std::vector<ItemType> joined;
    for (const auto& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// The order here is the order that GetItemTypes hands out. POT_ALL, for example, holds the 18
// shared island types followed by two more, 20 in all.
const std::map<SubCategory, std::vector<ItemType>> CategoryToItemTypes{
    {SubCategory::FASHION_ALL, FashionTypes},
    {SubCategory::FACE_ALL, FaceTypes},
    {SubCategory::POT_ALL, Joined({IslandTypes, {BACKGROUND_COLOR, ISLAND_RAMBLE}})},
    // Creature accessories are wished for among the island's things.
    {SubCategory::WISHLIST_ALL,
     Joined({FashionTypes, FaceTypes, IslandTypes, {POMLET_ACCESSORY, BACKGROUND_COLOR, ISLAND_RAMBLE}})},
    {SubCategory::POMLET_ALL, {POMLET_ACCESSORY}},
    {SubCategory::ISLAND_SOUND_BGM, {ISLAND_BGM, ISLAND_SOUND_BGM}},
};

} // namespace

ItemType GetItemType(SubCategory category)
{
    return CategoryToItemType.contains(category) ? CategoryToItemType.at(category) : ITEM_TYPE_NONE;
}

std::vector<ItemType> GetItemTypes(SubCategory category)
{
    // The result is never empty: HAVE_ALL, which is in neither table, gives a list with just
    // ITEM_TYPE_NONE.
    return CategoryToItemTypes.contains(category) ? CategoryToItemTypes.at(category)
                                                  : std::vector{GetItemType(category)};
}

bool ContainsItemType(ItemType type, SubCategory group)
{
    // Asking for TOPS within the tab TOPS gives false, as that tab has no group entry, while
    // POMLET_ACCESSORY within POMLET_ALL gives true.
    return CategoryToItemTypes.contains(group) && std::ranges::count(CategoryToItemTypes.at(group), type) > 0;
}

std::string GetItemTypeName(ItemType type)
{
    // The check keeps at() from throwing for a type that has no entry.
    return ItemTypeToName.contains(type) ? Localize(ItemTypeToName.at(type)) : std::string();
}

std::string GetItemRarityName(::item_enum::ItemRarity rarity)
{
    switch (rarity) {
    case ::item_enum::NORMAL:
        return Localize("ノーマル");
    case ::item_enum::RARE:
        return Localize("レア");
    case ::item_enum::SUPER_RARE:
        return Localize("スーパーレア");
    default:
        return {};
    }
}

} // namespace Verant::Pomlet::InventoryDefine
