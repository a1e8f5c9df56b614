#include "engine/audio/Voice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

namespace Engine {

namespace {

/// A streamed voice keeps this many buffers of this many samples a channel queued: some 1.5 s of music at 44.1 kHz,
/// so that a slow frame does not leave the mixer without samples.
constexpr int StreamBuffers = 4;
constexpr int StreamBufferSamples = 16'384;

ALenum FormatOf(int channels)
{
    return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

} // namespace

/// Decodes a clip's file into a few buffers queued on the voice's source, and queues each again with what follows
/// once the mixer has played it. Looping and the loop region are its own: a source that loops a queue would repeat
/// the buffers, not the clip.
class Voice::Stream final : public Detail::StreamFeed {
public:
    Stream(const AudioClip& clip, LoopRegion region, unsigned source)
        : file(clip.File()),
          memory(*file),
          decoder(memory.Open()),
          source(source),
          channels(clip.Channels()),
          rate(clip.SampleRate()),
          sampleCount(clip.SampleCount())
    {
        const int end = region.end > 0 ? std::min(region.end, sampleCount) : sampleCount;
        loop = region.start >= 0 && region.start < end ? LoopRegion{region.start, end} : LoopRegion{0, sampleCount};
        chunk.resize(static_cast<std::size_t>(StreamBufferSamples * channels));
        idle.resize(StreamBuffers);
        alGenBuffers(StreamBuffers, idle.data());
        Detail::AddStream(*this);
        MoveTo(0);
    }

    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    ~Stream()
    {
        Detail::RemoveStream(*this);
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        for (const Queued& queuedBuffer : queued)
            idle.push_back(queuedBuffer.buffer);
        alDeleteBuffers(static_cast<ALsizei>(idle.size()), idle.data());
    }

    void SetLooping(bool looping) { this->looping = looping; }

    void Run()
    {
        running = true;
        paused = false;
        if (queued.empty())
            FillIdle();
        alSourcePlay(source);
    }

    void Pause()
    {
        running = false;
        paused = true;
        alSourcePause(source);
    }

    /// A source that stopped while more is to come only ran out of buffers in a long frame.
    bool IsRunning(int state) const { return running && (state == AL_PLAYING || (state == AL_STOPPED && HasMore())); }
    bool IsPaused() const { return paused; }

    /// Where the mixer is in the clip.
    int Position(int queueOffset) const
    {
        for (const Queued& queuedBuffer : queued) {
            for (const Stretch& stretch : queuedBuffer.stretches) {
                if (queueOffset < stretch.length)
                    return stretch.start + queueOffset;
                queueOffset -= stretch.length;
            }
        }
        return std::min(next, sampleCount - 1);
    }

    /// Drops what is queued and goes on from `sample` as it was: running, paused or not yet started.
    void Restart(int sample)
    {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        for (const Queued& queuedBuffer : queued)
            idle.push_back(queuedBuffer.buffer);
        queued.clear();
        MoveTo(std::clamp(sample, 0, sampleCount - 1));
        if (running || paused)
            FillIdle();
        if (running)
            alSourcePlay(source);
    }

    void Refill() override
    {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && !queued.empty(); --processed) {
            ALuint played = 0;
            alSourceUnqueueBuffers(source, 1, &played);
            queued.pop_front();
            idle.push_back(played);
        }
        FillIdle();
        // A frame long enough to play every buffer stops the source; it goes on with what was queued since.
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (running && state == AL_STOPPED && !queued.empty())
            alSourcePlay(source);
    }

private:
    /// Samples of the clip that follow one another in a buffer, `length` of them from `start`.
    struct Stretch {
        int start = 0;
        int length = 0;
    };

    struct Queued {
        ALuint buffer = 0;
        std::vector<Stretch> stretches;
    };

    /// Whether anything is left to decode.
    bool HasMore() const { return !broken && (looping || next < sampleCount); }

    void MoveTo(int sample)
    {
        next = sample;
        if (decoder.seek(sample, SEEK_SET) != sample) {
            Log::Error("A sound could not be decoded from sample {0} on", sample);
            broken = true;
        }
    }

    void FillIdle()
    {
        while (!idle.empty() && Fill(idle.back()))
            idle.pop_back();
    }

    /// Decodes what follows into the buffer and queues it; false when there is nothing more to play.
    bool Fill(ALuint buffer)
    {
        Queued filled{buffer, {}};
        int count = 0;
        while (!broken && count < StreamBufferSamples) {
            if (looping && next >= loop.end)
                MoveTo(loop.start);
            const int end = looping ? loop.end : sampleCount;
            if (broken || next >= end)
                break;
            const int wanted = std::min(StreamBufferSamples - count, end - next);
            const auto read = static_cast<int>(decoder.readf(chunk.data() + count * channels, wanted));
            if (read <= 0) {
                Log::Error("A sound is cut or damaged at sample {0}", next);
                broken = true;
                break;
            }
            filled.stretches.push_back({next, read});
            next += read;
            count += read;
        }
        if (count == 0)
            return false;
        alBufferData(buffer, FormatOf(channels), chunk.data(), count * channels * static_cast<int>(sizeof(short)),
                     rate);
        alSourceQueueBuffers(source, 1, &buffer);
        queued.push_back(std::move(filled));
        return true;
    }

    std::shared_ptr<const std::string> file;
    Detail::MemoryFile memory;
    SndfileHandle decoder;
    unsigned source;
    int channels;
    int rate;
    int sampleCount;
    LoopRegion loop;
    bool looping = false;
    bool running = false;
    bool paused = false;
    bool broken = false;
    /// The next sample to decode.
    int next = 0;
    std::vector<short> chunk;
    std::vector<ALuint> idle;
    std::deque<Queued> queued;
};

Voice::Voice(const AudioClip& clip, LoopRegion region) : sampleCount(clip.SampleCount())
{
    Detail::AddVoice();
    // When the mixer has no source left this one stays 0, on which every call does nothing.
    alGenSources(1, &source);
    if (clip.IsStreamed()) {
        if (source != 0)
            stream = std::make_unique<Stream>(clip, region, source);
        return;
    }

    alGenBuffers(1, &buffer);
    alBufferData(buffer, FormatOf(clip.Channels()), clip.Samples().data(),
                 static_cast<ALsizei>(clip.Samples().size_bytes()), clip.SampleRate());
    const ALint points[] = {region.start, region.end > 0 ? std::min(region.end, sampleCount) : sampleCount};
    if (points[0] >= 0 && points[0] < points[1])
        alBufferiv(buffer, AL_LOOP_POINTS_SOFT, points);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
}

Voice::~Voice()
{
    stream.reset();
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
    Detail::RemoveVoice();
}

void Voice::Configure(float gain, float pitch, bool looping)
{
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    if (stream)
        stream->SetLooping(looping);
    else
        alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void Voice::Run()
{
    if (stream)
        stream->Run();
    else
        alSourcePlay(source);
}

void Voice::Pause()
{
    if (stream)
        stream->Pause();
    else
        alSourcePause(source);
}

bool Voice::IsRunning() const
{
    return stream ? stream->IsRunning(State()) : State() == AL_PLAYING;
}

bool Voice::IsPaused() const
{
    return stream ? stream->IsPaused() : State() == AL_PAUSED;
}

int Voice::State() const
{
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

int Voice::Position() const
{
    ALint position = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &position);
    return stream ? stream->Position(position) : position;
}

void Voice::Seek(int sample)
{
    if (stream)
        stream->Restart(sample);
    else
        alSourcei(source, AL_SAMPLE_OFFSET, std::clamp(sample, 0, sampleCount - 1));
}

} // namespace Engine
