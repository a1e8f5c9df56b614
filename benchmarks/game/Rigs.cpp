#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletAssets.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "engine/core/FrameLoop.h"
#include "support/Crowd.h"
#include "support/Figure.h"

using namespace Verant::Pomlet;

namespace {

constexpr int CrowdSize = 40;
constexpr double FrameSeconds = 1.0 / 60;

/// A park's crowd: every species, each in one or two of the sample items, walking about.
std::vector<Ref<Pomlet>> MakeCrowd()
{
    const std::string species[] = {"001-m-000", "002-m-000", "003-m-000", "004-m-000", "005-m-000"};
    const std::vector<std::vector<std::string>> outfits{
        {"2001-1-001-PF"}, {"2001-1-002-PF", "2002-1-001-PF"}, {"2001-1-003-PF"}, {"2002-1-001-PF", "2001-1-001-PF"}};
    PomletCreator::SetManager(Make<BuiltBundleAssets>(), nullptr);
    std::vector<Task<Ref<Pomlet>>> made;
    for (int index = 0; index < CrowdSize; ++index)
        made.push_back(PomletCreator::CreateAsync(species[index % 5], outfits[index % outfits.size()], nullptr));
    std::vector<Ref<Pomlet>> crowd;
    for (const Task<Ref<Pomlet>>& task : made) {
        while (!task.IsDone())
            FrameLoop::Step(FrameSeconds);
        crowd.push_back(task.GetResult());
    }
    for (int index = 0; index < CrowdSize; ++index) {
        crowd[index]->SetPosition(static_cast<float>(index % 8) - 3.5f, static_cast<float>(index / 8) * 2 - 5, 0);
        crowd[index]->SetScale(0.6f);
        if (index % 2 == 1)
            crowd[index]->SetDirection(AvatarDef::Direction::LEFT_DOWN);
        crowd[index]->Animation()->Play(index % 3 == 0 ? PomletAnimationType::Idle : PomletAnimationType::Walk, 0,
                                        true);
    }
    return crowd;
}

} // namespace

// The main thread's share of a 60 Hz frame that animating, skinning and batching a crowd of dressed creatures takes;
// the graphics card's rasterising is not counted.
FIGURE("rigs", 0.25)
{
    const std::vector<Ref<Pomlet>> crowd = MakeCrowd();
    return Bench::CrowdFrameShare([&](int frame) {
        for (int index = 0; index < CrowdSize; ++index)
            crowd[index]->SetPosition(crowd[index]->GetPosition() + Vec3(0.001f * ((index + frame) % 3 - 1), 0, 0));
    });
}
