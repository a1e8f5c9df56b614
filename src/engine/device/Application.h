#pragma once

#include "engine/core/ScopeGuard.h"
#include "engine/core/Signal.h"
#include "engine/device/Window.h"

namespace Engine {

/// The life of the program: its window, its run loop and the events of its comings and goings.
/// A test opens no window: it steps the frame loop and emits these signals itself.
namespace Application {

/// Opens the window. Throws `Error` when there is no display or no OpenGL ES 3.
void OpenWindow(const WindowOptions& options);
/// Runs frames at the target rate until `Quit` is called or the window is closed, then emits `OnQuit`.
void Run();
/// While one is held, `Run` starts each frame as soon as the last has ended, as for loading behind a curtain, where
/// nothing moves that a steady rate would show.
Hold HoldUnpaced();
bool IsUnpaced();
/// Ends `Run` after the current frame.
void Quit();
bool IsQuitting();

/// Keeps the display from going to sleep, or lets it again.
void SetKeepAwake(bool keepAwake);
bool KeepsAwake();

/// The window was minimised (true) or restored (false).
Signal<bool>& OnPause();
/// The window gained (true) or lost (false) the keyboard focus.
Signal<bool>& OnFocus();
Signal<>& OnLowMemory();
/// The back key, which is Escape or the mouse's back button.
Signal<>& OnBack();
Signal<>& OnQuit();

} // namespace Application

} // namespace Engine
