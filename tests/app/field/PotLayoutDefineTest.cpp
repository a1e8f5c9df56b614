/*
 * Checks the fixed rules that the layout code looks up by item type: names, base sort orders,
 * heights, pop scales, equip limits, thumbnail sizes and the texts for items that must stay. The
 * rules are static functions, so plain tests call them directly, while the localized texts need
 * the engine fixture and a loaded language.
 */
#include "support/EngineTest.h"

#include "app/field/PotLayoutDefine.h"
#include "app/localization/LocalizeManager.h"

#include "enum/image_upload_enum.pb.h"
#include "enum/item_type.pb.h"

using namespace Verant::Pomlet;
using namespace Verant::Pomlet::PotLayout;
using enum item_type_enum::ItemType;

TEST(PotLayoutRules, NameTypesByTheirProtoNames)
{
    EXPECT_EQ(Define::ItemTypeToDefineName(ISLAND_BACK_L), "ISLAND_BACK_L");
    EXPECT_EQ(Define::DefineNameToItemType("ISLAND_BACK_L"), ISLAND_BACK_L);
    // Names match by exact case, and a name that is not found gives ITEM_TYPE_NONE, not an error.
    EXPECT_EQ(Define::DefineNameToItemType("island_back_l"), ITEM_TYPE_NONE);
    EXPECT_EQ(Define::DefineNameToItemType(""), ITEM_TYPE_NONE);
    EXPECT_EQ(Define::ItemTypeToDefineName(ITEM_TYPE_NONE), "ITEM_TYPE_NONE");
    // A number that is no known type gives an empty name, which differs from the real name that
    // ITEM_TYPE_NONE has.
    EXPECT_EQ(Define::ItemTypeToDefineName(static_cast<Define::ItemType>(420)), "");
}

TEST(PotLayoutRules, GiveEachTypeItsOrderHeightPopAndLimit)
{
    struct Row {
        Define::ItemType type;
        int order;
        float height;
        float pop;
        int limit;
    };
    // Types with order, height and pop scale 0, such as the sounds and the background colour,
    // still have an equip limit. FRONT_L and FRONT_R share base order 7500, so items of both types
    // have to be told apart by more than this table.
    const Row rows[] = {
        {SKY, -20100, -6, 1, 2},
        {TREE, -20010, 1, 1.05f, 1},
        {FRAME, 30100, -6, 1.05f, 2},
        {ISLAND_BGM, 0, 0, 0, 1},
        {BACKGROUND_COLOR, 0, 0, 0, 1},
        {ISLAND_RAMBLE, 0, 0, 0, 3},
        {ISLAND_SOUND_ENVIRONMENT, 0, 0, 0, 3},
        {FRONT_L, 7500, -10.4f, 1.1f, 2},
        {FRONT_R, 7500, -10.4f, 1.1f, 2},
        {ORNAMENT, 30014, 0, 1.1f, 2},
        {GROUND, -20030, -6.3f, 1.05f, 2},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Define::TypeToOrder(row.type), row.order) << row.type;
        EXPECT_FLOAT_EQ(Define::GetItemYPosition(row.type), row.height) << row.type;
        EXPECT_FLOAT_EQ(Define::GetItemPopScale(row.type), row.pop) << row.type;
        EXPECT_EQ(Define::EquipLimit(row.type), row.limit) << row.type;
    }
}

TEST(PotLayoutRules, MapSubCategoriesAndThumbnails)
{
    // All and None give the same type, so a subcategory cannot be recovered from its item type.
    EXPECT_EQ(Define::SubCategoryToItemType(SubCategory::All), ITEM_TYPE_NONE);
    EXPECT_EQ(Define::SubCategoryToItemType(SubCategory::None), ITEM_TYPE_NONE);
    EXPECT_EQ(Define::SubCategoryToItemType(SubCategory::IslandSoundEnvironment), ISLAND_SOUND_ENVIRONMENT);
    EXPECT_EQ(Define::SubCategoryToItemType(SubCategory::IslandBackL), ISLAND_BACK_L);
    EXPECT_EQ(Define::SubCategoryToItemType(SubCategory::BackgroundColor), BACKGROUND_COLOR);
    EXPECT_EQ(Define::SubCategoryToItemType(SubCategory::Tree), TREE);
    EXPECT_EQ(Define::GetPotThumbnailSize(image_upload_enum::PROFILE_ISLAND), glm::ivec2(330, 330));
    EXPECT_EQ(Define::GetPotThumbnailSize(image_upload_enum::COORDINATE_ISLAND), glm::ivec2(162, 162));
    // An upload type without a pot thumbnail gives a size of zero.
    EXPECT_EQ(Define::GetPotThumbnailSize(image_upload_enum::PROFILE_HOM), glm::ivec2(0, 0));
}

using PotLayoutTexts = Engine::EngineTest;

TEST_F(PotLayoutTexts, AreInThePlayersLanguage)
{
    // The texts come from the localization tables, so these must be loaded before the first
    // lookup.
    LocalizeManager::Instance().Initialize();
    // A type that may be removed entirely has no message, which callers can test for.
    EXPECT_FALSE(Define::LocalizedNotRemovedMessage(RUG));
    EXPECT_EQ(Define::LocalizedNotRemovedMessage(FENCE), "フェンスは最低1つ必要です");
}
