/*
 * Opens the recipe sort, hint and detail layers as real screens, works them with taps, and moves
 * time on by hand between the steps. Most checks read what is shown, and the sort and hint tests
 * also record what the screen hands to its callback. Several steps depend on what came before: a
 * sort answer is cleared on each opening, and the detail card's pointer is followed second by
 * second from the tap that turns the card.
 */
#include "support/game/ScreenTest.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/recipe/RecipeDetailLayer.h"
#include "app/recipe/RecipeHintLayer.h"
#include "app/recipe/RecipeSortLayer.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include "enum/recipe_enum.pb.h"

#include <optional>

namespace Verant::Pomlet {

namespace {

using RecipeDefines::SortType;

class RecipeScreensTest : public ScreenTest {
protected:
    struct Chosen {
        SortType sort;
        int filter;
        ::recipe_enum::RecipeOrderType order;
    };

    Ref<RecipeSortLayer> OpenSort(SortType sort, int filter, bool released)
    {
        // Drops the answer of an earlier opening, so that it cannot pass for this one's.
        chosen.reset();
        const auto screen =
            Open(layers->AddLayerAsync<RecipeSortLayer>(LayerType::Middle, SubLayerType::RecipeSortLayer));
        // The answer is stored in the fixture, so it can still be read after the screen has
        // closed.
        screen->Setup(sort, filter, released,
                      {screen.Get(), [this](SortType type, int bits, ::recipe_enum::RecipeOrderType order) {
                           chosen = Chosen{type, bits, order};
                       }});
        Advance(0.5);
        return screen;
    }

    bool IsOn(std::string_view toggle) { return Find<Q7Toggle>(toggle)->IsOn(); }

    // Empty until the screen answers, which tells closing without an answer from answering with a
    // filter of 0.
    std::optional<Chosen> chosen;
};

} // namespace

// The working copy starts as the book's setting, whatever the toggles' own notices do while they are set, and the
// third medicine's bit stands only once that medicine is out.
TEST_F(RecipeScreensTest, TheSortScreenHandsBackTheSettingItOpenedWithWhenNothingChanges)
{
    struct Case {
        SortType sort;
        int filter;
        bool released;
        int expected;
        ::recipe_enum::RecipeOrderType order;
    };
    // Filter 3 is bits 1 and 2 and comes back whole. Filter 4 is only the third medicine's bit, so
    // before the release it comes back as 0. Once released, 5 keeps both its bits, 1 and 4.
    const Case cases[] = {
        {SortType::CanUse_DESC, 3, false, 3, ::recipe_enum::DESCENDING},
        {SortType::New_DESC, 4, false, 0, ::recipe_enum::DESCENDING},
        {SortType::ReleaseDate_ASC, 5, true, 5, ::recipe_enum::ASCENDING},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(EnumName(each.sort) + " " + std::to_string(each.filter));
        OpenSort(each.sort, each.filter, each.released);
        Tap("filterToggle");
        Advance(0.5);
        // Bit 1 belongs to the first toggle and bit 2 to the second: for 5 the first is on and the
        // second is off.
        EXPECT_EQ(IsOn("filterRadidiviv"), (each.expected & 1) != 0);
        EXPECT_EQ(IsOn("filterDozodozaz"), (each.expected & 2) != 0);
        EXPECT_EQ(IsShown("filterRidaduveduz"), each.released);
        Tap("okButton");
        Advance(0.5);
        // Stops the test here if no answer came, since the lines below read through the optional.
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->sort, each.sort);
        EXPECT_EQ(chosen->filter, each.expected);
        EXPECT_EQ(chosen->order, each.order);
        EXPECT_FALSE(IsShown("RecipeSortLayer"));
    }
}

TEST_F(RecipeScreensTest, TheSortScreensChoicesGoBackOnlyOnOk)
{
    OpenSort(SortType::New_DESC, 0, true);
    EXPECT_TRUE(IsOn("newDesc"));
    Tap("releaseAsc");
    Tap("filterToggle");
    Advance(0.5);
    Tap("filterDozodozaz");
    Tap("closeButton");
    Advance(0.5);
    EXPECT_FALSE(chosen) << "closing hands nothing back";

    // The same choices are made again from the same setting, and only the last button differs. Had
    // the abandoned choice stayed, this second tap on the filter would turn it off and give 0, not
    // 2.
    OpenSort(SortType::New_DESC, 0, true);
    Tap("releaseAsc");
    Tap("filterToggle");
    Advance(0.5);
    Tap("filterDozodozaz");
    Tap("okButton");
    Advance(0.5);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->sort, SortType::ReleaseDate_ASC);
    EXPECT_EQ(chosen->order, ::recipe_enum::ASCENDING);
    EXPECT_EQ(chosen->filter, 2);
}

// The trees' pages go round: past the last comes the first, sliding in from the right, and back from the first comes
// the last, from the left.
TEST_F(RecipeScreensTest, TheHintsPagesGoRoundAndTellWhichFruitIsShown)
{
    const auto hint = Open(layers->AddLayerAsync<RecipeHintLayer>(LayerType::Middle, SubLayerType::RecipeHintLayer));
    std::vector<std::string> selected;
    hint->Setup({});
    // The first and third fruits share a tree id, so the callback must tell them apart by item id.
    // The 1 after the list is the index of the page shown first, here "two".
    hint->SetTree({{.itemId = "fruit-1", .treeId = "3000-1-001-P", .treeName = "one"},
                   {.itemId = "fruit-2", .treeId = "3002-1-108-P", .treeName = "two"},
                   {.itemId = "fruit-3", .treeId = "3000-1-001-P", .treeName = "three"}},
                  1, {hint.Get(), [&](const std::string& fruit) { selected.push_back(fruit); }}, {});
    Advance(0.5);
    EXPECT_EQ(TextOf("treeName"), "two");
    const auto pages = FindAll("treeView/treePage");
    ASSERT_EQ(pages.size(), 3u);
    const auto x = [&](int page) { return pages[page]->Get<RectTransform>()->AnchoredPosition().x; };
    // Pages out of view wait on the right, even the one before the current page. A page stands on
    // the left only after it has left that way.
    EXPECT_EQ(x(0), RecipeHintLayer::PageOffset);
    EXPECT_EQ(x(1), 0);
    EXPECT_EQ(x(2), RecipeHintLayer::PageOffset);

    Tap("rightButton");
    Advance(0.5);
    EXPECT_EQ(TextOf("treeName"), "three");
    EXPECT_EQ(x(1), -RecipeHintLayer::PageOffset);
    EXPECT_EQ(x(2), 0);
    // Index 2 is the last of three, so the next page is index 0. The left button then goes from 0
    // back to 2.
    Tap("rightButton");
    Advance(0.5);
    EXPECT_EQ(TextOf("treeName"), "one");
    EXPECT_EQ(x(0), 0);
    Tap("leftButton");
    Advance(0.5);
    EXPECT_EQ(TextOf("treeName"), "three");
    EXPECT_EQ(x(0), RecipeHintLayer::PageOffset) << "the first page leaves to the right";
    // One entry for each tap: the page shown at the opening is not reported, so "fruit-2" does not
    // appear.
    EXPECT_EQ(selected, (std::vector<std::string>{"fruit-3", "fruit-1", "fruit-3"}));
}

TEST_F(RecipeScreensTest, ASingleTreeHasNoSideButtonsAndAnEmptyListSaysSo)
{
    const auto hint = Open(layers->AddLayerAsync<RecipeHintLayer>(LayerType::Middle, SubLayerType::RecipeHintLayer));
    hint->Setup({});
    hint->SetTree({{.itemId = "fruit-1", .treeId = "3000-1-001-P", .treeName = "one"}}, 0, {}, {});
    // An empty list puts the notice in place of the list view. Filling it later on the same screen
    // must take the notice away again.
    hint->SetRecommendUser({});
    Advance(0.5);
    EXPECT_FALSE(IsShown("leftButton"));
    EXPECT_FALSE(IsShown("rightButton"));
    EXPECT_TRUE(IsShown("noRecommendData"));
    EXPECT_FALSE(IsShown("friendView"));
    hint->SetRecommendUser({{.nickname = "Haru", .mycode = "KEEP0500", .isFriend = true}});
    Advance(0.5);
    EXPECT_FALSE(IsShown("noRecommendData"));
    EXPECT_EQ(TextOf("friendCell/friendName"), "Haru");
}

// A player without a picture shows the placeholder, never the picture of the player whom the row showed before.
TEST_F(RecipeScreensTest, APlayerWithoutAPictureShowsNoneOfThePlayerBefore)
{
    // Every address is answered with the same plain picture, so the test needs no network.
    Q7RawImage::SetLoadTextureMethod({this, [](const std::string&, bool) {
                                          return Observable<Ref<Texture>>::Return(
                                              Make<Texture>(Bitmap(64, 64, Rgba8{150, 200, 120, 255})));
                                      }});
    const auto hint = Open(layers->AddLayerAsync<RecipeHintLayer>(LayerType::Middle, SubLayerType::RecipeHintLayer));
    hint->Setup({});
    hint->SetTree({{.itemId = "fruit-1", .treeId = "3000-1-001-P", .treeName = "one"}}, 0, {}, {});
    hint->SetRecommendUser({{.thumbUrl = "https://pictures/haru.png", .nickname = "Haru", .mycode = "KEEP0500"}});
    Advance(0.5);
    const auto picture = Find<Q7RawImage>("friendCell/friendThumbnail");
    // Without this check the last one would also pass if no picture had ever been loaded.
    ASSERT_TRUE(picture->GetTexture());
    hint->SetRecommendUser({{.nickname = "Sora", .mycode = "KEEP0501"}});
    Advance(0.5);
    EXPECT_EQ(TextOf("friendCell/friendName"), "Sora");
    EXPECT_FALSE(Find<Q7RawImage>("friendCell/friendThumbnail")->GetTexture());
}

// The first turns to the back point at the fruits three seconds later, for three seconds, until the player has looked
// at a fruit's hints once; turning back to the front before then calls the pointer off.
TEST_F(RecipeScreensTest, TheCardPointsAtTheFruitsUntilAFruitsHintsHaveBeenSeen)
{
    // The same settings are handed to every card opened here, so a flag set between two openings
    // reaches the second.
    const auto prefs = Make<UserPrefs>("secret");
    const auto entry = Make<RecipeListLayoutData>();
    entry->recipeId = "7000-1-001-MD";
    entry->pomletId = "002-m-000";
    // One in stock of three needed is what the cell shows as "1/3", stock first.
    entry->materials = {{.itemType = RecipeDefines::Fruit, .itemId = "6000-1-001-FR", .requiredNum = 3, .stock = 1}};
    const auto openCard = [&] {
        const auto card =
            Open(layers->AddLayerAsync<RecipeDetailLayer>(LayerType::Middle, SubLayerType::RecipeDetailLayer));
        card->Setup(entry, {}, *prefs);
        Advance(0.5);
        return card;
    };
    const auto card = openCard();
    Tap("toBackButton");
    Advance(0.5);
    // Counted from the tap that turned the card, the checks fall at 0.5, 2.5, 3.5 and 6.5 seconds.
    // The pointer is due from 3 to 6, so only the one at 3.5 finds it.
    EXPECT_EQ(TextOf("RecipeDetailLayer/recipeMaterialCells[0]/countText"), "1/3");
    Advance(2);
    EXPECT_FALSE(IsShown("fruitHintObject"));
    Advance(1);
    EXPECT_TRUE(IsShown("fruitHintObject"));
    Advance(3);
    EXPECT_FALSE(IsShown("fruitHintObject"));

    Tap("toFrontButton");
    Advance(0.5);
    Tap("toBackButton");
    // The card is turned away after 2 seconds and looked at after 4, when the pointer would be
    // showing had it not been called off.
    Advance(2);
    Tap("toFrontButton");
    Advance(2);
    EXPECT_FALSE(IsShown("fruitHintObject")) << "turned away before it came";
    // Clears the first card away, so the taps below find only the new one.
    Await(layers->ClearLayerAsync(LayerType::Middle));

    // Sets the flag directly instead of opening a fruit's hints. Four seconds after the turn lies
    // inside the time when the pointer would otherwise show.
    prefs->SetBool(LocalSaveKey::ShowedFruitHint, true);
    openCard();
    Tap("toBackButton");
    Advance(4);
    EXPECT_FALSE(IsShown("fruitHintObject"));
}

} // namespace Verant::Pomlet
