/*
 * Steps a crowd frame by frame, first drawing to a texture to warm up, then timing only the step
 * and the recording of its draws.
 */
#include "support/Crowd.h"

#include "support/Figure.h"

#include "engine/core/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GlTexture.h"

using namespace Engine;

namespace Bench {

namespace {

constexpr double FrameSeconds = 1.0 / 60;
constexpr int WarmFrames = 30;

} // namespace

Reading CrowdFrameShare(FunctionRef<void(int frame)> move)
{
    GlTexture screen(Screen::Width, Screen::Height, 1);
    const auto camera = Node::Create()->Add<Camera>();
    camera->SetSize(6.67f);
    // Counts on through the warm frames, so the first call inside Seconds moves the crowd with
    // frame 31.
    int frame = 0;
    const auto step = [&] {
        move(++frame);
        FrameLoop::Step(FrameSeconds);
    };
    for (int warm = 0; warm < WarmFrames; ++warm) {
        step();
        RenderSystem::Get().DrawScreen(screen.Surface());
    }
    // One pass serves all the calls and is told to forget before each recording.
    RenderPass pass;
    // Seconds per call over 1/60 s: a call of 0.005 s reads as 0.3.
    const Reading share = Seconds(
                              [&] {
                                  step();
                                  pass.Forget();
                                  RenderSystem::Get().Record(*camera, pass);
                              },
                              {.threadTime = true}) /
                          FrameSeconds;
    camera->GetNode().Destroy();
    return share;
}

} // namespace Bench
