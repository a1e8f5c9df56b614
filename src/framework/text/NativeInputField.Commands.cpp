// The key commands, and the caret that they move.

#include "framework/text/NativeInputField.h"

#include "engine/core/Unicode.h"
#include "engine/device/Clipboard.h"
#include "engine/text/Fonts.h"

#include <algorithm>

namespace Trellis {

namespace {

constexpr std::u16string_view kSeparators = u" .,\t\r\n";
constexpr char32_t DeleteCharacter = 127;
constexpr char32_t LastSingleUnit = 0xFFFF;

int PreviousWordStart(std::u16string_view text, int position)
{
    // The search begins two units back, which skips a separator right before the position. In "ab
    // cd", 5 finds the space at 2 and gives 3, and 3 finds none and gives 0. Below 2 the
    // subtraction would go negative and wrap to a huge index.
    const std::size_t separator = position < 2 ? text.npos : text.find_last_of(kSeparators, position - 2);
    return separator == text.npos ? 0 : static_cast<int>(separator) + 1;
}

int NextWordStart(std::u16string_view text, int position)
{
    // Starts one past the position, so a separator at the position itself is passed over. In "ab
    // cd", 0 gives 3, and 3 gives the length, 5.
    const std::size_t separator = text.find_first_of(kSeparators, position + 1);
    return static_cast<int>(separator == text.npos ? text.size() : separator + 1);
}

/// Removes the code point that a UTF-16 index lies in: both halves of a surrogate pair go together.
void EraseAt(std::string& text, int index)
{
    // The index counts UTF-16 units while the string holds UTF-8 bytes, hence the conversion. At
    // the end of the text the range is empty and nothing is erased.
    const std::size_t start = Utf16IndexToOffset(text, index);
    std::size_t end = start;
    if (start < text.size())
        NextCodePoint(text, end);
    text.erase(start, end - start);
}

} // namespace

void NativeInputField::SetCaretPosition(int position)
{
    SetSelectionAnchorPosition(position);
    SetSelectionFocusPosition(position);
}

void NativeInputField::SetSelectionAnchorPosition(int position)
{
    // While a composition is under way the caret holds still, and the call is dropped.
    if (composition.empty())
        m_CaretPosition = ClampPos(position);
}

void NativeInputField::SetSelectionFocusPosition(int position)
{
    if (composition.empty())
        m_CaretSelectPosition = ClampPos(position);
}

void NativeInputField::MoveTextStart(bool shift)
{
    MoveTo(0, shift);
    UpdateLabel();
}

void NativeInputField::MoveTextEnd(bool shift)
{
    MoveTo(Length(), shift);
    UpdateLabel();
}

EditState NativeInputField::KeyPressed(const KeyEvent& event)
{
    // Only notes the cancel. DeactivateInputField is what puts the original text back.
    if (event.key == KeyCode::Escape) {
        m_WasCanceled = true;
        return EditState::Finish;
    }
    // With MultiLineNewline the key falls through to TypeCharacter and becomes a line break; every
    // other line type ends the edit here.
    if ((event.key == KeyCode::Return || event.key == KeyCode::KeypadEnter) && m_LineType != LineType::MultiLineNewline)
        return EditState::Finish;
    if (!RunEditingKey(event) && !RunShortcut(event))
        TypeCharacter(event.character);
    return EditState::Continue;
}

bool NativeInputField::RunEditingKey(const KeyEvent& event)
{
    switch (event.key) {
    case KeyCode::Backspace:
        Backspace();
        return true;
    case KeyCode::Delete:
        ForwardSpace();
        return true;
    case KeyCode::Home:
        MoveTextStart(event.shift);
        return true;
    case KeyCode::End:
        MoveTextEnd(event.shift);
        return true;
    case KeyCode::Left:
        MoveLeft(event.shift, event.control);
        return true;
    case KeyCode::Right:
        MoveRight(event.shift, event.control);
        return true;
    case KeyCode::Up:
        MoveUp(event.shift);
        return true;
    case KeyCode::Down:
        MoveDown(event.shift);
        return true;
    default:
        return false;
    }
}

bool NativeInputField::RunShortcut(const KeyEvent& event)
{
    // Modifiers must match exactly: Ctrl+Shift+C is no shortcut, and goes on to TypeCharacter with
    // whatever character the event carries.
    const auto withControl = [&](KeyCode key) {
        return event.key == key && event.control && !event.alt && !event.shift;
    };
    const auto withShift = [&](KeyCode key) { return event.key == key && event.shift && !event.control && !event.alt; };

    if (withControl(KeyCode::A)) {
        SelectAll();
    } else if (withControl(KeyCode::C) || withControl(KeyCode::Insert)) {
        Copy();
    } else if (withControl(KeyCode::V) || withShift(KeyCode::Insert)) {
        // Insert does not touch the label, so the paste updates it once at the end.
        Append(Clipboard::Get().Text());
        UpdateLabel();
    } else if (withControl(KeyCode::X)) {
        // Copy comes first, because Delete collapses the selection that it reads.
        Copy();
        Delete();
        FinishEdit();
    } else {
        return false;
    }
    return true;
}

void NativeInputField::TypeCharacter(char32_t character)
{
    if (!IsMultiLine() && (character == '\t' || character == '\n' || character == '\r'))
        return;
    if (character == '\r' || character == EndOfText)
        character = '\n';
    if (IsValidChar(character))
        Append(character);
    UpdateLabel();
}

bool NativeInputField::IsValidChar(char32_t character)
{
    if (character == 0 || character == DeleteCharacter)
        return false;
    // Tab and line break pass without a glyph. A carriage return needs no mention, since
    // TypeCharacter has already turned it into a line break.
    return character == '\t' || character == '\n' || Fonts::HasGlyph(character);
}

void NativeInputField::Append(std::string_view text)
{
    // Each character takes the same path as a typed one, so a paste that reaches the length limit
    // keeps its front part. Glyphs are not checked here, only control characters are dropped.
    for (const char32_t character : ToUtf32(text)) {
        if (character >= ' ' || character == '\t' || character == '\n' || character == '\r')
            Append(character);
    }
}

void NativeInputField::Append(char32_t character)
{
    // Whatever needs a surrogate pair is refused, U+1F600 for one. Insert relies on this when it
    // moves the caret by a single UTF-16 unit.
    const bool needsPair = character > LastSingleUnit || CategoryOf(character) == UnicodeCategory::Surrogate;
    if (needsPair || m_ReadOnly || Length() >= k_MaxTextLength || !Keyboard::IsInPlaceEditingAllowed())
        return;
    // The character is checked against the text as Insert will find it, with the selection gone
    // and the caret at its start. A result of zero inserts nothing and leaves the selection alone.
    if (const char32_t accepted = Check(TextWithoutSelection(), Selection().start, character))
        Insert(accepted);
}

void NativeInputField::Insert(char32_t character)
{
    if (m_ReadOnly)
        return;
    // The selection goes before the limit is measured, so a full field can still take a character
    // in place of selected ones. The limit applies only when it is above zero.
    Delete();
    if (m_CharacterLimit > 0 && GetLengthTextElement(m_Text) >= TotalLimit())
        return;
    m_Text.insert(Utf16IndexToOffset(m_Text, m_CaretPosition), ToUtf8(character));
    MoveTo(SelectionAnchorPosition() + 1, false);
    UpdateInPlaceKeyboard();
    SendOnValueChanged();
}

void NativeInputField::Backspace()
{
    const int anchor = SelectionAnchorPosition();
    if (m_ReadOnly || (Selection().length == 0 && anchor == 0))
        return;
    if (Selection().length > 0) {
        Delete();
    } else {
        // The index is that of the unit before the caret. For a lone surrogate pair with the caret
        // at 2, index 1 takes out both halves; the caret is then sent to 1, and ClampPos brings it
        // back to the new length.
        EraseAt(m_Text, anchor - 1);
        MoveTo(anchor - 1, false);
    }
    FinishEdit();
}

void NativeInputField::ForwardSpace()
{
    if (m_ReadOnly || (Selection().length == 0 && SelectionAnchorPosition() >= Length()))
        return;
    if (Selection().length > 0)
        Delete();
    else
        EraseAt(m_Text, SelectionAnchorPosition());
    FinishEdit();
}

void NativeInputField::Delete()
{
    // Changes text and caret only. The keyboard, the listeners and the label are left to the
    // caller, through FinishEdit or the rest of Insert.
    const TextRange selection = Selection();
    if (m_ReadOnly || selection.length == 0)
        return;
    m_Text = TextWithoutSelection();
    // Must follow the change of text, since ClampPos measures the text as it is now.
    MoveTo(selection.start, false);
}

void NativeInputField::FinishEdit()
{
    // The label comes last, so that it shows the text as the listeners have left it.
    UpdateInPlaceKeyboard();
    SendOnValueChanged();
    UpdateLabel();
}

void NativeInputField::UpdateInPlaceKeyboard()
{
    if (keyboard && Keyboard::IsInPlaceEditingAllowed())
        keyboard->SetText(m_Text);
}

void NativeInputField::Copy() const
{
    Clipboard::Get().SetText(m_InputType == InputType::Password ? "" : GetSelectedString());
}

std::string NativeInputField::GetSelectedString() const
{
    return Utf16Substring(m_Text, Selection().start, Selection().length);
}

std::string NativeInputField::TextWithoutSelection() const
{
    // Joins what lies on either side of the selection; with nothing selected this is the whole
    // text.
    return Utf16Substring(m_Text, 0, Selection().start) + Utf16Substring(m_Text, Selection().End());
}

void NativeInputField::SelectAll()
{
    m_CaretPosition = ClampPos(Length());
    m_CaretSelectPosition = ClampPos(0);
}

void NativeInputField::MoveLeft(bool shift, bool control)
{
    const int focus = SelectionFocusPosition();
    // Without shift, a selection is collapsed towards its start instead of stepping from the
    // focus. MoveRight does the same towards the end.
    if (Selection().length > 0 && !shift)
        MoveTo(Selection().start, false);
    else
        MoveTo(control ? PreviousWordStart(ToUtf16(m_Text), focus) : focus - 1, shift);
}

void NativeInputField::MoveRight(bool shift, bool control)
{
    const int focus = SelectionFocusPosition();
    if (Selection().length > 0 && !shift)
        MoveTo(Selection().End(), false);
    else
        MoveTo(control ? NextWordStart(ToUtf16(m_Text), focus) : focus + 1, shift);
}

/// With shift the anchor stays where it is.
void NativeInputField::MoveTo(int position, bool shift)
{
    if (!shift)
        m_CaretPosition = ClampPos(position);
    m_CaretSelectPosition = ClampPos(position);
}

/// The caret rule: every position leads to the end of the trimmed text.
int NativeInputField::ClampPos(int position)
{
    // The requested position decides only which length is returned. For "hello" with nothing to
    // trim, 0, 3 and 9 all give 5.
    return position < Length() ? Utf16Length(TrimText(m_Text, TotalLimit())) : Length();
}

TextRange NativeInputField::Selection() const
{
    // The anchor may lie on either side of the focus: anchor 5 and focus 2 give start 2 and length
    // 3.
    return {std::min(SelectionAnchorPosition(), SelectionFocusPosition()),
            std::abs(m_CaretPosition - m_CaretSelectPosition)};
}

} // namespace Trellis
