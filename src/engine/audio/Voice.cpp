#include "engine/audio/Voice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <algorithm>

namespace Engine {

Voice::Voice(const AudioClip& clip, LoopRegion region) : sampleCount(clip.SampleCount())
{
    Detail::AddVoice();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip.Samples().data(),
                 static_cast<ALsizei>(clip.Samples().size_bytes()), clip.SampleRate());

    const ALint points[] = {region.start, region.end > 0 ? std::min(region.end, sampleCount) : sampleCount};
    if (points[0] >= 0 && points[0] < points[1])
        alBufferiv(buffer, AL_LOOP_POINTS_SOFT, points);

    // When the mixer has no source left this one stays 0, on which every call does nothing.
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
}

Voice::~Voice()
{
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
    Detail::RemoveVoice();
}

void Voice::Configure(float gain, float pitch, bool looping)
{
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void Voice::Run()
{
    alSourcePlay(source);
}

void Voice::Pause()
{
    alSourcePause(source);
}

bool Voice::IsRunning() const
{
    return State() == AL_PLAYING;
}

bool Voice::IsPaused() const
{
    return State() == AL_PAUSED;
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
    return position;
}

void Voice::Seek(int sample)
{
    alSourcei(source, AL_SAMPLE_OFFSET, std::clamp(sample, 0, sampleCount - 1));
}

} // namespace Engine
