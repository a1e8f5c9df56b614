/*
 * Follows the tree filter of the friend list from a server reply to the confirmed setting.
 * TreeFilterOffer turns the reply into distinct trees and the friends' islands; the popup shows
 * the chosen trees as chips, and its panel lists the offered trees as rows with check boxes. The
 * fixture opens the popup on its filter side, and its helpers read chips and rows back by node
 * name. Confirming the panel updates the chips, and the popup's own confirm button fills the
 * fixture's confirmed fields.
 */
#include "support/game/ScreenTest.h"

#include "app/friend/FriendSortSelectPopupLayer.h"
#include "app/friend/FriendTreeListLayer.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "enum/friend_enum.pb.h"
#include "friend/friend.pb.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

using namespace ::friend_enum;

/// A friend whose island has the tree, planted at the time.
void AddFriend(::friend_::ListReply& reply, const std::string& mycode, const std::string& tree, std::int64_t planted)
{
    auto& info = *reply.add_friend_infos();
    info.mutable_user_info()->set_mycode(mycode);
    info.mutable_user_info()->set_tree_item_id(tree);
    info.mutable_user_info()->mutable_hom()->set_thumb_url("http://127.0.0.1:1/" + mycode + ".png");
    info.set_tree_released_at(planted);
}

std::vector<std::string> Ids(const std::vector<TreeItemInfos>& trees)
{
    std::vector<std::string> ids;
    ids.reserve(trees.size());
    for (const TreeItemInfos& tree : trees)
        ids.push_back(tree.id);
    return ids;
}

TEST(TreeFilterOffer, EachTreeComesOnceTheLatestPlantedFirstAndFriendsWithoutATreeAreLeftOut)
{
    ::friend_::ListReply reply;
    AddFriend(reply, "A", "tree-5", 5);
    AddFriend(reply, "B", "tree-9", 9);
    AddFriend(reply, "C", "", 12);
    AddFriend(reply, "D", "tree-7", 7);
    AddFriend(reply, "E", "tree-9", 1);
    const auto offer = TreeFilterOffer::From(reply, [](const std::string& id) { return "name of " + id; });
    EXPECT_EQ(Ids(offer.trees), (std::vector<std::string>{"tree-9", "tree-7", "tree-5"}));
    EXPECT_EQ(offer.trees[0].treeName, "name of tree-9");
    // The first friend seen with a tree dates it.
    EXPECT_EQ(offer.trees[0].releaseAt, 9);
    // Five friends less C, who has no tree, leave four. Islands aren't merged by tree, so B and E
    // both stay, in the order of the reply.
    ASSERT_EQ(offer.homs.size(), 4U);
    EXPECT_EQ(offer.homs[0].treeId, "tree-5");
    EXPECT_EQ(offer.homs[3].treeId, "tree-9");
}

class FriendTreeFilterTest : public ScreenTest {
protected:
    // The reply may be null. The callbacks write into the fixture, so a test reads the outcome
    // from confirmed, confirmedTrees and toasts; toasts counts the refusals at the limit.
    Ref<FriendSortSelectPopupLayer> OpenPopup(const ::friend_::ListReply* reply, std::vector<std::string> chosen)
    {
        const auto popup = Open(layers->AddLayerAsync<FriendSortSelectPopupLayer>(
            LayerType::Middle, SubLayerType::FriendSortSelectPopupLayer));
        popup->Setup({this,
                      [this](Ref<FriendSortSetting> setting, std::vector<std::string> trees) {
                          confirmed = setting;
                          confirmedTrees = std::move(trees);
                      }},
                     nullptr, FriendSortSetting(NAME_ASC, std::nullopt), reply, nullptr, std::move(chosen),
                     {this, [this] { ++toasts; }});
        Advance(0.5);
        Tap("filterToggle");
        return popup;
    }

    /// The chosen trees' chips, in their order, without the plus.
    std::vector<std::string> Chips()
    {
        std::vector<std::string> ids;
        // A chip with an empty item id is the plus. The check for destroyed nodes keeps a chip
        // that was just removed from being counted.
        for (const Ref<Node>& child : Find("treeContent")->Children())
            if (const auto chip = child->Get<TreeItem>(); chip && !chip->ItemId().empty() && !child->IsDestroyed())
                ids.push_back(chip->ItemId());
        return ids;
    }

    bool HasPlus()
    {
        for (const Ref<Node>& child : Find("treeContent")->Children())
            if (const auto chip = child->Get<TreeItem>(); chip && chip->ItemId().empty() && !child->IsDestroyed())
                return true;
        return false;
    }

    const std::vector<TreeListScrollLayout::FilteredCheckBox>& Rows()
    {
        return Find<TreeListScrollLayout>("treeListScrollLayout")->GetFilteredCheckBoxList();
    }

    // The check box sits two levels below the row's root, and the button and the counter are
    // searched from that root. Changing the nesting in the layout breaks this climb.
    Ref<Node> RowNode(std::size_t row) { return Rows()[row].checkBox->GetNode().Parent()->Parent(); }

    void TapRow(std::size_t row) { Tap(*RowNode(row)->FindDescendant("button")); }

    /// The count beside a row's avatars; empty when it has none.
    std::string CounterOf(std::size_t row)
    {
        const Ref<Node> item = RowNode(row);
        const Ref<Node> counter = item->FindDescendant("friendCounter");
        return counter->IsActiveInHierarchy() ? counter->FindDescendant("friendCounterText")->Get<Text>()->GetText()
                                              : std::string();
    }

    // Stays null until the popup itself is confirmed, which the tests assert before reading it.
    Ref<FriendSortSetting> confirmed;
    std::vector<std::string> confirmedTrees;
    int toasts = 0;
};

TEST_F(FriendTreeFilterTest, ThePanelChoosesUpToTenTreesAndHandsThemBackInItsOwnOrder)
{
    ::friend_::ListReply reply;
    // Tree n is planted at time n and the rows run from the newest, so row r holds tree-(11 - r):
    // row 0 is tree-11, row 8 is tree-3 and row 9 is tree-2.
    for (int tree = 0; tree < 12; ++tree)
        AddFriend(reply, "F" + std::to_string(tree), "tree-" + std::to_string(tree), tree);
    // One tree that eleven friends planted, and one of ten.
    for (int friendNo = 0; friendNo < 10; ++friendNo)
        AddFriend(reply, "G" + std::to_string(friendNo), "tree-11", 0);
    // Nine more beside F10 make ten. Their time of 0 leaves the order alone, because the tree
    // already has its date from F10.
    for (int friendNo = 0; friendNo < 9; ++friendNo)
        AddFriend(reply, "H" + std::to_string(friendNo), "tree-10", 0);
    // A tree that none of the friends has keeps its chip, but has no row.
    OpenPopup(&reply, {"tree-3", "gone"});
    EXPECT_EQ(Chips(), (std::vector<std::string>{"tree-3", "gone"}));
    EXPECT_TRUE(HasPlus());
    ASSERT_EQ(Rows().size(), 12U);
    EXPECT_EQ(Rows()[0].id, "tree-11");
    EXPECT_TRUE(Rows()[8].checkBox->IsOn()) << Rows()[8].id;
    // F11 and the ten G friends make eleven, one more than shows without a count.
    EXPECT_EQ(CounterOf(0), "•••11");
    EXPECT_EQ(CounterOf(1), "") << "ten friends show without a count";

    Tap("plusButton");
    Advance(0.5);
    Screenshot("tree-panel");
    // The chosen ones count, also the one that nobody has: eight more make ten, and the next asks to take one off.
    for (std::size_t row = 0; row < 8; ++row)
        TapRow(row);
    EXPECT_EQ(toasts, 0);
    TapRow(9);
    EXPECT_EQ(toasts, 1);
    EXPECT_FALSE(Rows()[9].checkBox->IsOn());
    // Unticking tree-11 brings the count from ten to nine, which makes room for tree-2.
    TapRow(0);
    TapRow(9);
    EXPECT_TRUE(Rows()[9].checkBox->IsOn());
    Tap("friendTreeListLayer/confirmButton");
    Advance(0.5);
    // Rows 1 to 9 are ticked, which gives nine ids; the tenth place was held by the tree without a
    // row, and confirming drops it.
    EXPECT_EQ(Chips(), (std::vector<std::string>{"tree-10", "tree-9", "tree-8", "tree-7", "tree-6", "tree-5", "tree-4",
                                                 "tree-3", "tree-2"}))
        << "in the panel's order, and without the tree that nobody has";
    EXPECT_TRUE(HasPlus());

    Tap("plusButton");
    Advance(0.5);
    // Row 11 is tree-0, the tenth choice. At ten the plus goes away, as no further tree could be
    // added.
    TapRow(11);
    Tap("friendTreeListLayer/confirmButton");
    Advance(0.5);
    EXPECT_EQ(Chips().size(), 10U);
    EXPECT_FALSE(HasPlus());
    Screenshot("ten-trees");

    // Taking a chip off brings the plus back, behind the last chip; the boxes follow.
    Tap(*Find("treeContent")->Children()[0]->FindDescendant("deleteButton"));
    Advance(0.2);
    EXPECT_TRUE(HasPlus());
    EXPECT_EQ(Chips().front(), "tree-9");
    // The removed chip was tree-10, which is row 1.
    EXPECT_FALSE(Rows()[1].checkBox->IsOn());

    // Ticking and going back undoes the ticks.
    Tap("plusButton");
    Advance(0.5);
    TapRow(0);
    Tap("friendTreeListLayer/backButton");
    Advance(0.5);
    EXPECT_FALSE(Rows()[0].checkBox->IsOn());
    // Back restores the nine that the chips still show, not the state before the panel was first
    // opened.
    EXPECT_EQ(Find<TreeListScrollLayout>("treeListScrollLayout")->GetTreeSelectedCount(), 9);

    Tap("FriendSortSelectPopupLayer/confirmButton");
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->OrderType(), NAME_ASC);
    // The popup was opened without filters; having trees chosen is what puts TREE into the
    // setting.
    EXPECT_EQ(confirmed->FilterSetting(), (FriendSortSetting::Filters{{TREE}}));
    EXPECT_EQ(confirmedTrees.size(), 9U);
}

TEST_F(FriendTreeFilterTest, WithoutAListNoTreeIsOfferedAndTheStoredOnesStillGoBack)
{
    OpenPopup(nullptr, {"tree-1"});
    // Without a reply even the stored tree gets no chip, yet it must survive: confirming returns
    // its id and the TREE filter, so the player's choice isn't lost.
    EXPECT_TRUE(Chips().empty());
    Tap("FriendSortSelectPopupLayer/confirmButton");
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->FilterSetting(), (FriendSortSetting::Filters{{TREE}}));
    EXPECT_EQ(confirmedTrees, std::vector<std::string>{"tree-1"});
}

} // namespace
} // namespace Verant::Pomlet
