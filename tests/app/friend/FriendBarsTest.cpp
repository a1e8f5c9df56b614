/*
 * Drives the friend screens' sort bar, player search and header through typed text, taps and the
 * back key, and checks what they report. Each test opens its layer, passes Setup callbacks that
 * write into local vectors or counters, then compares those records with what was entered. Time is
 * advanced after each Enter, before the records are read.
 */
#include "support/game/ScreenTest.h"

#include "app/friend/FriendListHeader.h"
#include "app/friend/FriendSortLayer.h"
#include "app/friend/UserSearchLayer.h"
#include "app/ui/widgets/Q7InputField.h"
#include "engine/device/Input.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

using FriendBarsTest = ScreenTest;

TEST_F(FriendBarsTest, TheSortBarSearchesTheTrimmedTextAndTheFieldRefusesAnEmoji)
{
    std::vector<std::string> searched;
    int sorts = 0;
    const auto bar = Open(layers->AddLayerAsync<FriendSortLayer>(LayerType::Middle, SubLayerType::FriendSortLayer));
    bar->Setup({this, [&](const std::string& text) { searched.push_back(text); }}, {this, [&] { ++sorts; }}, false);
    EXPECT_FALSE(IsShown("friendFavoriteButton")) << "no favourite tags without an action";
    bar->SetupSortType("名前順", true, true);
    EXPECT_TRUE(IsShown("sortAscIconObject"));
    EXPECT_TRUE(IsShown("filterOn"));

    // U+3000 is the full-width space of Japanese text, so trimming has to know more than ASCII
    // blanks: this input must arrive as "abc".
    Type("searchInputField", "\u3000 abc ");
    Input::Send(KeyInput{Key::Enter});
    Advance(0.2);
    // A blank text still counts as a search here and arrives as "", while the player search below
    // reports nothing for one.
    Type("searchInputField", "   ");
    Input::Send(KeyInput{Key::Enter});
    Advance(0.2);
    EXPECT_EQ(searched, (std::vector<std::string>{"abc", ""}));

    Type("searchInputField", "mi");
    // Refusing the emoji must leave the letters already typed: the field still reads "mi".
    Input::SendText("🐱");
    Advance(0.2);
    EXPECT_EQ(Find<Q7InputField>("searchInputField")->GetText(), "mi");
    Tap("sortSelectButton");
    EXPECT_EQ(sorts, 1);
}

TEST_F(FriendBarsTest, ThePlayerSearchTurnsToLettersAndDigitsForAnIDAndIgnoresABlankText)
{
    std::vector<std::string> searched;
    std::vector<int> types;
    const auto bar = Open(layers->AddLayerAsync<UserSearchLayer>(LayerType::Middle, SubLayerType::UserSearchLayer));
    bar->Setup({this, [&](const std::string& text) { searched.push_back(text); }},
               {this, [&](int type) { types.push_back(type); }});
    Tap("mycodeTypeToggles");
    EXPECT_EQ(types, std::vector<int>{2});
    // The 2 is the type the tap has just reported; passing it back with a label changes the
    // placeholder and the field's content type.
    bar->SetupSearchTypeText(2, "ID");
    EXPECT_EQ(TextOf("placeholder"), "IDで検索");
    EXPECT_EQ(Find<Q7InputField>("searchInputField")->GetContentType(), ContentType::Alphanumeric);

    Type("searchInputField", "  ");
    Input::Send(KeyInput{Key::Enter});
    Advance(0.2);
    EXPECT_TRUE(searched.empty());
    Type("searchInputField", " KUMO0003 ");
    Input::Send(KeyInput{Key::Enter});
    Advance(0.2);
    EXPECT_EQ(searched, std::vector<std::string>{"KUMO0003"});
}

TEST_F(FriendBarsTest, TheHeaderChoosesItsFirstTabAtOnceAndTakesNoBackKeyUntilItHasSettled)
{
    std::vector<FriendCategory> chosen;
    int closed = 0;
    const auto header =
        Open(layers->AddLayerAsync<FriendListHeader>(LayerType::Middle, SubLayerType::FriendListHeader));
    header->Setup({this, [&] { ++closed; }}, {this, [&](FriendCategory category) { chosen.push_back(category); }},
                  FriendCategory::Accepting, {});
    // Setup itself reports the starting category: no time is advanced between the call and this
    // check.
    EXPECT_EQ(chosen, std::vector<FriendCategory>{FriendCategory::Accepting});
    layers->OnBack();
    EXPECT_EQ(closed, 0) << "the back key before the header has settled";
    // The tab row is the difference between the whole header and its title.
    EXPECT_GT(header->ContentHeight(), header->TitleHeight());
    Advance(0.5);
    Tap("searchTab");
    EXPECT_EQ(chosen, (std::vector<FriendCategory>{FriendCategory::Accepting, FriendCategory::Search}));
    // The key that did nothing right after Setup closes the header once half a second has passed.
    layers->OnBack();
    EXPECT_EQ(closed, 1);

    // Without tabs the title is the whole header; the row of automatic blocking goes under it, and the list under
    // both.
    header->Setup({this, [&] { ++closed; }}, {});
    // Kept from the bare header for the comparison below: with the blocking row on, TitleHeight
    // exceeds it and AutoBlockHeight equals it.
    const float title = header->TitleHeight();
    EXPECT_EQ(header->ContentHeight(), title);
    header->Setup({this, [&] { ++closed; }}, {}, {}, true);
    EXPECT_GT(header->TitleHeight(), title);
    EXPECT_EQ(header->AutoBlockHeight(), title);
    Advance(0.5);
    Screenshot("auto-block");
}

} // namespace
} // namespace Verant::Pomlet
