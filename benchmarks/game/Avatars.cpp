/*
 * Measures the cost of a frame with a crowd of 40 dressed, animated avatars. The asset manifest is
 * loaded from a local build folder and the asset handler set as the avatars' manager, before
 * avatars are created one after another with varied outfits, places, directions and animations.
 * The measured frames then nudge each avatar. Loading is asynchronous, so the setup steps the
 * frame loop until each task is done.
 */
#include "app/assets/AssetHandler.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/net/Url.h"
#include "fashion/fashion.pb.h"
#include "support/Crowd.h"
#include "support/Figure.h"

using namespace Verant::Pomlet;

namespace {

constexpr int CrowdSize = 40;
constexpr double FrameSeconds = 1.0 / 60;

template<typename T>
T Wait(const Task<T>& task)
{
    while (!task.IsDone())
        FrameLoop::Step(FrameSeconds);
    return task.GetResult();
}

/// Faces, defaults and a few of the sample clothes and accessories, mixed.
::fashion::Coordinate Outfit(int index)
{
    ::fashion::Coordinate coordinate;
    auto& wearing = *coordinate.mutable_wearing();
    wearing.mutable_shape()->set_id("0-1-001-F");
    wearing.mutable_eye()->set_id("0-1-002-F");
    wearing.mutable_eyebrow()->set_id("0-1-003-F");
    wearing.mutable_nose()->set_id("0-1-004-F");
    wearing.mutable_mouth()->set_id("0-1-005-F");
    wearing.mutable_cheek()->set_id("0-1-006-F");
    // Shoes alternate, the one-piece replaces the top on every third avatar and the accessory
    // comes with every fourth, so the combination of clothes repeats after 12. The 20 body colours
    // are each used twice in a crowd of 40.
    wearing.mutable_shoes()->set_id(index % 2 ? "1001-1-025-F" : "0-0-004-F");
    if (index % 3 == 0)
        wearing.mutable_onepiece()->set_id("1001-1-020-F");
    else
        wearing.mutable_tops()->set_id(index % 3 == 1 ? "1001-1-023-F" : "1002-1-023-F");
    if (index % 4 == 0)
        wearing.add_accessories()->set_id("1001-1-030-F");
    coordinate.mutable_color()->set_body_index(index % 20);
    return coordinate;
}

} // namespace

// The main thread's share of a 60 Hz frame that animating, skinning and batching a park's crowd of dressed avatars
// takes; the graphics card's rasterising is not counted.
FIGURE("avatars", 0.25)
{
    const auto assets =
        Make<AssetHandler>(FileUrl((Resources::BuildFolder() / "remote").string()), std::vector<std::string>{});
    Wait(assets->LoadManifestAsync());
    ZizIviriza::SetManager(*assets);
    std::vector<Ref<Diz>> crowd;
    for (int index = 0; index < CrowdSize; ++index) {
        const Ref<Diz> avatar = Wait(ZizIviriza::CreateAsync(Outfit(index), {}, nullptr));
        avatar->SetScale(0.3f);
        // Rows of eight, from (-3.5, -6) for the first avatar to (3.5, 4.4) for the last: 39 is
        // column 7 of row 4, as the row comes from an integer division.
        avatar->SetPosition(static_cast<float>(index % 8) - 3.5f, static_cast<float>(index / 8) * 2.6f - 6, 0);
        avatar->SetDirection(index % 2 ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN);
        if (index % 3 == 0)
            avatar->Animation()->Play(Diz::AnimationTypeExtend::Idle1, 0, true);
        else
            avatar->Animation()->Play("walk", 0, true);
        crowd.push_back(avatar);
    }
    return Bench::CrowdFrameShare([&](int frame) {
        // An avatar's steps are -0.001, 0 and 0.001 in turn, which cancel out over three
        // consecutive frames: the crowd keeps moving but does not drift from its places.
        for (int index = 0; index < CrowdSize; ++index)
            crowd[index]->SetPosition(crowd[index]->GetPosition() + Vec3(0.001f * ((index + frame) % 3 - 1), 0, 0));
    });
}
