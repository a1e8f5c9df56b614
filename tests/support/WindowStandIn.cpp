/*
 * Draws the kept picture of the screen into a ring of textures, as into a window's back buffers,
 * so that a test can compare it with a whole drawing. ShowNextFrame only leaves a request, which
 * Draw answers once in the frame loop's draw phase. Draw tells the renderer how old the content of
 * the buffer in turn is, and reads pictures back only when the whole draw was asked for.
 */
#include "support/WindowStandIn.h"

#include "engine/core/FrameLoop.h"
#include "engine/render/KeptScreen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GlTexture.h"

namespace Engine {

WindowStandIn::WindowStandIn(std::size_t bufferCount, float scale) : scale(scale), shownAs(bufferCount, 0)
{
    for (std::size_t index = 0; index < bufferCount; ++index)
        buffers.push_back(std::make_unique<GlTexture>(Size().x, Size().y, 1));
    // What the kept picture holds was drawn for no buffer of this window.
    RenderSystem::Get().Kept().Forget();
    // After the screen's own drawing, which draws what cameras show into their textures first, as a window's does.
    drawing = FrameLoop::On(Phase::Draw).Connect(this, [this] { Draw(); });
}

WindowStandIn::~WindowStandIn() = default;

Vec2Int WindowStandIn::Size() const
{
    return {RoundToInt(Screen::Width * scale), RoundToInt(Screen::Height * scale)};
}

void WindowStandIn::ShowNextFrame(Look wanted)
{
    isAsked = true;
    look = wanted;
}

void WindowStandIn::Draw()
{
    if (!std::exchange(isAsked, false))
        return;
    const std::size_t next = framesShown % buffers.size();
    // Age 0 stands for a buffer that has shown nothing yet. With two buffers, the third frame
    // returns to the one that showed frame 1: 2 + 1 - 1 gives an age of 2.
    const int age = shownAs[next] == 0 ? 0 : static_cast<int>(framesShown + 1 - shownAs[next]);
    RenderSystem::Get().DrawInto(buffers[next]->Surface(), Size(), age, framesShown);
    shownAs[next] = ++framesShown;
    RenderSystem::Get().ShownAs(framesShown);
    if (look == Look::Shown)
        return;
    shownPicture = buffers[next]->Read();
    shownPicture.MakeOpaque();
    wholePicture = Screen::Capture(scale);
}

std::size_t WindowStandIn::DifferingPixels(const Bitmap& shown, const Bitmap& whole)
{
    if (shown.Width() != whole.Width() || shown.Height() != whole.Height())
        return shown.Pixels().size();
    std::size_t differing = 0;
    for (std::size_t index = 0; index < shown.Pixels().size(); ++index)
        differing += shown.Pixels()[index] != whole.Pixels()[index];
    return differing;
}

} // namespace Engine
