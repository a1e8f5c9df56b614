#pragma once

#include "framework/develop/DebugWidgets.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace Trellis::Develop {

/// "1.4.0(1234)": the game's version and its build.
class BuildVersion final : public IContent<std::string> {
public:
    BuildVersion(std::string version, std::string buildNumber)
        : version(std::move(version)), buildNumber(std::move(buildNumber))
    {}
    std::string GetValue() const override { return version + "(" + buildNumber + ")"; }

private:
    std::string version;
    std::string buildNumber;
};

/// The graphics interface that draws, as it was when the line was made.
class GraphicsDviceType final : public IContent<std::string> {
public:
    GraphicsDviceType();
    std::string GetValue() const override { return cache; }

private:
    std::string cache;
};

/// "60/60 fps": the frames of the last half second or more, and the rate the game aims at.
class FrameCount final : public IContent<std::string> {
public:
    /// Once a frame.
    void Update();
    std::string GetValue() const override;

private:
    /// Real seconds since the start at the last measurement. The first spans the whole time since the start.
    float prev = 0;
    int frame = 0;
    float fps = 0;
};

/// "s memory: 15,872 M": the machine's memory.
class SystemMemory final : public IContent<std::string> {
public:
    std::string GetValue() const override;
};

/// "u memory: 81,920 K": what the game's heap holds now.
class UsedMemory final : public IContent<std::string> {
public:
    std::string GetValue() const override;
};

/// "GC count: 3": the sweeps since the line was made. The game has no collector; what stands for its collections are
/// the ends of frames that tore down objects destroyed in them, which is when their memory goes back.
class GCCount final : public IContent<std::string> {
public:
    GCCount();
    std::string GetValue() const override;

private:
    std::int64_t prevCount;
};

/// Logs the processor time and the memory that a stretch of work used, from its making to its end.
class AppDomainMonitorDelta final {
public:
    /// `appDomain` names the stretch in the log; empty is the game itself.
    explicit AppDomainMonitorDelta(std::string appDomain = {});
    AppDomainMonitorDelta(const AppDomainMonitorDelta&) = delete;
    AppDomainMonitorDelta& operator=(const AppDomainMonitorDelta&) = delete;
    ~AppDomainMonitorDelta() { Dispose(); }
    /// Writes the report, once.
    void Dispose();

private:
    std::string appDomain;
    std::chrono::nanoseconds thisADCpu{};
    std::int64_t thisADMemoryInUse = 0;
    std::int64_t thisADMemoryAllocated = 0;
    bool disposed = false;
};

} // namespace Trellis::Develop
