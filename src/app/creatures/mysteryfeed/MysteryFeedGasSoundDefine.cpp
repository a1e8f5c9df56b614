/*
 * Gives each note of the puff its sound and its tint. Both lookups search one shared table through
 * Find, so a note's sound and colour stay together in a single row. They differ only in the
 * fallback for a type without a row.
 */
#include "app/creatures/mysteryfeed/MysteryFeedGasSoundDefine.h"

#include <array>

namespace Verant::Pomlet {

namespace {

struct Note {
    GasSoundType type;
    SeType se;
    Color color;
};

const std::array<Note, 8>& Notes()
{
    // Built once, at the first call. Find returns pointers into it, which stay valid because the
    // array is static.
    static const std::array<Note, 8> notes{{
        {GasSoundType::C, SeType::GasSoundC, Color{0.9882353f, 0.40784314f, 0.40784314f, 1}},
        {GasSoundType::D, SeType::GasSoundD, Color{1, 0.6392157f, 0.2784314f, 1}},
        {GasSoundType::E, SeType::GasSoundE, Color{0.9882353f, 0.9882353f, 0.40784314f, 1}},
        {GasSoundType::F, SeType::GasSoundF, Color{0.69803923f, 0.9882353f, 0.40784314f, 1}},
        {GasSoundType::G, SeType::GasSoundG, Color{0.40784314f, 0.9882353f, 0.9882353f, 1}},
        {GasSoundType::A, SeType::GasSoundA, Color{0.5019608f, 0.40784314f, 0.9882353f, 1}},
        {GasSoundType::B, SeType::GasSoundB, Color{0.9529412f, 0.40784314f, 0.9882353f, 1}},
        {GasSoundType::C2, SeType::GasSoundC2, Color{1, 0.54509807f, 0.54509807f, 1}},
    }};
    return notes;
}

const Note* Find(GasSoundType type)
{
    // Matches by type rather than by position, so the order of the rows does not matter.
    for (const Note& note : Notes())
        if (note.type == type)
            return &note;
    return nullptr;
}

} // namespace

Color MysteryFeedGasSoundDefine::GetColor(GasSoundType type)
{
    const Note* note = Find(type);
    return note ? note->color : Color::White();
}

SeType MysteryFeedGasSoundDefine::GetSeType(GasSoundType type)
{
    const Note* note = Find(type);
    return note ? note->se : SeType::None;
}

} // namespace Verant::Pomlet
