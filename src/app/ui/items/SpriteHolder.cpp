/*
 * Looks up pictures and ticket styles in small tables that are read from templates. As a keyed
 * table is built, OnBuilt compares its rows with the keys its class declares in NeededKeys, so
 * later lookups through GetByKey find a row for each of those. The lookups scan the rows in order,
 * so the first of several rows with one key wins. The GP and ticket tables are separate components
 * with the same kind of lookup but no such check.
 */
#include "app/ui/items/SpriteHolder.h"

#include "app/localization/LocalizeManager.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "enum/friend_enum.pb.h"
#include "enum/gacha_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "enum/profile_enum.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(IntKeySpriteHolder);
REGISTER_COMPONENT(ItemRaritySpriteHolder);
REGISTER_COMPONENT(ItemAttributeSpriteHolder);
REGISTER_COMPONENT(ItemCategorySpriteHolder);
REGISTER_COMPONENT(ItemTypeSpriteHolder);
REGISTER_COMPONENT(GpSaleSpriteHolder);
REGISTER_COMPONENT(NumberSpriteHolder);
REGISTER_COMPONENT(FriendPointRankIconSpriteHolder);
REGISTER_COMPONENT(FriendRankSpriteHolder);
REGISTER_COMPONENT(VerificationIconSpriteHolder);
REGISTER_COMPONENT(GachaReceiptRaritySpriteHolder);
REGISTER_COMPONENT(GachaReceiptRarityTagSpriteHolder);
REGISTER_COMPONENT(GachaReceiptSymbolSpriteHolder);
REGISTER_COMPONENT(GachaTypeSpriteHolder);
REGISTER_COMPONENT(GpBonusSpriteHolder);
REGISTER_COMPONENT(GuideImageSpriteHolder);
REGISTER_COMPONENT(ImagePopupSpriteHolder);
REGISTER_COMPONENT(GpSpriteHolder);
REGISTER_COMPONENT(GachaReceiptPygmyTicketSettings);

void SpriteHolderBase::Item::Describe(Fields& fields)
{
    FIELDS(key);
    OPTIONAL_FIELDS(name, value, jaSprite, enSprite, zhtwSprite);
}

// A common value wins over the language pictures. Without one, "ja" and "zh-TW" have their own and
// every other language takes the English one. A picture missing for the current language gives
// null, with no fallback to another.
Ref<Sprite> SpriteHolderBase::Item::Picture() const
{
    if (value)
        return value;
    const std::string& language = LocalizeManager::Instance().CurrentLang();
    if (language == "ja")
        return jaSprite;
    return language == "zh-TW" ? zhtwSprite : enSprite;
}

void SpriteHolderBase::Describe(Fields& fields)
{
    FIELDS(items);
}

// Checks that the rows exist, not that they have pictures. If the needed keys are 0, 1 and 2 and
// the table has rows 0 and 2, it throws for key 1. Extra rows are accepted.
void SpriteHolderBase::OnBuilt()
{
    for (const int key : NeededKeys())
        if (std::ranges::find(items, key, &Item::key) == items.end())
            throw Error("it has no row for the key {0}, which the game asks it for", key);
}

namespace {

std::vector<int> FriendshipRanks()
{
    return {::friend_enum::NORMAL, ::friend_enum::REGULAR, ::friend_enum::LOYAL};
}

std::vector<int> DrawnRarities()
{
    std::vector<int> rarities;
    // The upper bound is protobuf's generated maximum, so a higher rarity added to the enumeration
    // makes both receipt tables require a row for it.
    for (int rarity = ::item_enum::NORMAL; rarity <= ::item_enum::ItemRarity_MAX; ++rarity)
        rarities.push_back(rarity);
    return rarities;
}

} // namespace

std::vector<int> FriendPointRankIconSpriteHolder::NeededKeys() const
{
    return FriendshipRanks();
}

std::vector<int> FriendRankSpriteHolder::NeededKeys() const
{
    return FriendshipRanks();
}

std::vector<int> GachaReceiptRaritySpriteHolder::NeededKeys() const
{
    return DrawnRarities();
}

std::vector<int> GachaReceiptRarityTagSpriteHolder::NeededKeys() const
{
    return DrawnRarities();
}

std::vector<int> GachaTypeSpriteHolder::NeededKeys() const
{
    // KeysFrom counts up by one, so a gap in the enumeration's numbers would be demanded as a row
    // too. The same holds for the verification marks below.
    return KeysFrom(::gacha_enum::FASHION, ::gacha_enum::GachaType_MAX);
}

std::vector<int> VerificationIconSpriteHolder::NeededKeys() const
{
    return KeysFrom(::profile_enum::NPC, ::profile_enum::VerificationIconType_MAX);
}

// Null means either that no row has the key or that its row has no picture for the current
// language.
Ref<Sprite> SpriteHolderBase::GetByKey(int key) const
{
    for (const Item& item : items) {
        if (item.key == key)
            return item.Picture();
    }
    return nullptr;
}

void GpSpriteHolder::Item::Describe(Fields& fields)
{
    FIELDS(key);
    OPTIONAL_FIELDS(name, value);
}

void GpSpriteHolder::Describe(Fields& fields)
{
    FIELDS(items);
}

// The whole key must match, case included: "gp_10" does not find "gp_100".
Ref<Sprite> GpSpriteHolder::Get(std::string_view key) const
{
    for (const Item& item : items) {
        if (item.key == key)
            return item.value;
    }
    return nullptr;
}

void GachaReceiptPygmyTicketSettings::Item::Describe(Fields& fields)
{
    FIELDS(key);
    OPTIONAL_FIELDS(name, sprite, color);
}

void GachaReceiptPygmyTicketSettings::Describe(Fields& fields)
{
    FIELDS(itemList);
}

// The pointer refers into itemList, so it is valid only while this component lives and its list is
// unchanged.
const GachaReceiptPygmyTicketSettings::Item* GachaReceiptPygmyTicketSettings::Get(::item_type_enum::ItemType key) const
{
    for (const Item& item : itemList) {
        if (item.key == static_cast<int>(key))
            return &item;
    }
    return nullptr;
}

} // namespace Verant::Pomlet
