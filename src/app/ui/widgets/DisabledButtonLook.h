#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"

#include <optional>
#include <vector>

namespace Engine {
class Fields;
class Graphic;
class Node;
} // namespace Engine

namespace Verant::Pomlet {

/// How a button that cannot be pressed looks: its face a flat mist, its texts and icons in ink, which reads at more
/// than 4.5:1 on it, and its pictures greyed. A tint over the whole button would darken the label with the face, so
/// each graphic is recoloured, and put back when the button can be pressed again. What another hand recoloured
/// meanwhile keeps that colour. Controls inside the button keep their own look, and a see-through panel laid over the
/// whole button to wash it out fades away meanwhile. The button describes it as a field, so that a copy of a button
/// that is off can give its own graphics their colours back.
class DisabledButtonLook {
public:
    static constexpr Color Face = Color::FromRgb(0xD5CFC3);
    static constexpr Color FaceBorder = Color::FromRgb(0xBFB6A6);
    static constexpr Color Label = Color::FromRgb(0x6B5237);
    /// What pictures are multiplied by.
    static constexpr Color PictureTint{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};

    /// Mutes the graphics of `button` and below, but for those of `spared` (a cover drawn in the look itself); does
    /// nothing while they are muted.
    void Apply(Node& button, const Node* spared = nullptr);
    /// Gives them back their colours.
    void Remove();
    /// Makes `color` the colour that a muted graphic gets back; false when the look does not hold it.
    bool Recolour(const Graphic& graphic, const Color& color);

    void Describe(Fields& fields);

private:
    /// A graphic's colours before the look, and the one that the look gave it.
    struct Kept {
        Weak<Graphic> graphic;
        Color color;
        Color mutedColor;
        /// A panel's own colours.
        std::optional<Color> fill;
        std::optional<Color> gradient;
        Color borderColor;

        void Describe(Fields& fields);
    };

    void Mute(Node& node, bool isButton, const Node* spared);
    void Mute(Graphic& graphic, bool onButton);

    std::vector<Kept> kept;
    bool applied = false;
};

} // namespace Verant::Pomlet
