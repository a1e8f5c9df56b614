/*
 * Holds the value, settings and label side of the text field. A new value goes through StoreText,
 * which drops unwanted bytes, trims to the limits, validates character by character where a
 * validation is set, and then updates the keyboard, the carets and the label. The line type
 * reaches the label as wrapping, through EnforceLabelOverflow. The text is stored as UTF-8,
 * positions are UTF-16 units, and the character limit counts graphemes.
 */
#include "framework/text/NativeInputField.h"

#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace Trellis {

REGISTER_COMPONENT(NativeInputField);

namespace {

/// Drops the line feeds that would start a line past the limit.
void JoinExtraLines(std::string& text, int lineLimit)
{
    int lines = 1;
    // The count is captured by reference, so copies of the predicate share it. With a limit of 2,
    // "a\nb\nc" keeps its first line feed and loses the second, giving "a\nbc".
    std::erase_if(text, [&](char byte) { return byte == '\n' && ++lines > lineLimit; });
}

TextStyle PlainStyleOf(const Text& label)
{
    TextStyle style = label.Style();
    // Tags in the value are thus measured as the characters they are.
    style.richText = false;
    return style;
}

} // namespace

void NativeInputField::SetText(std::string_view value)
{
    if (StoreText(value))
        SendOnValueChanged();
}

int NativeInputField::GetLengthTextElement(std::string_view value) const
{
    // With limit 10 and buffer 3, a text of 20 counts as 13, and IsValidCharacterLimit fails. With
    // both at 0 the result is 0 for any text, and that check passes.
    return std::min(GraphemeCount(value), TotalLimit());
}

void NativeInputField::SetContentType(ContentType type)
{
    if (std::exchange(m_ContentType, type) != type)
        EnforceContentType();
}

void NativeInputField::SetLineType(LineType type)
{
    if (std::exchange(m_LineType, type) == type)
        return;
    // These two types allow any line type. The others turn into Custom by plain assignment, which
    // leaves the remaining settings of their preset in force.
    if (m_ContentType != ContentType::Standard && m_ContentType != ContentType::Autocorrected)
        m_ContentType = ContentType::Custom;
    EnforceLabelOverflow();
}

void NativeInputField::SetAsteriskChar(char32_t character)
{
    m_AsteriskChar = ToUtf8(character);
    UpdateLabel();
}

void NativeInputField::SetTextComponent(Ref<NativeText> label)
{
    m_TextComponent = std::move(label);
    EnforceLabelOverflow();
    WatchLabel();
}

float NativeInputField::PreferredWidth()
{
    return m_TextComponent ? TextLayout::Measure(m_Text, PlainStyleOf(*m_TextComponent)).x : 0;
}

float NativeInputField::PreferredHeight(float width)
{
    return m_TextComponent ? TextLayout::Measure(m_Text, PlainStyleOf(*m_TextComponent), width).y : 0;
}

void NativeInputField::Describe(Fields& fields)
{
    Selectable::Describe(fields);
    fields.Add("textComponent", m_TextComponent);
    fields.Add("placeholder", m_Placeholder, Fields::Need::Optional);
    fields.Add("value", m_Text);
    fields.Add("contentType", m_ContentType);
    fields.Add("inputType", m_InputType);
    fields.Add("keyboardType", m_KeyboardType);
    fields.Add("lineType", m_LineType);
    fields.Add("characterValidation", m_CharacterValidation);
    fields.Add("characterLimit", m_CharacterLimit);
    fields.Add("characterLimitBuffer", m_CharacterLimitBuffer);
    fields.Add("lineLimit", m_LineLimit);
    fields.Add("readOnly", m_ReadOnly);
    fields.Add("hideMobileInput", m_HideMobileInput);
    fields.Add("shouldActivateOnSelect", m_ShouldActivateOnSelect);
    fields.Add("asteriskChar", m_AsteriskChar);
    // The bindings refer to the members of caretStyle, so FIELDS works on these and not on copies.
    auto& [caretColor, selectionColor, caretBlinkRate, caretWidth] = caretStyle;
    FIELDS(caretColor, selectionColor, caretBlinkRate, caretWidth);
}

void NativeInputField::OnCreate()
{
    // A preset overwrites the settings that the members hold by now; separate settings last only
    // with a content type that has no preset.
    EnforceContentType();
    CreateScroll();
}

void NativeInputField::OnEnable()
{
    Selectable::OnEnable();
    WatchLabel();
    // OnDisable dropped the subscription, so a resize in the meantime has gone unnoticed.
    UpdateLabel();
}

void NativeInputField::OnDisable()
{
    DeactivateInputField();
    labelChanges.Dispose();
    Selectable::OnDisable();
}

char32_t NativeInputField::Validate(std::string_view text, int position, char32_t character) const
{
    // While the field is disabled the built-in validation lets each character through unchanged;
    // onValidateInput, called from Check, still applies.
    return IsEnabled() ? ValidateCharacter(m_CharacterValidation, text, position, character, Selection()) : character;
}

/// Tells whether the value was another than the present one.
bool NativeInputField::StoreText(std::string_view value)
{
    // The raw value is compared, before any cleaning. On a single line, "a\nb" over a present "ab"
    // therefore counts as a change.
    if (value == m_Text)
        return false;
    // Copied before m_Text is touched, because the value may be a view into it.
    std::string text(value);
    std::erase_if(text, [&](char byte) { return byte == '\0' || (!IsMultiLine() && (byte == '\n' || byte == '\t')); });

    if (onValidateInput || m_CharacterValidation != CharacterValidation::None) {
        m_Text.clear();
        m_CaretPosition = m_CaretSelectPosition = Utf16Length(text);
        // Trimming comes before validation, so refused characters use up the limit: with a total
        // of 3 and a validator that refuses '-', "1-23" is trimmed to "1-2" and stored as "12".
        for (const char32_t character : ToUtf32(TrimText(text, TotalLimit())))
            AppendValidated(character);
    } else {
        m_Text = TrimText(text, TotalLimit());
    }

    if (keyboard)
        keyboard->SetText(m_Text);
    // Validation may have shortened the text after TrimText placed the carets.
    m_CaretPosition = std::min(m_CaretPosition, Length());
    m_CaretSelectPosition = std::min(m_CaretSelectPosition, Length());
    UpdateLabel();
    return true;
}

std::string NativeInputField::TrimText(std::string_view value, int limit)
{
    std::string text(value);
    // Line feeds go first, so that the dropped ones don't count as characters below.
    if (m_LineType == LineType::MultiLineNewline && m_LineLimit > 0)
        JoinExtraLines(text, m_LineLimit);
    // The count stops at TotalLimit, so a longer text only equals that limit and never exceeds it;
    // hence >=. A text of just that length is cut to itself.
    if (m_CharacterLimit > 0 && GetLengthTextElement(text) >= limit)
        text = GraphemeSubstring(text, 0, limit);

    // A plain clamp: the caret rule itself trims.
    const int length = Utf16Length(text);
    m_CaretPosition = std::clamp(m_CaretPosition, 0, length);
    m_CaretSelectPosition = std::clamp(m_CaretSelectPosition, 0, length);
    // In StoreText this reads the selection before the keyboard is given the new text.
    if (keyboard)
        RememberSelection(text, keyboard->Selection().start);
    return text;
}

/// A caret inside the text steps back over the character that was refused.
void NativeInputField::RememberSelection(std::string_view text, int start)
{
    // The list must end with the text's size, or the search could yield end(), which is
    // dereferenced below. For "abcd" with boundaries 0 to 4, a start of 2 becomes 1, while a start
    // of 4 stays.
    const std::vector<std::size_t> boundaries = GraphemeBoundaries(text);
    auto element = std::ranges::lower_bound(boundaries, Utf16IndexToOffset(text, start));
    if (element != boundaries.begin() && *element != text.size())
        --element;
    currentSelection = {Utf16Length(text.substr(0, *element)), 0};
}

void NativeInputField::AppendValidated(char32_t character)
{
    // 0 means refused; a validator may also return another character, which is then stored
    // instead.
    if (const char32_t accepted = Check(m_Text, Length(), character))
        m_Text += ToUtf8(accepted);
}

char32_t NativeInputField::Check(std::string_view text, int position, char32_t character) const
{
    return onValidateInput ? onValidateInput(text, position, character) : Validate(text, position, character);
}

void NativeInputField::SendOnValueChanged()
{
    // Listeners get a copy, so one that sets the text again doesn't alter what the next ones
    // receive. The length below is read after they have run.
    onValueChanged.Emit(std::string(m_Text));
    onChangedCharacter.Emit(Length(), m_CharacterLimit);
}

void NativeInputField::UpdateLabel()
{
    if (!m_TextComponent)
        return;
    m_TextComponent->SetText(m_InputType == InputType::Password ? MaskText(m_Text, m_AsteriskChar) : m_Text);
    if (m_Placeholder)
        m_Placeholder->SetEnabled(m_Text.empty() && !(keyboard && !keyboard->Composition().text.empty()));
}

void NativeInputField::SetLimit(int& setting, int value)
{
    // A negative limit becomes 0, which is none. The present value isn't cut; limits take effect
    // in TrimText.
    setting = std::max(value, 0);
    UpdateLabel();
}

void NativeInputField::EnforceContentType()
{
    if (const auto preset = ContentPreset::Of(m_ContentType)) {
        if (preset->isSingleLine)
            m_LineType = LineType::SingleLine;
        // Assigned directly, since Customize would turn the content type into Custom.
        m_InputType = preset->inputType;
        m_KeyboardType = preset->keyboardType;
        m_CharacterValidation = preset->validation;
    }
    EnforceLabelOverflow();
}

void NativeInputField::EnforceLabelOverflow()
{
    if (m_TextComponent)
        m_TextComponent->SetWrap(IsMultiLine());
}

void NativeInputField::WatchLabel()
{
    labelChanges.Dispose();
    if (m_TextComponent)
        labelChanges = m_TextComponent->Rectangle().onResized.Connect(this, &NativeInputField::UpdateLabel);
}

int NativeInputField::Length() const
{
    // A character beyond U+FFFF takes four bytes in m_Text but counts as 2 here, so m_Text.size()
    // can't stand in for this.
    return Utf16Length(m_Text);
}

int NativeInputField::CompositionLength() const
{
    return Utf16Length(composition);
}

} // namespace Trellis
