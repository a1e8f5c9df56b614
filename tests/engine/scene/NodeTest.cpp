/*
 * Checks what the scene tree keeps in step as nodes come, move and go: the lists of children,
 * sibling indices, notices to components and the versions that tell of changes below a node. Two
 * small components report from inside the callbacks, one on teardown and one on changed children.
 * `Destroy` leaves the removal to the next `Step`, whereas `DestroyImmediately` does it within the
 * call, and the tests depend on which was used. Versions and the count of moves are compared
 * before and after, never with fixed numbers.
 */
#include "support/EngineTest.h"

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <functional>

using namespace Engine;
using testing::ElementsAre;

namespace {

/// Writes down whom its node belongs to as it tears down. On "b" it also adds a newcomer.
struct Witness : Component {
    // Runs while the node still has its name and its parent, and the strings record just that. The
    // newcomer is tied to "b" because it is a witness too: if every teardown added one, there
    // would be no end to them.
    void OnDestroy() override
    {
        Node& node = GetNode();
        seen->push_back(
            fmt::format("{} in {}", node.Name(), node.ParentPointer() ? node.ParentPointer()->Name() : "nothing"));
        if (node.Name() == "b")
            Node::Create("late", Ref(node.ParentPointer()))->Add<Witness>()->seen = seen;
    }

    // Borrowed from the test and used without a check, so it has to be set right after the
    // component is added and must outlive the node.
    std::vector<std::string>* seen = nullptr;
};

/// Counts the notices that its node's children changed.
struct ChildrenWatcher : Component {
    void OnChildrenChanged() override { ++notices; }

    int notices = 0;
};

std::vector<std::string> NamesOf(const std::vector<Ref<Node>>& nodes)
{
    std::vector<std::string> names;
    names.reserve(nodes.size());
    for (const auto& node : nodes)
        names.push_back(node->Name());
    return names;
}

using Nodes = EngineTest;

TEST_F(Nodes, ATornDownNodesChildrenAllGoWithItAndLeaveItsList)
{
    std::vector<std::string> seen;
    const auto parent = Node::Create("parent");
    for (const char* name : {"a", "b", "c"})
        Node::Create(name, parent)->Add<Witness>()->seen = &seen;

    // Takes a, b and c with it at once. The node that "b" adds meanwhile comes too late for that
    // pass and stays in the list until the next step, so the parent is looked at before and after
    // it. The local reference keeps the parent readable throughout.
    parent->DestroyImmediately();
    ASSERT_EQ(parent->ChildCount(), 1);
    EXPECT_EQ(parent->Children()[0].Get()->Name(), "late");
    Step();

    EXPECT_THAT(seen, ElementsAre("a in parent", "b in parent", "c in parent", "late in parent"));
    EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(Nodes, SiblingsTornDownOneByOneUnderALivingParentLeaveItsListInOnePass)
{
    constexpr int Count = 3000;
    const auto parent = Node::Create("parent");
    const auto watcher = parent->Add<ChildrenWatcher>();
    std::vector<std::string> kept;
    for (int index = 0; index < Count; ++index) {
        const auto child = Node::Create(std::to_string(index), parent);
        // Keeps every hundredth node, 0 to 2900, which is 30, and marks the other 2970 for the
        // next step.
        if (index % 100 == 0)
            kept.push_back(child->Name());
        else
            child->Destroy();
    }
    // Set back so that only notices from the removal count, not those from building the tree.
    watcher->notices = 0;
    // A running total over all nodes, so only the difference says anything about this step.
    const std::uint64_t movesBefore = Node::ChildMoveCount();

    Step();
    // Taking each out of the list in turn would move about Count * Count / 2 of them.
    EXPECT_LE(Node::ChildMoveCount() - movesBefore, static_cast<std::uint64_t>(Count));
    EXPECT_EQ(NamesOf(parent->Children()), kept);
    // One pass over the list still owes the parent a notice for each child that went: 3000 - 30 =
    // 2970.
    EXPECT_EQ(watcher->notices, Count - static_cast<int>(kept.size()));

    // One that goes at once is gone at once, and the others keep their places.
    const Ref<Node> second = parent->Child(1);
    second->DestroyImmediately();
    // Keeps the expected names in step: "100" goes, and `kept[1]` is now "200". That is the name
    // which must come first once "0" has moved to the end.
    kept.erase(kept.begin() + 1);
    EXPECT_EQ(NamesOf(parent->Children()), kept);
    EXPECT_EQ(parent->Child(1)->SiblingIndex(), 1);
    parent->Child(0)->SetAsLastSibling();
    EXPECT_EQ(parent->Child(0)->Name(), kept[1]);
    EXPECT_EQ(parent->Children().back()->SiblingIndex(), parent->ChildCount() - 1);
}

TEST_F(Nodes, AChangeOfTheHierarchyCountsForTheNodesAboveItAndNoOthers)
{
    struct Case {
        const char* change;
        std::function<void(Node& left, Node& right)> make;
        // Whether the right branch changes as well. The root and the left one change in every
        // case.
        bool movesRight;
    };
    const Case cases[] = {
        {"a child added", [](Node& left, Node&) { Node::Create("new", Ref(&left)); }, false},
        {"hidden", [](Node& left, Node&) { left.Child(0)->SetActive(false); }, false},
        {"moved among its siblings", [](Node& left, Node&) { left.Child(0)->SetAsLastSibling(); }, false},
        {"moved across", [](Node& left, Node& right) { left.Child(1)->SetParent(Ref(&right)); }, true},
        {"taken out", [](Node& left, Node&) { left.Child(1)->SetParent(nullptr); }, false},
        {"destroyed", [](Node& left, Node&) { left.Child(0)->Destroy(); }, false},
        {"a component added", [](Node& left, Node&) { left.Child(0)->Add<ChildrenWatcher>(); }, false},
        {"a component switched off",
         [](Node& left, Node&) { left.Child(1)->Get<ChildrenWatcher>()->SetEnabled(false); }, false},
        {"a component removed",
         [this](Node& left, Node&) {
             // The removal takes effect in the step, so the case has to run one before the
             // versions are compared. The case that destroys a node runs none: there the mark
             // alone must already count.
             left.Child(1)->Get<ChildrenWatcher>()->Destroy();
             Step();
         },
         false},
    };
    for (const auto& [change, make, movesRight] : cases) {
        // Each case gets a new tree, so no change carries over into the next. Node "b" has a
        // watcher because the cases about a component look for it on the second child.
        const auto root = Node::Create("root");
        const auto left = Node::Create("left", root);
        const auto right = Node::Create("right", root);
        Node::Create("a", left);
        Node::Create("b", left)->Add<ChildrenWatcher>();
        Node::Create("c", right);
        const std::uint64_t rootBefore = root->HierarchyVersionBelow();
        const std::uint64_t leftBefore = left->HierarchyVersionBelow();
        const std::uint64_t rightBefore = right->HierarchyVersionBelow();
        const std::uint64_t unrelatedBefore = right->Child(0)->HierarchyVersionBelow();

        make(*left, *right);
        EXPECT_NE(root->HierarchyVersionBelow(), rootBefore) << change;
        EXPECT_NE(left->HierarchyVersionBelow(), leftBefore) << change;
        EXPECT_EQ(right->HierarchyVersionBelow() != rightBefore, movesRight) << change;
        // Still node "c" after "b" has moved across, as a newcomer goes to the end of the list. A
        // change beside or above a node must leave its own version alone.
        EXPECT_EQ(right->Child(0)->HierarchyVersionBelow(), unrelatedBefore) << change;
        root->DestroyImmediately();
    }
}

} // namespace
