#pragma once

#include "engine/audio/LoopRegion.h"

#include <memory>

namespace Engine {

class AudioClip;

/// One playing of one clip in the mixer. It has its own copy of the samples, because the mixer keeps a loop region
/// with them; that also lets it outlive the clip. A clip that keeps its file is decoded as it plays instead, a little
/// ahead, from the voice's share of the file. It starts paused, and falls silent when it is freed.
class Voice {
public:
    Voice(const AudioClip& clip, LoopRegion region);
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    void Configure(float gain, float pitch, bool looping);
    void Run();
    void Pause();
    bool IsRunning() const;
    bool IsPaused() const;

    int Position() const;
    void Seek(int sample);

private:
    class Stream;

    int State() const;

    unsigned source = 0;
    unsigned buffer = 0;
    int sampleCount;
    std::unique_ptr<Stream> stream;
};

} // namespace Engine
