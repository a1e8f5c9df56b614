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

/// Notes a sound that begins, if the device records, and gives the number by which its level changes are noted;
/// 0 when nothing is recorded.
std::uint64_t NoteStart(const AudioClip& clip, std::string_view group, float gain);
/// Notes a new level of a sound that began: the recording keeps the loudest.
void NoteLevel(std::uint64_t start, float gain);

} // namespace Engine::Detail
