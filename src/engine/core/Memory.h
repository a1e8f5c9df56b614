#pragma once

/// The heap keeps the pages of freed blocks for later use, and the system counts them as the process's until they are
/// given back. After pictures, loads and downloads have come and gone, that can be as much as what is in use.
namespace Engine::Memory {

/// Gives the heap's free pages back to the system when it holds many. The frame loop calls it after each frame; it
/// looks at most once a second.
void ReturnFreePages();

/// Has the heap keep large blocks that are freed for the next ones, rather than map each apart and give it back as it
/// is freed, until the first frame is shown: for the start of a program that opens a window.
void HoldLargeBlocksUntilTheFirstFrame();
/// Tells that the first frame is on the screen: at the end of this frame the free pages that the start left go back,
/// and large blocks are mapped apart again.
void FirstFrameShown();

} // namespace Engine::Memory
