#pragma once

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/device/Input.h"

#include <string>
#include <string_view>

namespace Engine {

/// The keys that an on-screen keyboard would offer. A hardware keyboard has them all.
enum class KeyboardType { Default, AsciiCapable, NumbersAndPunctuation, NumberPad, NamePhonePad, EmailAddress };

enum class KeyboardStatus { Visible, Done, Cancelled, LostFocus };

/// A range of a text in UTF-16 units.
struct TextRange {
    int start = 0;
    int length = 0;

    int End() const { return start + length; }
    bool operator==(const TextRange&) const = default;
};

struct KeyboardOptions {
    std::string text = {};
    KeyboardType type = KeyboardType::Default;
    /// Whether the text holds line feeds, which Enter types. Otherwise Enter finishes.
    bool multiLine = false;
    /// With `multiLine`, Enter finishes all the same and Shift+Enter types the line feed, as a chat line's does on a
    /// desktop's keyboard, which has no done key of its own.
    bool enterFinishes = false;
    /// A secure text cannot be copied.
    bool secure = false;
};

/// One spell of typing: a text and a selection that follow the player's keys and input method until Enter finishes
/// it or Escape cancels it. Only the newest keyboard is visible. Offsets are bytes.
class Keyboard final : public Object {
public:
    /// Gives what is really inserted when `typed` arrives at `offset` of `text`, from which the selection is gone.
    using Filter = Callback<std::string(std::string_view text, std::size_t offset, std::string_view typed)>;

    /// The most that can be typed, in UTF-16 units.
    static constexpr int LongestText = 16382;

    /// Opens with the caret at the end of the text.
    static Ref<Keyboard> Open(KeyboardOptions options);
    /// The keyboard that takes the player's typing, if any.
    static Ref<Keyboard> Current();
    /// Whether fields that can are to take key events themselves instead of opening a keyboard. Off by default.
    static bool IsInPlaceEditingAllowed();
    static void SetInPlaceEditingAllowed(bool allowed);

    explicit Keyboard(KeyboardOptions options);
    ~Keyboard() override;

    const KeyboardOptions& Options() const { return options; }
    KeyboardStatus Status() const { return status; }
    /// Which way Tab, which finishes the typing too, asked to move to another field: 1 on, -1 back, 0 not at all.
    int FocusStep() const { return focusStep; }
    bool IsVisible() const { return status == KeyboardStatus::Visible; }
    void Show();
    /// Stops taking keys, and emits `onClosed`.
    void Close(KeyboardStatus reason);

    /// Without what the input method is still composing.
    const std::string& GetText() const { return text; }
    /// Replaces the text without an event. The caret keeps its distance from the end.
    void SetText(std::string value);
    const CompositionInput& Composition() const { return composition; }
    void SetFilter(Filter value) { filter = std::move(value); }

    /// The end of the selection that stays when it is extended.
    std::size_t Anchor() const { return anchor; }
    std::size_t Caret() const { return caret; }
    /// Both ends move back to the start of the character they are in.
    void Select(std::size_t newAnchor, std::size_t newCaret);
    TextRange Selection() const;
    void SetSelection(TextRange range);

    /// Tells the input method where on the screen to show its candidates.
    void SetCaretArea(const Rect& screenArea);

    /// The player has changed the text.
    Signal<> onEdited;
    /// It is no longer visible; `Status` says why.
    Signal<> onClosed;
    /// Gives the offset on the line above (-1) or below (1) the caret. Without it those keys go to the text's ends.
    Callback<std::size_t(int direction)> findNeighbourLine;

private:
    void OnKey(KeyInput& input);
    void Type(std::string_view typed);
    void EraseTowards(std::size_t offset);
    void Replace(std::string_view inserted);
    void Copy() const;
    std::size_t TargetOf(const KeyInput& input) const;
    std::size_t Neighbour(std::size_t offset, int direction) const;
    std::size_t SelectionStart() const { return std::min(anchor, caret); }
    std::size_t SelectionEnd() const { return std::max(anchor, caret); }

    KeyboardOptions options;
    KeyboardStatus status = KeyboardStatus::Done;
    int focusStep = 0;
    std::string text;
    std::size_t anchor = 0;
    std::size_t caret = 0;
    CompositionInput composition;
    Filter filter;
    Rect caretArea;
    SubscriptionGroup listening;
};

} // namespace Engine
