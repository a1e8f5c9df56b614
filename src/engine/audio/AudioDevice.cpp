#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>

namespace Engine {

namespace {

/// After a longer leap of the clock every one-shot sound has ended anyway, and loops need not be mixed through.
constexpr double LongestStepSeconds = 10;

bool wantsSpeakers = false;
int voiceCount = 0;

/// The process's one OpenAL device and context.
class Output {
public:
    static Output& Get()
    {
        static Output output;
        return output;
    }

    Output(const Output&) = delete;
    ~Output() { Close(); }

    bool IsSilent() const { return isSilent; }
    void Mix(std::span<float> samples)
    {
        alcRenderSamplesSOFT(device, samples.data(), static_cast<int>(samples.size()));
    }

private:
    Output()
    {
        if (!wantsSpeakers)
            setenv("ALSOFT_DRIVERS", "null", 1); // Or the library would look for sound servers all the same.
        else if (Open(alcOpenDevice(nullptr), nullptr))
            return;
        else
            Log::Warning("There is no sound device; the game stays silent.");

        // clang-format off
        constexpr ALCint SilentFormat[] = {
            ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT,
            ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
            ALC_FREQUENCY, AudioDevice::SilentSampleRate,
            ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
            0,
        };
        // clang-format on
        isSilent = true;
        if (!Open(alcLoopbackOpenDeviceSOFT(nullptr), SilentFormat))
            throw Error("The sound library cannot be started.");
    }

    bool Open(ALCdevice* opened, const ALCint* attributes)
    {
        device = opened;
        context = device ? alcCreateContext(device, attributes) : nullptr;
        if (context && alcMakeContextCurrent(context))
            return true;
        Close();
        return false;
    }

    void Close()
    {
        alcMakeContextCurrent(nullptr);
        if (context)
            alcDestroyContext(std::exchange(context, nullptr));
        if (device)
            alcCloseDevice(std::exchange(device, nullptr));
    }

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool isSilent = false;
};

/// Moves the silent device on at the start of each frame, by the time that has passed.
class SilentClock final : public Object {
public:
    SilentClock() { FrameLoop::On(Phase::Input).Connect(this, &SilentClock::Advance); }

    std::optional<std::vector<float>> recording;

private:
    void Advance()
    {
        owedSamples += std::min<double>(Time::RealDelta(), LongestStepSeconds) * AudioDevice::SilentSampleRate;
        const double whole = std::round(owedSamples);
        owedSamples -= whole;
        if (voiceCount == 0 && !recording)
            return;

        mixed.resize(static_cast<std::size_t>(std::max(whole, 0.0)));
        Output::Get().Mix(mixed);
        if (recording)
            recording->insert(recording->end(), mixed.begin(), mixed.end());
    }

    std::vector<float> mixed;
    double owedSamples = 0;
};

} // namespace

void Detail::AddVoice()
{
    if (Output::Get().IsSilent())
        Global<SilentClock>();
    ++voiceCount;
}

void Detail::RemoveVoice()
{
    --voiceCount;
}

void AudioDevice::UseSpeakers()
{
    wantsSpeakers = true;
}

void AudioDevice::StartRecording()
{
    if (!Output::Get().IsSilent())
        throw Error("Only the silent device can be recorded.");
    Global<SilentClock>().recording.emplace();
}

std::vector<float> AudioDevice::TakeRecording()
{
    auto* clock = FindGlobal<SilentClock>();
    if (!clock || !clock->recording)
        throw Error("Nothing is being recorded.");
    return std::exchange(*clock->recording, {});
}

} // namespace Engine
