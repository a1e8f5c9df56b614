#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/core/Math.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace Engine {

/// How the window opens.
struct WindowOptions {
    std::string title;
    /// In the desktop's points. With 0 the window is as large as suits the display.
    int width = 0;
    int height = 0;
};

/// The one window and its graphics context, which last as long as the process. The logical screen is shown in it as
/// large as fits, with bars beside it.
class Window {
public:
    /// Call it before anything is drawn. Throws `Error` when there is no display or no OpenGL ES 3.
    static void Open(const WindowOptions& options);
    /// The open window; null in a headless run.
    static Window* Shown();
    /// Makes sure that there is a graphics context: the open window's, or else one that needs no display.
    static void RequireGraphics();
    /// Runs `work`, which compiles programs, in a second context that shares the window's objects. What the driver's
    /// compiler keeps once it has run (its library of built-in functions above all, some megabytes) belongs to the
    /// context, and goes with it at the first frame that compiles nothing. Where there is no second context, the work
    /// runs in the window's own.
    static void Compile(FunctionRef<void()> work);
    /// Lets the compiling context go when nothing was compiled since the last call. Call it once a frame.
    static void LetCompilingGo();
    /// What the desktop calls the window, in its title bar and task list; empty before there is one.
    static std::string Title();
    static void SetTitle(const std::string& title);

    Vec2Int PixelSize() const;
    /// Where the logical screen is, in whole pixels from the window's bottom left.
    Rect ScreenArea() const { return FitScreen(PixelSize()); }
    static Rect FitScreen(Vec2Int windowSize);
    /// The window's pixels for each logical one.
    float Density() const;
    bool IsMinimized() const;

    /// Shows what has been drawn.
    void Present();
    /// How many frames have been shown.
    std::uint64_t FramesShown() const { return framesShown; }
    /// How many frames ago the back buffer's pixels were shown, as they still are: 1 when it holds the last frame, 0
    /// when what it holds is unknown. Ask before drawing into it.
    int BufferAge() const;
    /// Waits until the graphics card has done everything asked of it so far, the last frame shown with it.
    void Finish();
    /// Hands what has happened since the last call to `Input` and `Application`.
    void DeliverEvents();

    void StartTextInput(const Rect& screenArea);
    void StopTextInput();
    void SetKeepAwake(bool keepAwake);

private:
    enum class Visibility { Shown, Hidden };
    /// What the back buffer holds once a frame is shown.
    enum class Keeping { Nothing, LastFrame, Aged };

    Window(const WindowOptions& options, Visibility visibility);
    /// What the current context's back buffer holds after a swap, as EGL tells it.
    static Keeping AskWhatSwapsKeep();

    Vec2 PointSize() const;
    /// Between the desktop's points, from the window's top left, and the logical screen.
    Vec2 ToScreen(Vec2 point) const;
    Vec2 ToPoints(Vec2 screenPosition) const;

    void Deliver(const SDL_Event& event);
    void DeliverMouse(const SDL_Event& event);
    void DeliverFinger(const SDL_Event& event);

    /// Makes the compiling context current, made first where there is none. False where it cannot be.
    bool MakeCompilingCurrent();

    SDL_Window* handle = nullptr;
    void* context = nullptr;
    void* compilingContext = nullptr;
    bool compiledSinceLastFrame = false;
    Visibility visibility;
    bool isPaused = false;
    Keeping keeping = Keeping::Nothing;
    std::uint64_t framesShown = 0;
    /// The fences of the frames shown last, and the place of the older.
    std::array<void*, 2> framesInFlight{};
    std::size_t nextFrame = 0;
    /// How many frames shown the driver may still be drawing while the next one is made.
    std::size_t framesQueued = framesInFlight.size();
};

} // namespace Engine
