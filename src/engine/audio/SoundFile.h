#pragma once

// Reading sound files that are in memory, for the clips that decode them and the voices that stream them.

#include <algorithm>
#include <sndfile.hh>
#include <string_view>

namespace Engine::Detail {

/// Lets libsndfile read bytes in memory as a file. It must stay where it is while a handle reads it.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes) : bytes(bytes) {}
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    /// A handle that reads it, whose error() says whether it is a sound.
    SndfileHandle Open() { return SndfileHandle(access, this); }

private:
    static MemoryFile& From(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return static_cast<sf_count_t>(From(self).bytes.size()); }
    static sf_count_t Tell(void* self) { return From(self).position; }

    static sf_count_t Seek(sf_count_t offset, int origin, void* self)
    {
        const sf_count_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? Tell(self) : Length(self);
        return From(self).position = base + std::clamp(offset, -base, Length(self) - base);
    }

    static sf_count_t Read(void* target, sf_count_t count, void* self)
    {
        const std::size_t copied = From(self).bytes.copy(static_cast<char*>(target), static_cast<std::size_t>(count),
                                                         static_cast<std::size_t>(Tell(self)));
        From(self).position += static_cast<sf_count_t>(copied);
        return static_cast<sf_count_t>(copied);
    }

    inline static SF_VIRTUAL_IO access{&Length, &Seek, &Read, nullptr, &Tell};
    std::string_view bytes;
    sf_count_t position = 0;
};

} // namespace Engine::Detail
