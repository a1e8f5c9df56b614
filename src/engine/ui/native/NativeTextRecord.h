#pragma once

#include "engine/core/Color.h"
#include "engine/text/TextStyle.h"

#include <string>

namespace Engine {

/// What a text record of the native text plugin asks for, in the engine's terms.
struct NativeTextRecord {
    /// Throws when the record is malformed.
    static NativeTextRecord Parse(const std::string& json);

    int id = 0;
    bool active = false;
    /// The text with all tags but those for sizes escaped: most of it is written by players.
    std::string markup;
    TextStyle style;
    Color color;
    Color background;
};

} // namespace Engine
