#include "engine/device/Window.h"

#include "engine/core/Error.h"
#include "engine/core/Memory.h"
#include "engine/render/Screen.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <malloc.h>
#include <string_view>
#include <utility>

namespace Engine {

namespace {

/// The share of the display's height that a window of no stated size takes.
constexpr float DisplayShare = 0.9f;
constexpr int SmallestShrink = 4;
/// How long a frame waits for the one before it, in nanoseconds: far more than a frame takes.
constexpr std::uint64_t LongestFrameWait = 1'000'000'000;

/// Whether the current context draws on the processors, as Mesa's software renderers do.
bool DrawsInSoftware()
{
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = renderer ? renderer : "";
    return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos;
}

/// Never freed: textures may be released until the very end, and the context goes with the process.
Window* current = nullptr;

Vec2Int InitialSize(const WindowOptions& options)
{
    if (options.width > 0 && options.height > 0)
        return {options.width, options.height};
    SDL_Rect display{0, 0, Screen::Width, Screen::Height};
    SDL_GetDisplayUsableBounds(0, &display);
    return glm::round(Screen::Size() * std::min(1.0f, DisplayShare * display.h / Screen::Height));
}

/// libepoxy looks each GL function up on its first call, and first asks whether the context is a GLX one. It asks only
/// a GLX library that is open already, and where none is, it searches the disk for one again at every lookup: hundreds
/// of times during the start. With the system's GL library open it asks that one, which has no current context, and so
/// goes on to EGL as before. It stays open for the life of the process.
void OpenGlLibrary()
{
    static void* const library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    static_cast<void>(library);
}

void ChooseContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

} // namespace

Window::Keeping Window::AskWhatSwapsKeep()
{
    // A context made through EGL has loaded it; loading it only to ask would slow the start for nothing.
    void* const library = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return Keeping::Nothing;
    dlclose(library);
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE)
        return Keeping::Nothing;
    // Only a pbuffer has a texture format to tell, and swapping a pbuffer leaves its single buffer as it is.
    constexpr EGLint Untold = -1;
    EGLint textureFormat = Untold;
    if (eglQuerySurface(display, surface, EGL_TEXTURE_FORMAT, &textureFormat) && textureFormat != Untold)
        return Keeping::LastFrame;
    if (epoxy_has_egl_extension(display, "EGL_EXT_buffer_age"))
        return Keeping::Aged;
    if (eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED))
        return Keeping::LastFrame;
    return Keeping::Nothing;
}

void Window::Open(const WindowOptions& options)
{
    if (current)
        throw Error("The window must be opened once, before anything is drawn.");
    current = new Window(options, Visibility::Shown);
}

Window* Window::Shown()
{
    return current && current->visibility == Visibility::Shown ? current : nullptr;
}

void Window::RequireGraphics()
{
    if (!current)
        current = new Window({.title = {}, .width = 1, .height = 1}, Visibility::Hidden);
}

std::string Window::Title()
{
    return current ? SDL_GetWindowTitle(current->handle) : std::string();
}

void Window::SetTitle(const std::string& title)
{
    if (current)
        SDL_SetWindowTitle(current->handle, title.c_str());
}

Window::Window(const WindowOptions& options, Visibility visibility) : visibility(visibility)
{
    const bool isHidden = visibility == Visibility::Hidden;
    if (isHidden) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw Error("There is no display to open a window on: {0}", SDL_GetError());
    // Left to itself the library falls back on a window that nobody can see.
    if (!isHidden && !SDL_GetHint(SDL_HINT_VIDEODRIVER) && SDL_GetCurrentVideoDriver() == std::string_view("offscreen"))
        throw Error("There is no display to open a window on.");

    OpenGlLibrary();
    ChooseContext();
    const Vec2Int size = InitialSize(options);
    const Uint32 flags = isHidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    handle = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                              SDL_WINDOW_OPENGL | flags);
    context = handle ? SDL_GL_CreateContext(handle) : nullptr;
    if (!context)
        throw Error("OpenGL ES 3 is not available: {0}", SDL_GetError());
    if (!isHidden) {
        SDL_SetWindowMinimumSize(handle, Screen::Width / SmallestShrink, Screen::Height / SmallestShrink);
        SDL_GL_SetSwapInterval(1);
    }
    keeping = AskWhatSwapsKeep();
    if (DrawsInSoftware())
        framesQueued = 0;
    StopTextInput();
}

void Window::Compile(FunctionRef<void()> work)
{
    Window* const window = current;
    if (!window || !window->MakeCompilingCurrent())
        return work();
    // The window's context is current again on every way out, once what was made is there for it too.
    struct Restore {
        Window& window;
        ~Restore()
        {
            glFinish();
            SDL_GL_MakeCurrent(window.handle, window.context);
        }
    } const restore{*window};
    work();
}

bool Window::MakeCompilingCurrent()
{
    if (!compilingContext) {
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
        compilingContext = SDL_GL_CreateContext(handle);
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
        if (!compilingContext) {
            SDL_GL_MakeCurrent(handle, context);
            return false;
        }
    } else if (SDL_GL_MakeCurrent(handle, compilingContext) != 0) {
        SDL_GL_MakeCurrent(handle, context);
        return false;
    }
    compiledSinceLastFrame = true;
    return true;
}

void Window::LetCompilingGo()
{
    if (!current || !current->compilingContext || std::exchange(current->compiledSinceLastFrame, false))
        return;
    SDL_GL_DeleteContext(std::exchange(current->compilingContext, nullptr));
    // Its compiler's many small blocks lie among the game's; the pages that they alone held go back.
    malloc_trim(0);
}

Vec2Int Window::PixelSize() const
{
    Vec2Int size;
    SDL_GL_GetDrawableSize(handle, &size.x, &size.y);
    return glm::max(size, 1);
}

Rect Window::FitScreen(Vec2Int windowSize)
{
    const Vec2 window(windowSize);
    const Vec2 ratio = window / Screen::Size();
    const Vec2 exact = Screen::Size() * std::min(ratio.x, ratio.y);
    Vec2 size = glm::max(glm::round(exact), 1.0f);
    // A bar narrower than a pixel would show only as a column of the letterbox's colour, and would leave every frame
    // that is drawn whole to clear part of the window rather than all of it, which a software renderer does by
    // drawing: the screen is stretched over it instead, by less than a pixel, as rounding its size stretches it anyway.
    for (const int axis : {0, 1}) {
        if (window[axis] - exact[axis] < 1)
            size[axis] = window[axis];
    }
    const Vec2 corner = glm::floor((window - size) / 2.0f);
    return Rect::FromCorners(corner, corner + size);
}

float Window::Density() const
{
    return ScreenArea().height / Screen::Height;
}

bool Window::IsMinimized() const
{
    return (SDL_GetWindowFlags(handle) & SDL_WINDOW_MINIMIZED) != 0;
}

int Window::BufferAge() const
{
    if (framesShown == 0)
        return 0;
    switch (keeping) {
    case Keeping::LastFrame:
        return 1;
    case Keeping::Aged: {
        EGLint age = 0;
        return eglQuerySurface(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW), EGL_BUFFER_AGE_EXT, &age) ? age
                                                                                                                 : 0;
    }
    case Keeping::Nothing:
        break;
    }
    return 0;
}

void Window::Present()
{
    SDL_GL_SwapWindow(handle);
    if (++framesShown == 1)
        Memory::FirstFrameShown();
    // A driver queues frames for as long as nothing waits for them, and keeps what each draws from until it is done:
    // a window that is not on a screen, or a renderer in software, may so gather hundreds of megabytes. So each frame
    // waits until the one before the last is drawn, which leaves at most two in the queue and lets the next frame be
    // made while the last is drawn. A renderer in software draws on the game's own processors, where the next frame
    // gains little by starting early, and each of its draws that is still being drawn when the next one comes makes it
    // keep one scene more of draws, with a hold on every texture that they read, even one let go since, until the
    // machine is next as slow: there each frame is drawn whole before the next is made.
    if (framesQueued == 0) {
        glFinish();
        return;
    }
    void*& oldest = framesInFlight[nextFrame];
    if (oldest) {
        glClientWaitSync(static_cast<GLsync>(oldest), GL_SYNC_FLUSH_COMMANDS_BIT, LongestFrameWait);
        glDeleteSync(static_cast<GLsync>(oldest));
    }
    oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    nextFrame = (nextFrame + 1) % framesQueued;
}

void Window::Finish()
{
    glFinish();
}

void Window::StartTextInput(const Rect& screenArea)
{
    const Vec2Int topLeft = ToPoints({screenArea.x, screenArea.Max().y});
    const Vec2Int size = Vec2Int(ToPoints({screenArea.Max().x, screenArea.y})) - topLeft;
    const SDL_Rect area{topLeft.x, topLeft.y, size.x, size.y};
    if (!SDL_IsTextInputActive())
        SDL_StartTextInput();
    SDL_SetTextInputRect(&area);
}

void Window::StopTextInput()
{
    SDL_StopTextInput();
}

void Window::SetKeepAwake(bool keepAwake)
{
    keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

Vec2 Window::PointSize() const
{
    Vec2Int size;
    SDL_GetWindowSize(handle, &size.x, &size.y);
    return glm::max(size, 1);
}

Vec2 Window::ToScreen(Vec2 point) const
{
    const Vec2 share = point / PointSize();
    const Vec2 pixel = Vec2(share.x, 1 - share.y) * Vec2(PixelSize());
    const Rect area = ScreenArea();
    return (pixel - area.Min()) / area.Size() * Screen::Size();
}

Vec2 Window::ToPoints(Vec2 screenPosition) const
{
    const Rect area = ScreenArea();
    const Vec2 share = (area.Min() + screenPosition / Screen::Size() * area.Size()) / Vec2(PixelSize());
    return Vec2(share.x, 1 - share.y) * PointSize();
}

} // namespace Engine
