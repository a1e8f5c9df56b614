#include "support/EngineTest.h"

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

/// Writes down whom its node belongs to as it tears down. On "b" it also adds a newcomer.
struct Witness : Component {
    void OnDestroy() override
    {
        Node& node = GetNode();
        seen->push_back(
            fmt::format("{} in {}", node.Name(), node.ParentPointer() ? node.ParentPointer()->Name() : "nothing"));
        if (node.Name() == "b")
            Node::Create("late", Ref(node.ParentPointer()))->Add<Witness>()->seen = seen;
    }

    std::vector<std::string>* seen = nullptr;
};

using Nodes = EngineTest;

TEST_F(Nodes, ATornDownNodesChildrenAllGoWithItAndLeaveItsList)
{
    std::vector<std::string> seen;
    const auto parent = Node::Create("parent");
    for (const char* name : {"a", "b", "c"})
        Node::Create(name, parent)->Add<Witness>()->seen = &seen;

    parent->DestroyImmediately();
    ASSERT_EQ(parent->ChildCount(), 1);
    EXPECT_EQ(parent->Children()[0].Get()->Name(), "late");
    Step();

    EXPECT_THAT(seen, ElementsAre("a in parent", "b in parent", "c in parent", "late in parent"));
    EXPECT_EQ(parent->ChildCount(), 0);
}

} // namespace
