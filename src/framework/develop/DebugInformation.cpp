/*
 * Supplies the values for lines of debug information and logs what a stretch of work cost. The
 * line classes build their text when GetValue is called, from a fresh reading or from what their
 * constructor or Update kept. AppDomainMonitorDelta reads processor time and heap sizes when it is
 * made and logs the differences when it ends.
 */
#include "framework/develop/DebugInformation.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectCensus.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceInfo.h"
#include "engine/render/RenderSystem.h"

#include <malloc.h>

#include <ctime>

namespace Trellis::Develop {

namespace {

constexpr float MeasureSeconds = 0.5f;

// Counts the time of all the process's threads, so a stretch with busy workers can show more than
// the time that passed on the clock.
std::chrono::nanoseconds ProcessorTime()
{
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
}

/// What the heap holds, and what it has taken from the system, in bytes.
std::pair<std::int64_t, std::int64_t> HeapBytes()
{
    // Blocks mapped directly from the system are counted in hblkhd and not in the other two
    // fields, so it is added to both sums.
    const struct mallinfo2 heap = mallinfo2();
    return {static_cast<std::int64_t>(heap.uordblks + heap.hblkhd),
            static_cast<std::int64_t>(heap.arena + heap.hblkhd)};
}

} // namespace

GraphicsDviceType::GraphicsDviceType() : cache(RenderSystem::GraphicsDeviceVersion()) {}

void FrameCount::Update()
{
    ++frame;
    const auto now = static_cast<float>(Time::Real());
    if (now - prev >= MeasureSeconds) {
        // Divides by the time that really passed, not by MeasureSeconds: 33 frames in 0.55 seconds
        // give 60.
        fps = static_cast<float>(frame) / (now - prev);
        frame = 0;
        prev = static_cast<float>(Time::Real());
    }
}

std::string FrameCount::GetValue() const
{
    return Format("{0:02}/{1} fps", RoundToInt(fps), Time::TargetFrameRate());
}

std::string SystemMemory::GetValue() const
{
    return "s memory: " + FormatGrouped(DeviceInfo::Get().SystemMemoryMegabytes()) + " M";
}

std::string UsedMemory::GetValue() const
{
    return "u memory: " + FormatGrouped(HeapBytes().first / 1024) + " K";
}

GCCount::GCCount() : prevCount(ObjectCensus::TearDownCount()) {}

std::string GCCount::GetValue() const
{
    return "GC count: " + std::to_string(ObjectCensus::TearDownCount() - prevCount);
}

AppDomainMonitorDelta::AppDomainMonitorDelta(std::string domain)
    : appDomain(domain.empty() ? "game" : std::move(domain)), thisADCpu(ProcessorTime())
{
    std::tie(thisADMemoryInUse, thisADMemoryAllocated) = HeapBytes();
}

void AppDomainMonitorDelta::Dispose()
{
    // The destructor calls this too; the flag keeps an earlier explicit call from being reported
    // twice.
    if (std::exchange(disposed, true))
        return;
    // Both readings are taken before any text is built, so the report does not count its own cost.
    // The cast to milliseconds drops fractions: 1.9 ms is logged as 1ms.
    const auto [inUse, allocated] = HeapBytes();
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(ProcessorTime() - thisADCpu);
    Log::Info(Format("FriendlyName={0}, CPU={1}ms", appDomain, spent.count()));
    Log::Info("  Allocated " + FormatGrouped(allocated - thisADMemoryAllocated) + " bytes of which " +
              FormatGrouped(inUse - thisADMemoryInUse) + " survived GCs");
}

} // namespace Trellis::Develop
