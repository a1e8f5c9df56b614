#include "engine/core/Memory.h"

#include <malloc.h>

#include <cstddef>

namespace Engine::Memory {

namespace {

/// Looking walks the heap's lists of free blocks, so it is not done every frame.
constexpr int FramesBetweenLooks = 60;
/// Less than this is left to the heap, which will soon use it again.
constexpr std::size_t FreeBytesWorthReturning = std::size_t{8} * 1024 * 1024;

int framesSinceLook = 0;

} // namespace

void ReturnFreePages()
{
    if (++framesSinceLook < FramesBetweenLooks)
        return;
    framesSinceLook = 0;
    if (mallinfo2().fordblks > FreeBytesWorthReturning)
        malloc_trim(0);
}

} // namespace Engine::Memory
