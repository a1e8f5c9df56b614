/*
 * Checks the two halves of the dress-up filter: the function that turns item ids into the keys on
 * offer, and the dialog that reports the chosen key and the typed text.
 */
#include "support/game/ScreenTest.h"

#include "app/debug/DebugDressupFilter.h"

namespace Verant::Pomlet {

namespace {

using Keys = std::vector<std::string>;

class DebugDressupFilterTest : public ScreenTest {};

} // namespace

TEST_F(DebugDressupFilterTest, TheKeysAreTheSortedPrefixesBetweenTwoEmptyOnes)
{
    const Keys ids{"2001-1-001-PF", "1001-1-023-F", "2001-1-002-PF", "0-0-000-F", "odd"};
    // A key is the id up to its first hyphen, so the two ids beginning with 2001 share one; "odd"
    // has no hyphen and stays whole.
    EXPECT_EQ(DebugFilterKeys(ids), (Keys{"", "0", "1001", "2001", "odd", ""}));
    EXPECT_EQ(DebugFilterKeys(ids, "20"), (Keys{"", "2001", ""}));
    EXPECT_EQ(DebugFilterKeys(ids, "9"), (Keys{"", ""})) << "only the empty keys when nothing begins so";
    EXPECT_EQ(DebugFilterKeys({}), (Keys{"", ""}));
}

TEST_F(DebugDressupFilterTest, AChoiceReportsTheKeyOfTheListShownAndEveryEditTheWholeText)
{
    const auto filter =
        Open(layers->AddLayerAsync<DebugDressupFilter>(LayerType::Front, SubLayerType::DebugDressupFilter));
    std::vector<std::string> chosen;
    std::vector<std::string> typed;
    filter->Setup({"", "1001", "2001", ""}, {this, [&](const std::string& key) { chosen.push_back(key); }},
                  {this, [&](const std::string& text) { typed.push_back(text); }});
    // In the new list "2002" is at index 2, where the old list had "2001", so a choice looked up
    // in the old list would show.
    filter->UpdateDropdown({"", "2001", "2002", ""});
    Tap("dropdown");
    TapText("2002");
    EXPECT_EQ(chosen, Keys{"2002"});
    Type("filter", "20");
    // How many reports the typing causes is left open; the last must hold the full text.
    EXPECT_FALSE(typed.empty());
    EXPECT_EQ(typed.back(), "20");
}

} // namespace Verant::Pomlet
