#include "engine/core/Memory.h"

#include <malloc.h>

#include <chrono>
#include <cstddef>

namespace Engine::Memory {

namespace {

/// Looking walks the heap's lists of free blocks, and giving pages back makes the next use of them slower, so it is not
/// done every frame: a program that steps frames as fast as it can would do it far too often.
constexpr auto TimeBetweenLooks = std::chrono::seconds(1);
/// Less than this is left to the heap, which will soon use it again.
constexpr std::size_t FreeBytesWorthReturning = std::size_t{8} * 1024 * 1024;

std::chrono::steady_clock::time_point lastLook;

/// Blocks at least this large are mapped apart and unmapped as they are freed. By default the heap raises this
/// threshold to the size of each such block that is freed, so that once a few pictures and pages of the atlas had come
/// and gone, blocks of megabytes were carved from the heap instead, and those freed stayed resident among the blocks in
/// use until the heap was next trimmed.
constexpr int SmallestMappedBlock = 128 * 1024;
[[maybe_unused]] const bool mapsLargeBlocksApart = mallopt(M_MMAP_THRESHOLD, SmallestMappedBlock) == 1;
/// While a window opens and its first frame is made, the heap keeps even blocks this large: the start makes and frees
/// large blocks one after another (the pictures it decodes and draws, the atlas's pages as they grow), and each block
/// mapped apart came as fresh pages, each of which cost a fault on its first touch.
constexpr int LargestBlockKeptAtTheStart = 32 * 1024 * 1024;

enum class Start { Over, Holding, Shown };
Start start = Start::Over;

} // namespace

void HoldLargeBlocksUntilTheFirstFrame()
{
    if (mallopt(M_MMAP_THRESHOLD, LargestBlockKeptAtTheStart) == 1)
        start = Start::Holding;
}

void FirstFrameShown()
{
    if (start == Start::Holding)
        start = Start::Shown;
}

void ReturnFreePages()
{
    if (start == Start::Shown) {
        // What the start freed goes back at once, and blocks are mapped apart again from here on.
        start = Start::Over;
        mallopt(M_MMAP_THRESHOLD, SmallestMappedBlock);
        malloc_trim(0);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - lastLook < TimeBetweenLooks)
        return;
    lastLook = now;
    if (mallinfo2().fordblks > FreeBytesWorthReturning)
        malloc_trim(0);
}

} // namespace Engine::Memory
