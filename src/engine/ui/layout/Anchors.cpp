/*
 * Reads anchors from text that is either the exact name of a preset or numbers, which the Vec4
 * overload parses.
 */
#include "engine/ui/layout/Anchors.h"

#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"

namespace Engine {

namespace {

struct Preset {
    std::string_view name;
    Vec2 min;
    Vec2 max;
};

const Preset Presets[] = {
    {"fill", {0, 0}, {1, 1}},
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0, 1}, {1, 1}},
    {"middle", {0, 0.5f}, {1, 0.5f}},
    {"bottom", {0, 0}, {1, 0}},
    {"left", {0, 0}, {0, 1}},
    {"right", {1, 0}, {1, 1}},
    {"top-left", {0, 1}, {0, 1}},
    {"top-center", {0.5f, 1}, {0.5f, 1}},
    {"top-right", {1, 1}, {1, 1}},
    {"middle-left", {0, 0.5f}, {0, 0.5f}},
    {"middle-right", {1, 0.5f}, {1, 0.5f}},
    {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-center", {0.5f, 0}, {0.5f, 0}},
    {"bottom-right", {1, 0}, {1, 0}},
};

} // namespace

void ParseField(std::string_view text, Anchors& value)
{
    std::vector<std::string> names;
    for (const Preset& preset : Presets) {
        if (preset.name == text) {
            // The third value is the midpoint of the two corners: "top" spans (0, 1) to (1, 1) and
            // gives (0.5, 1).
            value = {preset.min, preset.max, (preset.min + preset.max) / 2.0f};
            return;
        }
        names.emplace_back(preset.name);
    }

    const std::vector<std::string> words = SplitWords(text);
    // Only the first word is tested, to tell a misspelt name from numbers and list the presets in
    // the error.
    if (words.empty() || !ParseFloat(words.front()))
        throw Error("\"{0}\" is neither numbers nor one of {1}.", text, Join(names, ", "));
    Vec4 corners{};
    ParseField(text, corners);
    // The order is min x, min y, max x, max y; members not named here take their defaults, not a
    // midpoint.
    value = {.min = {corners[0], corners[1]}, .max = {corners[2], corners[3]}};
}

} // namespace Engine
