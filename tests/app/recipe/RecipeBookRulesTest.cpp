#include "app/recipe/RecipeDefines.h"
#include "app/recipe/RecipeDetailLayer.h"
#include "app/recipe/RecipeHintLayer.h"
#include "app/recipe/RecipeSortDataModel.h"
#include "app/recipe/transformation/RecipeTransformationTargetListData.h"

#include "enum/recipe_enum.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {
namespace {

using RecipeDefines::FilterType;
using RecipeDefines::SortType;

// Each sort asks the server for its kind and order; the release order travels as one sort with the order beside it.
TEST(RecipeBookRules, EachSortAsksForItsServerSortAndOrder)
{
    const std::tuple<SortType, ::recipe_enum::RecipeSortType, ::recipe_enum::RecipeOrderType> cases[] = {
        {SortType::None, ::recipe_enum::RELEASE_NUM, ::recipe_enum::ASCENDING},
        {SortType::New_ASC, ::recipe_enum::NEWEST, ::recipe_enum::ASCENDING},
        {SortType::New_DESC, ::recipe_enum::NEWEST, ::recipe_enum::DESCENDING},
        {SortType::CanMake_DESC, ::recipe_enum::COMPOUNDABLE, ::recipe_enum::DESCENDING},
        {SortType::CanUse_ASC, ::recipe_enum::TRANSFORMABLE, ::recipe_enum::ASCENDING},
        {SortType::ReleaseDate_ASC, ::recipe_enum::RELEASE_NUM, ::recipe_enum::ASCENDING},
        {SortType::ReleaseDate_DESC, ::recipe_enum::RELEASE_NUM, ::recipe_enum::DESCENDING},
        {static_cast<SortType>(42), ::recipe_enum::RELEASE_NUM, ::recipe_enum::ASCENDING},
    };
    for (const auto& [sort, server, order] : cases) {
        SCOPED_TRACE(static_cast<int>(sort));
        EXPECT_EQ(RecipeDefines::GetProtoSortType(sort), server);
        EXPECT_EQ(RecipeDefines::GetOrderType(sort), order);
    }
}

// A stored sort is a value's name and a stored filter its bits in decimal; anything else reads as nothing.
TEST(RecipeBookRules, StoredSettingsReadByNameOrNumber)
{
    EXPECT_EQ(RecipeDefines::ParseSavedSetting<SortType>("CanMake_DESC"), 4);
    EXPECT_EQ(RecipeDefines::ParseSavedSetting<SortType>("New_DESC"), 2);
    EXPECT_EQ(RecipeDefines::ParseSavedSetting<SortType>("sideways"), 0);
    EXPECT_EQ(RecipeDefines::ParseSavedSetting<FilterType>("None"), 0);
    EXPECT_EQ(RecipeDefines::ParseSavedSetting<FilterType>("3"), 3);
    EXPECT_EQ(RecipeDefines::ParseSavedSetting<FilterType>(""), 0);
}

// The third medicine's bit holds only once it is out, and the filter lists the medicine types in the bits' order.
TEST(RecipeBookRules, TheThirdMedicinesBitWaitsForItsRelease)
{
    RecipeSortDataModel unreleased;
    unreleased.SetRecipeSortData(SortType::CanUse_DESC, 7);
    EXPECT_EQ(unreleased.FilterType, 3);
    EXPECT_EQ(unreleased.RecipeOrderType, ::recipe_enum::DESCENDING);
    EXPECT_EQ(unreleased.GetFilterItemTypeList(), (std::vector<int>{800, 801}));

    RecipeSortDataModel released;
    released.SetIsRidaduveduzReleased(true);
    released.SetRecipeSortData(SortType::New_ASC, 5);
    EXPECT_EQ(released.GetFilterItemTypeList(), (std::vector<int>{800, 803}));
    released.SetRecipeSortData(SortType::New_ASC, 0);
    EXPECT_TRUE(released.GetFilterItemTypeList().empty());
}

TEST(RecipeBookRules, AHintNameIsCutAtSevenUnitsWithoutSplittingAPair)
{
    EXPECT_EQ(HintFriendLayoutItem::ShortName("ななもじのなまえ"), "ななもじのな...");
    EXPECT_EQ(HintFriendLayoutItem::ShortName("ななもじのなま"), "ななもじのなま");
    EXPECT_EQ(HintFriendLayoutItem::ShortName("Haru"), "Haru");
    // The sixth unit begins a surrogate pair: the emoji is left out whole.
    EXPECT_EQ(HintFriendLayoutItem::ShortName("abcde\xF0\x9F\x8C\xB8xyz"), "abcde...");
    // So is a flag or a letter with its mark that the sixth unit would split.
    EXPECT_EQ(HintFriendLayoutItem::ShortName("abcd🇯🇵xy"), "abcd...");
    EXPECT_EQ(HintFriendLayoutItem::ShortName("abcdee\u0301x"), "abcde...");
}

TEST(RecipeBookRules, OnlySomeSpeciesStandOnABackdrop)
{
    EXPECT_TRUE(RecipeCardBgSetting::CheckShowBg("015-m-000"));
    EXPECT_TRUE(RecipeCardBgSetting::CheckShowBg("027-a-001"));
    EXPECT_FALSE(RecipeCardBgSetting::CheckShowBg("002-m-000"));
    EXPECT_FALSE(RecipeCardBgSetting::CheckShowBg("1015-m-000"));
}

// The island's creatures head the list whatever the server's order; a page that comes in later and sorts the list
// again leaves the choice on the same creature.
TEST(RecipeBookRules, TheChosenCreatureStaysChosenAsTheListIsSortedAgain)
{
    const auto creature = [](std::string uid, ::pomlet_enum::PomletPartyMemberStatus status) {
        return RecipeTransformationTargetListData{.Uid = std::move(uid), .MemberStatus = status};
    };
    std::vector<RecipeTransformationTargetListData> list{creature("c1", ::pomlet_enum::IN_STORAGE),
                                                         creature("c2", ::pomlet_enum::IN_STORAGE),
                                                         creature("sub", ::pomlet_enum::SUB_POMLET_1)};
    EXPECT_EQ(SortTargets(list, "c2"), 2);
    const auto uids = [&] {
        std::vector<std::string> ids;
        ids.reserve(list.size());
        for (const auto& each : list)
            ids.push_back(each.Uid);
        return ids;
    };
    EXPECT_EQ(uids(), (std::vector<std::string>{"sub", "c1", "c2"})) << "cages keep the server's order";

    // The next page holds the main creature: everything below it moves down one.
    list.push_back(creature("c3", ::pomlet_enum::IN_STORAGE));
    list.push_back(creature("main", ::pomlet_enum::MAIN_POMLET));
    EXPECT_EQ(SortTargets(list, "c2"), 3);
    EXPECT_EQ(uids(), (std::vector<std::string>{"main", "sub", "c1", "c2", "c3"}));
    EXPECT_EQ(SortTargets(list, ""), -1);
    EXPECT_EQ(SortTargets(list, "gone"), -1);
}

} // namespace
} // namespace Verant::Pomlet
