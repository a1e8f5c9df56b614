#pragma once

#include "engine/text/TextStyle.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <string>

namespace Engine {

class Keyboard;
class Text;

/// Shows a keyboard's typing in the label on its node: the text with what is being composed, the selection and a
/// blinking caret, scrolled so that the caret stays in view.
class TextCaret final : public Graphic {
public:
    /// The label's caret, which is added if it has none.
    static Ref<TextCaret> Of(const Text& label);

    TextCaret();

    /// Takes over the label's text. That of a secure keyboard is shown as `mask`.
    void Follow(Ref<Keyboard> followed, std::string mask = "*");
    /// Leaves the label to its owner again, scrolled to its start.
    void Stop();

    /// Puts the caret at a point of the screen.
    void PlaceAt(Vec2 screen);
    /// Moves the selection's free end to a point of the screen.
    void ExtendTo(Vec2 screen);

    void Draw(DrawList& list, Rgba8 tint) override;
    bool IsSteady() const override { return false; }

private:
    void LateUpdate() override;
    void ShowTyping();
    /// Lays out every line of the typing, however few lines the label keeps or however it ends them otherwise, so
    /// that scrolling reaches the caret.
    void ShowAllLines();
    void RevealCaret();

    std::string Shown(std::string_view text) const;
    /// Converts between the keyboard's offsets and the label's.
    std::size_t ToLabel(std::size_t offset) const;
    std::size_t FromLabel(std::size_t offset) const;
    std::size_t OffsetAt(Vec2 screen) const;
    std::size_t NeighbourLine(int direction);
    /// In the layout's space.
    Rect CaretBox() const;
    Rect ToLocal(const Rect& box) const;

    Ref<Text> label;
    Ref<Keyboard> keyboard;
    std::string maskCharacter;
    Rect lastCaretBox;
    double blinkStart = 0;
    /// What the label's own style cuts off, given back when the caret stops.
    struct Limits {
        int maxLines = 0;
        TextOverflow overflow = TextOverflow::Visible;
    };
    std::optional<Limits> ownLimits;
};

} // namespace Engine
