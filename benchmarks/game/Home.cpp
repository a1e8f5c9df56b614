/*
 * Builds a decorated home island with three creatures and takes two figures from it: the processor
 * time of a frame and the number of draw calls. Each figure makes its own island, whose
 * constructor runs frames until the layout and the creatures are loaded, then draws warm-up frames
 * into a texture before it measures. Frame numbers passed to the island rise by one per step,
 * which keeps the creatures moving on the spot.
 */
#include "app/field/PotCameraHandler.h"
#include "app/field/PotItemWaiter.h"
#include "app/field/PotLayouter.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletAssets.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "engine/assets/FolderSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/gl/GlTexture.h"
#include "support/Figure.h"

#include "island/coordination.pb.h"

using namespace Verant::Pomlet;

namespace {

constexpr double FrameSeconds = 1.0 / 60;
constexpr int WarmFrames = 30;

// Blocks by running whole frames of a sixtieth of a second, so whatever else the frame loop drives
// moves on while the task loads.
template<typename T>
T Wait(const Task<T>& task)
{
    while (!task.IsDone())
        FrameLoop::Step(FrameSeconds);
    return task.GetResult();
}

PotLayouter::Entry Entry(std::string position, std::string itemId)
{
    PotLayouter::Entry entry;
    entry.set_position(std::move(position));
    entry.set_item_id(std::move(itemId));
    return entry;
}

/// The new player's meadow island, its tree decorated, seen as the home island opens, with three creatures on it.
struct HomeIsland {
    HomeIsland()
    {
        SortingLayer::Define({"Default", "Pot", "PotUI"});
        const auto camera = cameraNode->Add<Camera>();
        camera->SetMain(true);
        camera->SetPlanes(-1, 11);
        camera->SetBackgroundColor(Color::White());
        cameraHandler = Make<PotCameraHandler>(camera, PotCameraHandler::Mode::Home);
        const auto folder = Resources::ContentFolder() / "remote/pot/items";
        // One waiter over two content folders serves as both waiters of the layouter. The tree's
        // id begins with 3000-1 and the other entries' with 3001-1; an item of another family
        // would need its folder added here.
        const Ref<PotItemWaiter> waiter =
            Make<SourcePotItemWaiter>(Make<FolderSource>(std::vector{folder / "3000-1", folder / "3001-1"}));
        layouter = Make<PotLayouter>(
            PotLayouter::Setting{.viewModeOrthographicSize = cameraHandler->ViewModeOrthographicSize(),
                                 .layoutMode = false,
                                 .parent = island,
                                 .frameParent = cameraNode},
            waiter, waiter);
        Wait(layouter->CreateSelfAsync(
            {Entry("SKY", "3001-1-100-P"), Entry("BASE", "3001-1-101-P"), Entry("GROUND", "3001-1-011-P"),
             Entry("RUG", "3001-1-010-P"), Entry("FENCE", "3001-1-020-P"), Entry("TREE", "3000-1-001-P"),
             Entry("ORNAMENT", "3001-1-001-P"), Entry("ORNAMENT", "3001-1-003-P"), Entry("ORNAMENT", "3001-1-004-P"),
             Entry("ISLAND_BACK_L", "3001-1-102-P"), Entry("ISLAND_BACK_R", "3001-1-103-P"),
             Entry("ISLAND_FRONT_L", "3001-1-104-P"), Entry("ISLAND_FRONT_R", "3001-1-105-P")}));
        cameraHandler->SetViewMode(1.6f);

        PomletCreator::SetManager(Make<BuiltBundleAssets>(), nullptr);
        const std::string species[] = {"001-m-000", "002-m-000", "004-m-000"};
        for (int index = 0; index < 3; ++index) {
            const Ref<Pomlet> pomlet = Wait(PomletCreator::CreateAsync(species[index], {"2001-1-001-PF"}, island));
            // Places the creatures side by side at x = -2.5, 0 and 2.5; the middle one walks while
            // its neighbours idle, so both animations are part of the load.
            pomlet->SetPosition(static_cast<float>(index) * 2.5f - 2.5f, -3, 0);
            pomlet->Animation()->Play(index == 1 ? PomletAnimationType::Walk : PomletAnimationType::Idle, 0, true);
            creatures.push_back(pomlet);
        }
    }

    void Step(int frame)
    {
        // Nudges each creature by -0.001, 0 or 0.001. In frame 1 the first rests, the second moves
        // right and the third left; over three consecutive frames each creature's shifts cancel
        // out, so positions keep changing without anyone drifting away.
        for (std::size_t index = 0; index < creatures.size(); ++index)
            creatures[index]->SetPosition(creatures[index]->GetPosition() +
                                          Vec3(0.001f * static_cast<float>((index + frame) % 3) - 0.001f, 0, 0));
        FrameLoop::Step(FrameSeconds);
    }

    // Both nodes are created before the constructor's body runs, which hangs the camera, the
    // layout and the creatures on them.
    Ref<Node> cameraNode = Node::Create("PotCamera");
    Ref<Node> island = Node::Create("IslandHolder");
    Ref<PotCameraHandler> cameraHandler;
    Ref<PotLayouter> layouter;
    std::vector<Ref<Pomlet>> creatures;
};

} // namespace

// The main thread's share of a 60 Hz frame of the home island with three creatures: stepping the frame loop and
// recording what the island camera sees, without the graphics card's rasterising.
FIGURE("home-frame", 0.1)
{
    HomeIsland home;
    GlTexture screen(Screen::Width, Screen::Height, 1);
    // Shared by the warm-up and the timed steps, so the timed ones carry on at 31 and the
    // creatures' pattern is not broken.
    int frame = 0;
    for (int warm = 0; warm < WarmFrames; ++warm) {
        home.Step(++frame);
        RenderSystem::Get().DrawScreen(screen.Surface());
    }
    RenderPass pass;
    // Seconds per round divided by the length of a frame gives the share: one millisecond would
    // read as 0.06. The pass is reused, so it is emptied before each recording.
    return Bench::Seconds([&] {
               home.Step(++frame);
               pass.Forget();
               RenderSystem::Get().Record(*home.cameraHandler->TargetCamera(), pass);
           }) /
           FrameSeconds;
}

// The draw calls of one frame of the home island with three creatures.
FIGURE("home-draws", 40)
{
    HomeIsland home;
    GlTexture screen(Screen::Width, Screen::Height, 1);
    for (int frame = 1; frame <= WarmFrames; ++frame) {
        home.Step(frame);
        RenderSystem::Get().DrawScreen(screen.Surface());
    }
    // Read after the thirtieth frame has been drawn. It is a count and not a time, so the speed of
    // the machine does not enter into it.
    return static_cast<double>(RenderSystem::Get().ScreenCallCount());
}
