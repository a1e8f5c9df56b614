/*
 * Pins down fixed lookups: language codes, screen numbers, face-part palettes and item names. None
 * of them needs the engine or a fixture, and the looped checks print the input of a failing row.
 */
#include "app/core/LanguageCodeDefine.h"
#include "app/core/items/InventoryDefine.h"
#include "app/core/items/ItemTypeExtension.h"
#include "app/core/layer/SubLayerType.h"
#include "enum/item_type.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

TEST(DefinesTest, TheDeviceLanguageBecomesTheServersCode)
{
    // The whole text has to match: ja-JP is not shortened to ja and gives unk, as the empty text
    // does. Languages may share a code, such as nb and nn, which both become no.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ja", "ja"},  {"en", "en"}, {"zh-TW", "zh-tw"}, {"zh-CN", "zh-cn"}, {"nb", "no"},
        {"nn", "no"},  {"hr", "sh"}, {"sr", "sh"},       {"iw", "he"},       {"fo", "fo"},
        {"eo", "unk"}, {"", "unk"},  {"ja-JP", "unk"},
    };
    for (const auto& [system, code] : cases)
        EXPECT_EQ(LanguageCodeDefine::GetLanguageCode(system), code) << system;
}

TEST(DefinesTest, ScreensAddedLaterLeaveTheNumbersOfTheOthersWhereTheyWere)
{
    // Neighbours such as 273 and 274 are pinned on purpose: an entry without a number of its own,
    // slipped in earlier, would push the later values up by one and fail here.
    const std::pair<SubLayerType, int> cases[] = {
        {SubLayerType::DebugDressupFilter, 107}, {SubLayerType::PomletConfirmLayer, 108},
        {SubLayerType::PhotoHeaderLayer, 146},   {SubLayerType::PomletTestSwitchLayer, 273},
        {SubLayerType::RunawayPickupPopup, 274}, {SubLayerType::ParkVoxHotelDescriptionPopupLayer, 455},
    };
    for (const auto& [type, number] : cases)
        EXPECT_EQ(static_cast<int>(type), number) << ToResourcePath(type);
}

TEST(DefinesTest, OnlyTheTintedFacePartsHaveAColourPalette)
{
    using namespace ::item_type_enum;
    using AvatarDef::ColorType;
    // A face takes the body's palette, not one of its own. An empty result equals no colour, so
    // these comparisons also prove that there is one.
    EXPECT_EQ(ItemTypeExtension::TryParseAvatarColorType(FACE), ColorType::BODY);
    EXPECT_EQ(ItemTypeExtension::TryParseAvatarColorType(EYE), ColorType::EYE);
    EXPECT_EQ(ItemTypeExtension::TryParseAvatarColorType(EYE_BROW), ColorType::EYEBROW);
    EXPECT_EQ(ItemTypeExtension::TryParseAvatarColorType(MOUTH), ColorType::MOUTH);
    EXPECT_EQ(ItemTypeExtension::TryParseAvatarColorType(CHEEK), ColorType::CHEEK);
    EXPECT_FALSE(ItemTypeExtension::TryParseAvatarColorType(NOSE));
    EXPECT_FALSE(ItemTypeExtension::TryParseAvatarColorType(ACCESSORY_HEAD));
}

TEST(DefinesTest, EachItemTypeHasTheNameOfItsKind)
{
    using namespace ::item_type_enum;
    // A back accessory shares the island backdrop's name: the kind is read beside the item's own picture.
    const std::pair<ItemType, std::string_view> cases[] = {
        {ONEPIECE, "ワンピ"}, {ACCESSORY_BODY, "体"}, {ACCESSORY_BACK, "背景"}, {ACCESSORY_SKIN, "肌"},
        {SKY, "背景"},        {FENCE, "フェンス"},    {TREE, "ツリー"},         {FILTER, "フィルター"},
    };
    for (const auto& [type, name] : cases)
        EXPECT_EQ(InventoryDefine::GetItemTypeName(type), name) << type;
}

} // namespace Verant::Pomlet
