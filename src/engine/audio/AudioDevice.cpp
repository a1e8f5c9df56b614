#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <AL/efx.h>
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <optional>
#include <sndfile.hh>
#include <span>

namespace Engine {

namespace {

/// After a longer leap of the clock every one-shot sound has ended anyway, and loops need not be mixed through.
constexpr double LongestStepSeconds = 10;

/// With voices that decode as they play, the silent device mixes no more than this at once, and has them queue
/// more in between: a long step would play every buffer they have queued.
constexpr std::size_t LongestMixSamples = AudioDevice::SilentSampleRate / 20;

bool wantsSpeakers = false;
int voiceCount = 0;
std::vector<Detail::StreamFeed*> streams;

void RefillStreams()
{
    for (Detail::StreamFeed* stream : streams)
        stream->Refill();
}

/// While the sound card is looked for, ALSA's complaints go to the debug log rather than to the terminal. Where no
/// sound server answers, the sound library asks ALSA for its default card, and on a machine without one ALSA prints
/// each step of its failed search; the game says in one line what came of it. ALSA is the library's to load, so its
/// error handler is reached by name, and put back once the search is over.
class QuietAlsa {
public:
    QuietAlsa()
    {
        library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library)
            setHandler = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
        if (setHandler)
            setHandler(&ToDebugLog);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    ~QuietAlsa()
    {
        if (setHandler)
            setHandler(nullptr);
        if (library)
            dlclose(library);
    }

private:
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    using SetHandler = int (*)(Handler);

    static void ToDebugLog(const char* /*file*/, int /*line*/, const char* function, int /*error*/, const char* format,
                           ...)
    {
        char text[512];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(text, sizeof text, format, arguments);
        va_end(arguments);
        Log::Debug("ALSA, looking for a sound card: {0}: {1}", function ? function : "", text);
    }

    void* library = nullptr;
    SetHandler setHandler = nullptr;
};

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
    /// No sound goes through effects, so the voices need no sends to them: the library makes 256 voices whatever it is
    /// told, and each send would cost every one of them its filters and gains.
    static constexpr ALCint SpeakerAttributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};

    Output()
    {
        if (!wantsSpeakers)
            setenv("ALSOFT_DRIVERS", "null", 1); // Or the library would look for sound servers all the same.
        else if (OpenSpeakers())
            return;
        else
            Log::Warning("There is no sound device; the game stays silent.");

        // clang-format off
        constexpr ALCint SilentFormat[] = {
            ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT,
            ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
            ALC_FREQUENCY, AudioDevice::SilentSampleRate,
            ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
            ALC_MAX_AUXILIARY_SENDS, 0,
            0,
        };
        // clang-format on
        isSilent = true;
        if (!Open(alcLoopbackOpenDeviceSOFT(nullptr), SilentFormat))
            throw Error("The sound library cannot be started.");
    }

    /// The library reports each back end that finds no card as an error of its own, though the next one may find
    /// one; its messages stay out of the terminal unless ALSOFT_LOGLEVEL asks for them.
    bool OpenSpeakers()
    {
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        const QuietAlsa quiet;
        return Open(alcOpenDevice(nullptr), SpeakerAttributes);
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
    std::vector<AudioDevice::RecordedStart> starts;
    /// The loudest sample of each start's clip, and the number of the first start kept.
    std::vector<float> clipPeaks;
    std::uint64_t firstStart = 1;
    std::uint64_t nextStart = 1;

    void ForgetStarts()
    {
        starts.clear();
        clipPeaks.clear();
        firstStart = nextStart;
    }

private:
    void Advance()
    {
        owedSamples += std::min<double>(Time::RealDelta(), LongestStepSeconds) * AudioDevice::SilentSampleRate;
        const double whole = std::round(owedSamples);
        owedSamples -= whole;
        if (voiceCount == 0 && !recording)
            return;

        mixed.resize(static_cast<std::size_t>(std::max(whole, 0.0)));
        if (streams.empty()) {
            Output::Get().Mix(mixed);
        } else {
            for (std::size_t first = 0; first < mixed.size(); first += LongestMixSamples) {
                RefillStreams();
                Output::Get().Mix(std::span(mixed).subspan(first, std::min(LongestMixSamples, mixed.size() - first)));
            }
        }
        if (recording)
            recording->insert(recording->end(), mixed.begin(), mixed.end());
    }

    std::vector<float> mixed;
    double owedSamples = 0;
};

/// Has the voices that decode as they play queue more at the start of each frame, for a sound card that mixes on its
/// own.
class StreamPump final : public Object {
public:
    StreamPump()
    {
        FrameLoop::On(Phase::Input).Connect(this, [] { RefillStreams(); });
    }
};

} // namespace

void Detail::AddStream(StreamFeed& stream)
{
    if (!Output::Get().IsSilent())
        Global<StreamPump>();
    streams.push_back(&stream);
}

void Detail::RemoveStream(StreamFeed& stream)
{
    std::erase(streams, &stream);
}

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

std::uint64_t Detail::NoteStart(const AudioClip& clip, std::string_view group, float gain)
{
    auto* clock = FindGlobal<SilentClock>();
    if (!clock || !clock->recording)
        return 0;
    const float peak = clip.Peak();
    clock->starts.push_back({.clip = clip.Name(),
                             .group = std::string(group),
                             .gain = gain,
                             .peak = peak * gain,
                             .sample = clock->recording->size()});
    clock->clipPeaks.push_back(peak);
    return clock->nextStart++;
}

void Detail::NoteLevel(std::uint64_t start, float gain)
{
    auto* clock = FindGlobal<SilentClock>();
    if (!clock || !clock->recording || start == 0 || start < clock->firstStart ||
        start - clock->firstStart >= clock->starts.size())
        return;
    const auto index = static_cast<std::size_t>(start - clock->firstStart);
    AudioDevice::RecordedStart& noted = clock->starts[index];
    noted.gain = std::max(noted.gain, gain);
    noted.peak = clock->clipPeaks[index] * noted.gain;
}

void AudioDevice::UseSpeakers()
{
    wantsSpeakers = true;
}

void AudioDevice::StartRecording()
{
    if (!Output::Get().IsSilent())
        throw Error("Only the silent device can be recorded.");
    SilentClock& clock = Global<SilentClock>();
    clock.recording.emplace();
    clock.ForgetStarts();
}

std::vector<float> AudioDevice::TakeRecording()
{
    auto* clock = FindGlobal<SilentClock>();
    if (!clock || !clock->recording)
        throw Error("Nothing is being recorded.");
    return std::exchange(*clock->recording, {});
}

std::vector<AudioDevice::RecordedStart> AudioDevice::TakeRecordedStarts()
{
    auto* clock = FindGlobal<SilentClock>();
    if (!clock || !clock->recording)
        throw Error("Nothing is being recorded.");
    std::vector<AudioDevice::RecordedStart> starts = std::move(clock->starts);
    clock->ForgetStarts();
    return starts;
}

const std::vector<AudioDevice::RecordedStart>& AudioDevice::RecordedStarts()
{
    auto* clock = FindGlobal<SilentClock>();
    if (!clock || !clock->recording)
        throw Error("Nothing is being recorded.");
    return clock->starts;
}

namespace {

/// Lets libsndfile write a file into memory.
struct MemoryWriter {
    static MemoryWriter& From(void* self) { return *static_cast<MemoryWriter*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(From(self).bytes); }
    static sf_count_t Tell(void* self) { return From(self).position; }

    static sf_count_t Seek(sf_count_t offset, int origin, void* self)
    {
        const sf_count_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? Tell(self) : Length(self);
        return From(self).position = std::max<sf_count_t>(base + offset, 0);
    }

    static sf_count_t Read(void* target, sf_count_t count, void* self)
    {
        MemoryWriter& writer = From(self);
        const std::size_t copied = writer.bytes.copy(static_cast<char*>(target), static_cast<std::size_t>(count),
                                                     static_cast<std::size_t>(std::min(writer.position, Length(self))));
        writer.position += static_cast<sf_count_t>(copied);
        return static_cast<sf_count_t>(copied);
    }

    static sf_count_t Write(const void* source, sf_count_t count, void* self)
    {
        MemoryWriter& writer = From(self);
        const auto at = static_cast<std::size_t>(writer.position);
        if (writer.bytes.size() < at + static_cast<std::size_t>(count))
            writer.bytes.resize(at + static_cast<std::size_t>(count));
        writer.bytes.replace(at, static_cast<std::size_t>(count), static_cast<const char*>(source),
                             static_cast<std::size_t>(count));
        writer.position += count;
        return count;
    }

    std::string bytes;
    sf_count_t position = 0;
};

} // namespace

std::string AudioDevice::EncodeWav(std::span<const float> samples)
{
    MemoryWriter memory;
    SF_VIRTUAL_IO access{&MemoryWriter::Length, &MemoryWriter::Seek, &MemoryWriter::Read, &MemoryWriter::Write,
                         &MemoryWriter::Tell};
    {
        SndfileHandle file(access, &memory, SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, SilentSampleRate);
        if (file.error() != SF_ERR_NO_ERROR)
            throw Error("The recording cannot be encoded: {0}", file.strError());
        file.command(SFC_SET_CLIPPING, nullptr, SF_TRUE);
        file.write(samples.data(), std::ssize(samples));
    }
    return std::move(memory.bytes);
}

} // namespace Engine
