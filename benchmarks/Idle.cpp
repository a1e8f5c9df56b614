/*
 * Measures what a user interface costs while nothing on it changes. Both figures build the same
 * still screen and step whole frames of it: one counts the heap allocations per frame, the other
 * compares the time of a frame with and without thousands of inactive nodes in the grid. The count
 * comes from the replaced global `operator new`, which adds to a counter that the first figure
 * reads before and after its frames.
 */
#include "support/Figure.h"

#include "engine/core/FrameLoop.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/FlowLayout.h"

#include <cstdlib>
#include <utility>

using namespace Engine;

namespace {

constexpr int CellCount = 150;
constexpr int Columns = 10;
constexpr int HiddenNodeCount = 10'000;

// One counter per thread: a figure sees only the allocations of the thread it runs on, and
// counting needs no lock.
thread_local std::size_t allocationCount = 0;

/// A scrolling grid of buttons, each with an image and a label, all in view.
class StillScreen {
public:
    StillScreen()
    {
        const Ref<Node> scroll = Node::Create("scroll", canvas->GetNode())->Add<ScrollView>()->GetNode();
        grid = Node::Create("grid", scroll);
        grid->Add<FlowLayout>(LayoutKind::Grid)->SetColumns(Columns);
        const Ref<Sprite> sprite = Sprite::FromBitmap(Bitmap(32, 32, Rgba8::White()));
        for (int index = 0; index < CellCount; ++index) {
            const Ref<Node> cell = Node::Create("cell", grid);
            cell->Add<Button>();
            cell->Add<FlowLayout>();
            cell->Add<Panel>()->SetRadius(12);
            Node::Create("image", cell)->Add<Image>()->SetSprite(sprite);
            Node::Create("label", cell)->Add<Text>()->SetText(std::to_string(index));
        }
        Settle();
    }

    /// All that the engine does in a frame, up to handing the triangles to the driver.
    void Frame()
    {
        FrameLoop::Step(1.0 / 60);
        list.Begin(Matrix(1), Screen::Size());
        canvas->Draw(list);
    }

    /// Lets what follows from a change die down.
    void Settle()
    {
        for (int frame = 0; frame < 3; ++frame)
            Frame();
    }

    /// Adds inactive images among the cells.
    std::vector<Ref<Node>> AddHiddenNodes()
    {
        const Ref<Node> original = Node::Create("hidden", grid);
        // Switched off before it is copied, so that the copies are made from a node that is
        // already inactive.
        original->SetActive(false);
        original->Add<Image>();
        std::vector<Ref<Node>> nodes{original};
        // The original is the first of the nodes, so this makes 9,999 copies for a count of
        // 10,000.
        while (nodes.size() < HiddenNodeCount)
            nodes.push_back(Instantiate(original, grid));
        return nodes;
    }

private:
    Ref<Canvas> canvas = Canvas::Create("canvas");
    Ref<Node> grid;
    DrawList list;
};

} // namespace

// Replaces the allocator of the whole program. The standard library's plain `new[]` calls this
// one, so arrays are counted too; the overloads for over-aligned types are not replaced and go
// uncounted.
void* operator new(std::size_t size)
{
    ++allocationCount;
    // `malloc(0)` may return null, which would be taken here for a lack of memory, so at least one
    // byte is asked for.
    if (void* memory = std::malloc(std::max<std::size_t>(size, 1)))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

FIGURE("idle-frame", 0)
{
    constexpr int Frames = 100;
    StillScreen screen;
    // Read once the constructor has settled the screen, so that building it is not counted. The
    // division below is in floating point: a single allocation in the 100 frames still shows, as
    // 0.01.
    const std::size_t before = allocationCount;
    for (int frame = 0; frame < Frames; ++frame)
        screen.Frame();
    return static_cast<double>(allocationCount - before) / Frames;
}

FIGURE("idle-nodes", 1.1)
{
    // The two states alternate, so that a busy machine slows both alike.
    constexpr int Rounds = 7;
    StillScreen screen;
    const auto frameSeconds = [&] {
        // The nodes were added or destroyed just before, and the frames that follow from that must
        // not be timed.
        screen.Settle();
        return Bench::Seconds([&] { screen.Frame(); }).value;
    };
    std::vector<Ref<Node>> hidden;
    return Bench::InTurns(
        Rounds,
        [&] {
            hidden = screen.AddHiddenNodes();
            const double with = frameSeconds();
            // `exchange` leaves `hidden` empty and hands the loop a temporary vector, whose
            // references go when the loop ends, before the round without the nodes is timed.
            for (const Ref<Node>& node : std::exchange(hidden, {}))
                node->Destroy();
            return with;
        },
        frameSeconds);
}
