#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {
class AudioClip;
}

namespace Engine::Detail {

/// Opens the device on first use and keeps the silent one in step with the frames. Throws an `Error` if not even
/// that one opens. Each voice is counted, so that frames without any cost nothing.
void AddVoice();
void RemoveVoice();

/// A playing that decodes its clip as it goes, which is asked to queue more before the device mixes.
class StreamFeed {
public:
    virtual void Refill() = 0;

protected:
    ~StreamFeed() = default;
};

/// From now on the device refills it before it mixes, until it is removed.
void AddStream(StreamFeed& stream);
void RemoveStream(StreamFeed& stream);

/// Notes a sound that begins, if the device records, and gives the number by which its level changes are noted;
/// 0 when nothing is recorded.
std::uint64_t NoteStart(const AudioClip& clip, std::string_view group, float gain);
/// Notes a new level of a sound that began: the recording keeps the loudest.
void NoteLevel(std::uint64_t start, float gain);

} // namespace Engine::Detail
