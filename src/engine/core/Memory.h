#pragma once

/// The heap keeps the pages of freed blocks for later use, and the system counts them as the process's until they are
/// given back. After pictures, loads and downloads have come and gone, that can be as much as what is in use.
namespace Engine::Memory {

/// Gives the heap's free pages back to the system when it holds many. The frame loop calls it after each frame; it
/// looks at most once a second.
void ReturnFreePages();

} // namespace Engine::Memory
