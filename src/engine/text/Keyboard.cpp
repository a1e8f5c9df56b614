/*
 * Edits a text from the player's key, text and composition events while one keyboard holds the
 * focus. Show takes the focus and connects the input signals, and Close undoes both before it
 * emits onClosed. Keys either move the selection through Select or change the text through Type
 * and EraseTowards, which meet in Replace, where onEdited is emitted. Anchor and caret are byte
 * offsets; Selection and SetSelection convert them to and from UTF-16 units.
 */
#include "engine/text/Keyboard.h"

#include "engine/core/Global.h"
#include "engine/core/Unicode.h"
#include "engine/device/Clipboard.h"

#include <algorithm>

namespace Engine {

namespace {

// The reference is weak, so holding the focus does not keep a keyboard alive.
struct KeyboardFocus {
    Weak<Keyboard> keyboard;
    bool allowsInPlaceEditing = false;
};

/// Makes the text valid UTF-8 and drops the control characters that a field cannot hold.
std::string Clean(std::string_view text, bool multiLine)
{
    std::u32string codePoints = ToUtf32(text);
    // A pasted "a\r\nb" becomes "a\nb" in a multi-line text and "ab" in any other, as the carriage
    // return is a control character too.
    std::erase_if(codePoints, [&](char32_t codePoint) {
        return CategoryOf(codePoint) == UnicodeCategory::Control && !(multiLine && codePoint == '\n');
    });
    return ToUtf8(codePoints);
}

} // namespace

Ref<Keyboard> Keyboard::Open(KeyboardOptions options)
{
    const Ref<Keyboard> keyboard = Make<Keyboard>(std::move(options));
    keyboard->Show();
    return keyboard;
}

Ref<Keyboard> Keyboard::Current()
{
    return Global<KeyboardFocus>().keyboard;
}

bool Keyboard::IsInPlaceEditingAllowed()
{
    return Global<KeyboardFocus>().allowsInPlaceEditing;
}

void Keyboard::SetInPlaceEditingAllowed(bool allowed)
{
    Global<KeyboardFocus>().allowsInPlaceEditing = allowed;
}

// The parameter has been moved from by the time the text is set, hence `this->options`. The
// offsets read the member `text`, which is declared before them and so is already filled.
Keyboard::Keyboard(KeyboardOptions options)
    : options(std::move(options)), text(this->options.text), anchor(text.size()), caret(text.size())
{}

Keyboard::~Keyboard()
{
    if (IsVisible() && !IsResetting())
        Input::StopTextInput();
}

void Keyboard::Show()
{
    if (IsVisible())
        return;
    // The previous keyboard must close first: its Close clears the focus and stops the text input,
    // which would undo the steps below.
    if (const Ref<Keyboard> previous = Current())
        previous->Close(KeyboardStatus::LostFocus);
    Global<KeyboardFocus>().keyboard = this;
    status = KeyboardStatus::Visible;
    focusStep = 0;

    listening.Add(Input::OnKey().Connect(this, &Keyboard::OnKey));
    listening.Add(Input::OnText().Connect(this, [this](const std::string& typed) { Type(typed); }));
    listening.Add(Input::OnComposition().Connect(this, [this](const CompositionInput& input) { composition = input; }));
    Input::StartTextInput(caretArea);
}

void Keyboard::Close(KeyboardStatus reason)
{
    if (!IsVisible())
        return;
    // A handler of `onClosed` may drop the last other reference, so this one keeps the object
    // alive until the call ends.
    const Ref<Keyboard> self = this;
    // Set before the signal, so that handlers can read the reason and a Close from within one
    // returns at once.
    status = reason;
    composition = {};
    listening.Clear();
    Global<KeyboardFocus>().keyboard = nullptr;
    Input::StopTextInput();
    onClosed.Emit();
}

void Keyboard::SetText(std::string value)
{
    if (value == text)
        return;
    // With "hello" and the caret at 3, two bytes follow it, so in "hi there" it lands at 6. The
    // limit keeps the subtraction below from wrapping when the new text is shorter than that.
    const std::size_t fromEnd = std::min(text.size() - caret, value.size());
    text = std::move(value);
    Select(text.size() - fromEnd, text.size() - fromEnd);
}

void Keyboard::Select(std::size_t newAnchor, std::size_t newCaret)
{
    // The last boundary at or before each offset is taken: with boundaries 0, 1 and 4, offset 2
    // becomes 1. An offset past the end becomes the last boundary.
    const auto boundaries = GraphemeBoundaries(text);
    anchor = *std::prev(std::ranges::upper_bound(boundaries, newAnchor));
    caret = *std::prev(std::ranges::upper_bound(boundaries, newCaret));
}

TextRange Keyboard::Selection() const
{
    const std::string_view whole = text;
    const int start = Utf16Length(whole.substr(0, SelectionStart()));
    return {start, Utf16Length(whole.substr(0, SelectionEnd())) - start};
}

void Keyboard::SetSelection(TextRange range)
{
    Select(Utf16IndexToOffset(text, range.start), Utf16IndexToOffset(text, range.End()));
}

void Keyboard::SetCaretArea(const Rect& screenArea)
{
    // An area set while hidden is only stored; Show passes it on.
    if (std::exchange(caretArea, screenArea) != screenArea && IsVisible())
        Input::StartTextInput(caretArea);
}

void Keyboard::OnKey(KeyInput& input)
{
    // The space comes as typed text too, and the developer's key is not the keyboard's.
    if (input.key == Key::Space || input.key == Key::F12)
        return;
    // Marked even when the input method takes the key.
    input.handled = true;
    if (!composition.text.empty())
        return; // The key belongs to the input method.

    switch (input.key) {
    case Key::Escape:
        return Close(KeyboardStatus::Cancelled);
    case Key::Enter:
        return options.multiLine && (!options.enterFinishes || input.shift) ? Type("\n") : Close(KeyboardStatus::Done);
    case Key::Tab:
        focusStep = input.shift ? -1 : 1;
        return Close(KeyboardStatus::Done);
    case Key::Backspace:
        return EraseTowards(Neighbour(caret, -1));
    case Key::Delete:
        return EraseTowards(Neighbour(caret, 1));
    case Key::SelectAll:
        return Select(0, text.size());
    case Key::Copy:
        return Copy();
    case Key::Cut:
        Copy();
        // With nothing selected, the caret as its own target erases nothing.
        return EraseTowards(caret);
    case Key::Paste:
        return Type(Clipboard::Get().Text());
    default:
        const std::size_t target = TargetOf(input);
        // Shift leaves the anchor where it is, which extends the selection; otherwise both ends
        // meet at the target.
        return Select(input.shift ? anchor : target, target);
    }
}

std::size_t Keyboard::TargetOf(const KeyInput& input) const
{
    // Left and Right without Shift first shrink a selection to its near end instead of stepping
    // past it.
    const bool collapses = anchor != caret && !input.shift;
    switch (input.key) {
    case Key::Left:
        return collapses ? SelectionStart() : Neighbour(caret, -1);
    case Key::Right:
        return collapses ? SelectionEnd() : Neighbour(caret, 1);
    case Key::Up:
        return findNeighbourLine ? findNeighbourLine(-1) : 0;
    case Key::Down:
        return findNeighbourLine ? findNeighbourLine(1) : text.size();
    case Key::Home:
        // In "ab\ncd" with the caret at 4, the line feed at 2 gives 3. With none before the caret,
        // `npos` + 1 wraps to 0, the text's start.
        return std::string_view(text).substr(0, caret).rfind('\n') + 1;
    default:
        return std::min(text.find('\n', caret), text.size());
    }
}

std::size_t Keyboard::Neighbour(std::size_t offset, int direction) const
{
    const auto boundaries = GraphemeBoundaries(text);
    // The clamp makes a step beyond either end return that end, so Backspace at the start finds no
    // distance to erase.
    const auto index = std::ranges::lower_bound(boundaries, offset) - boundaries.begin() + direction;
    return boundaries[std::clamp<std::ptrdiff_t>(index, 0, std::ssize(boundaries) - 1)];
}

void Keyboard::Type(std::string_view typed)
{
    composition = {};
    const std::string rest = text.substr(0, SelectionStart()) + text.substr(SelectionEnd());
    // The room is measured without the selection, whose units the new text may use. The filter
    // runs after this cut, and what it returns is inserted as it is.
    std::string accepted = Utf16Substring(Clean(typed, options.multiLine), 0, LongestText - Utf16Length(rest));
    if (filter)
        accepted = filter(rest, SelectionStart(), accepted);
    // When nothing is accepted, the selected text stays and no edit is reported.
    if (!accepted.empty())
        Replace(accepted);
}

void Keyboard::EraseTowards(std::size_t offset)
{
    if (anchor == caret)
        anchor = offset;
    if (anchor != caret)
        Replace({});
}

void Keyboard::Replace(std::string_view inserted)
{
    text.replace(SelectionStart(), SelectionEnd() - SelectionStart(), inserted);
    // The start is read before either offset is assigned, and replacing the text after it does not
    // move it.
    anchor = caret = SelectionStart() + inserted.size();
    onEdited.Emit();
}

void Keyboard::Copy() const
{
    if (anchor != caret && !options.secure)
        Clipboard::Get().SetText(text.substr(SelectionStart(), SelectionEnd() - SelectionStart()));
}

} // namespace Engine
