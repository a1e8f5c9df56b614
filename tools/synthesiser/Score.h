#pragma once

#include "engine/core/Files.h"

#include <optional>
#include <vector>

namespace Synthesiser {
struct Instrument;

/// A sound as a list of notes, read from a description (docs/engine/sound.md). Times are in seconds.
struct Score {
    struct Note {
        const Instrument* instrument = nullptr;
        double start = 0;
        double length = 0;
        double pitch = 0;
        double endPitch = 0;
        double gain = 1;
    };

    struct Loop {
        double start = 0;
        double end = 0;
    };

    /// Throws an Error that names the file and the line of a mistake.
    static Score Read(const Engine::Files::Path& file);

    std::vector<Note> notes;
    std::optional<Loop> loop;
    double room = 0.12;                       ///< How much reverberation is mixed in.
    double peakDecibels = -12;                ///< The level of the loudest sample.
    std::vector<Engine::Files::Path> sources; ///< The description and those it includes.
};
} // namespace Synthesiser
