/*
 * Answers questions about island layouts from constant tables keyed by item type or upload kind.
 * Lookups give a fallback for a missing key, so no caller has to check first, but a fallback can
 * look like a real value. Type names come from the protobuf enum descriptor rather than from a
 * table here, and the mapping from sub-categories to types is built from those same names on first
 * use.
 */
#include "app/field/PotLayoutDefine.h"

#include "app/localization/LocalizeManager.h"
#include "engine/core/EnumNames.h"

#include "enum/image_upload_enum.pb.h"
#include "enum/item_type.pb.h"

#include <algorithm>
#include <unordered_map>

namespace Verant::Pomlet::PotLayout {

using enum ::item_type_enum::ItemType;
using ::image_upload_enum::UploadKind;

namespace {

/// Added to a camera setting to give the height the camera moves to.
constexpr float ItemYPositionBase = -6.0f;

// The key and fallback types follow from the map alone, so arguments convert to them. The result
// is a copy, never a reference into the map.
template<typename Map>
auto ValueOr(const Map& map, typename Map::key_type key, typename Map::mapped_type fallback)
{
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

/// Every named type with its proto name, in declaration order, built on first use.
const std::vector<std::pair<Define::ItemType, std::string>>& DefineNames()
{
    static const auto names = [] {
        std::vector<std::pair<Define::ItemType, std::string>> pairs;
        const auto* descriptor = ::item_type_enum::ItemType_descriptor();
        // Walks by index, not by number, so gaps in the enum's numbering do no harm. If two names
        // shared a number, both would be listed and a search by number would find the one declared
        // first.
        for (int index = 0; index < descriptor->value_count(); ++index) {
            const auto* value = descriptor->value(index);
            pairs.emplace_back(static_cast<Define::ItemType>(value->number()), value->name());
        }
        return pairs;
    }();
    return names;
}

} // namespace

const std::vector<Define::ItemType> Define::SingleEquipItems = {TREE, FILTER, ISLAND_BGM, BACKGROUND_COLOR,
                                                                ISLAND_SOUND_BGM};

// EquipLimit looks at SingleEquipItems first, so an entry here has no effect for a type that is
// also in that list.
const std::map<Define::ItemType, int> Define::MultiEquipItems = {{ISLAND_SOUND_ENVIRONMENT, 3}, {ISLAND_RAMBLE, 3}};

// The Japanese text is also the key LocalizedNotRemovedMessage looks up, so changing a message
// here changes its key too.
const std::map<Define::ItemType, std::string_view> Define::NotRemovedMessage = {
    {TREE, "ツリーは外せません"},
    {BASE, "台座は外せません"},
    {GROUND, "グラウンドは外せません"},
    {FENCE, "フェンスは最低1つ必要です"},
    {ISLAND_BACK_L, "島デコ左後は最低1つ必要です"},
    {ISLAND_BACK_R, "島デコ右後は最低1つ必要です"},
    {ISLAND_FRONT_L, "島デコ左前は最低1つ必要です"},
    {ISLAND_FRONT_R, "島デコ右前は最低１つ必要です"},
};

const std::map<Define::ItemType, int> Define::FixedObjectOrderInLayer = {
    {SKY, -20100},   {FENCE, -20060},         {BASE, -20040},          {GROUND, -20030},       {RUG, -20020},
    {TREE, -20010},  {ISLAND_BACK_L, -20000}, {ISLAND_BACK_R, -20000}, {ISLAND_FRONT_L, 2800}, {ISLAND_FRONT_R, 2800},
    {FRONT_L, 7500}, {FRONT_R, 7500},         {ORNAMENT, 30014},       {FRAME, 30100},         {FILTER, 30200},
};

// Our ornaments (benches, swings, sandcastles) stand on the island's ground, so the camera shows them from where it
// shows the whole island, not from high over the tree.
const std::map<Define::ItemType, float> Define::YPositionSetting = {
    {SKY, 0.0f},      {FENCE, 5.0f},          {GROUND, -0.3f},        {RUG, 0.3f},
    {TREE, 7.0f},     {BASE, -1.0f},          {ISLAND_BACK_L, 2.1f},  {ISLAND_BACK_R, 2.1f},
    {FRAME, 0.0f},    {ISLAND_FRONT_L, 0.2f}, {ISLAND_FRONT_R, 0.2f}, {FRONT_L, -4.4f},
    {FRONT_R, -4.4f}, {ORNAMENT, 6.0f},
};

const std::map<Define::ItemType, float> Define::PopScaleSetting = {
    {SKY, 1.0f},
    {GROUND, 1.05f},
    {TREE, 1.05f},
    {BASE, 1.05f},
    {FRAME, 1.05f},
    {FENCE, 1.1f},
    {RUG, 1.1f},
    {ISLAND_BACK_L, 1.1f},
    {ISLAND_BACK_R, 1.1f},
    {ISLAND_FRONT_L, 1.1f},
    {ISLAND_FRONT_R, 1.1f},
    {FRONT_L, 1.1f},
    {FRONT_R, 1.1f},
    {ORNAMENT, 1.1f},
};

const std::map<UploadKind, glm::ivec2> Define::PotThumbnailSize = {
    {UploadKind::COORDINATE_ISLAND, {162, 162}},
    {UploadKind::PROFILE_ISLAND, {330, 330}},
};

// A type without an entry gets 0, which lies between the island's back decorations at -20000 and
// its front ones at 2800.
int Define::TypeToOrder(ItemType type)
{
    return ValueOr(FixedObjectOrderInLayer, type, 0);
}

std::string Define::ItemTypeToDefineName(ItemType type)
{
    for (const auto& [value, name] : DefineNames()) {
        if (value == type)
            return name;
    }
    return {};
}

// The match is exact and case-sensitive. ITEM_TYPE_NONE is the answer both for its own name and
// for an unknown one.
Define::ItemType Define::DefineNameToItemType(std::string_view name)
{
    for (const auto& [value, defineName] : DefineNames()) {
        if (defineName == name)
            return value;
    }
    return ITEM_TYPE_NONE;
}

// Links the two enums by name alone: ISLAND_BACK_L becomes "IslandBackL" and so finds
// SubCategory::IslandBackL. Renaming a value on one side only drops the link without an error, and
// the sub-category then gives ITEM_TYPE_NONE.
Define::ItemType Define::SubCategoryToItemType(SubCategory category)
{
    static const auto types = [] {
        // The sub-categories bear the camel-case names of their types.
        std::unordered_map<int, ItemType> byCategory;
        for (const auto& [value, name] : DefineNames()) {
            std::string camel;
            bool upper = true;
            for (const char letter : name) {
                if (letter == '_') {
                    upper = true;
                    continue;
                }
                // A letter at the start or after an underscore is kept as it is, which relies on
                // the proto names being upper case. The cast to unsigned char is needed because
                // tolower is undefined for negative values other than EOF.
                camel += upper ? letter : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
                upper = false;
            }
            if (const auto found = EnumTableOf<SubCategory>().ValueOf(camel))
                byCategory.emplace(*found, value);
        }
        return byCategory;
    }();
    return ValueOr(types, static_cast<int>(category), ITEM_TYPE_NONE);
}

float Define::GetItemYPosition(ItemType type)
{
    const auto found = YPositionSetting.find(type);
    // The base is added only to a setting that was found: TREE gives 7 - 6 = 1, while an unlisted
    // type gives plain 0. ORNAMENT also comes to 0, from 6 - 6, so 0 doesn't prove that a type has
    // no setting.
    return found == YPositionSetting.end() ? 0.0f : found->second + ItemYPositionBase;
}

float Define::GetItemPopScale(ItemType type)
{
    // The fallback is 0, not a neutral 1, so the result is a usable scale only for listed types;
    // FILTER, for one, has no entry.
    return ValueOr(PopScaleSetting, type, 0.0f);
}

glm::ivec2 Define::GetPotThumbnailSize(UploadKind kind)
{
    return ValueOr(PotThumbnailSize, kind, glm::ivec2(0));
}

// Goes from the strictest rule to the general one: TREE is single and gives 1, ISLAND_RAMBLE has
// its own limit of 3, and FENCE is in neither table and gives MaxEquipCount, 2.
int Define::EquipLimit(ItemType type)
{
    if (IsSingleEquip(type))
        return 1;
    return ValueOr(MultiEquipItems, type, MaxEquipCount);
}

bool Define::IsSingleEquip(ItemType type)
{
    return std::ranges::find(SingleEquipItems, type) != SingleEquipItems.end();
}

std::optional<std::string> Define::LocalizedNotRemovedMessage(ItemType type)
{
    const auto found = NotRemovedMessage.find(type);
    if (found == NotRemovedMessage.end())
        return std::nullopt;
    return LocalizeManager::Instance().Get(found->second, FileName);
}

} // namespace Verant::Pomlet::PotLayout
