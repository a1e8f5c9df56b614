/*
 * Edits a string through a `Keyboard` that the field holds only while it is being edited.
 * Selecting the field opens it, its edits come back into `value`, and closing it leads to
 * `OnKeyboardClosed`, which settles the result and emits the final signals. Text set by code and
 * text typed by the player both pass through `Accept`, and `ShowValue` brings the label up to
 * date.
 */
#include "engine/ui/controls/InputField.h"

#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/ui/controls/TextCaret.h"

namespace Engine {

REGISTER_COMPONENT(InputField);

namespace {

constexpr auto PasswordMask = "●";

} // namespace

void InputField::SetText(std::string_view text)
{
    const std::string before = value;
    SetTextWithoutNotify(text);
    // Compares what the rules let through, so a text that they reduce to the old value emits
    // nothing. Listeners receive a reference to a copy, since one of them may set the text again.
    if (value != before)
        onValueChanged.Emit(std::string(value));
}

void InputField::SetTextWithoutNotify(std::string_view text)
{
    // Treats the whole text as typed into an empty field, so the old value doesn't count towards
    // the limit.
    value = Accept({}, 0, text);
    // The keyboard has its own text, which the next edit copies into `value`; left behind, it
    // would undo this change.
    if (keyboard)
        keyboard->SetText(value);
    ShowValue();
}

void InputField::SetContentType(ContentType type)
{
    contentType = type;
    ShowValue();
}

void InputField::SetLineType(LineType type)
{
    lineType = type;
    ShowValue();
}

Text& InputField::Label() const
{
    if (const Ref<Text> label = TextChild(0))
        return *label;
    throw Error("The input field {0} has no child with a text.", GetNode().Path());
}

void InputField::Activate()
{
    Select();
    BeginEditing();
}

void InputField::Deactivate()
{
    if (keyboard)
        keyboard->Close(KeyboardStatus::LostFocus);
}

void InputField::OnPointerDown(PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    if (keyboard)
        TextCaret::Of(Label())->PlaceAt(event.position);
}

void InputField::OnDrag(PointerEvent& event)
{
    TextCaret::Of(Label())->ExtendTo(event.position);
}

void InputField::Describe(Fields& fields)
{
    Selectable::Describe(fields);
    FIELDS(value, characterLimit, contentType, lineType, readOnly);
}

void InputField::OnCreate()
{
    Label().SetScroll(Vec2(0));
    ShowValue();
}

void InputField::OnSelect()
{
    BeginEditing();
}

void InputField::OnDeselect()
{
    Deactivate();
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    Deactivate();
}

void InputField::Update()
{
    if (!keyboard)
        return;
    // The placeholder also depends on the keyboard's composition, so it is checked each frame
    // during editing.
    ShowPlaceholder();
    if (!AcceptsInput())
        Deactivate();
}

void InputField::BeginEditing()
{
    // `Activate` may get here twice, once through `OnSelect` and once directly; the second call
    // finds the keyboard open and returns.
    if (keyboard || readOnly || !AcceptsInput())
        return;
    valueBeforeEditing = value;
    wasCancelled = false;
    wasSubmitted = false;
    keyboard = Keyboard::Open({.text = value,
                               .type = Preset().keyboardType,
                               .multiLine = GetLineType() == LineType::MultiLineNewline,
                               .enterFinishes = enterFinishes,
                               .secure = Preset().inputType == InputType::Password});
    keyboard->SetFilter({this, &InputField::Accept});
    keyboard->onClosed.Connect(this, &InputField::OnKeyboardClosed);
    keyboard->onEdited.Connect(this, [this] {
        value = keyboard->GetText();
        ShowValue();
        onValueChanged.Emit(std::string(value));
    });
    TextCaret::Of(Label())->Follow(keyboard, PasswordMask);
}

void InputField::OnKeyboardClosed()
{
    // Emptied before any signal goes out: the field then counts as unfocused, a listener can start
    // a new editing, and the `Deactivate` that deselecting causes finds nothing to close.
    const Ref<Keyboard> closed = std::exchange(keyboard, nullptr);
    const KeyboardStatus status = closed->Status();
    TextCaret::Of(Label())->Stop();
    wasCancelled = status == KeyboardStatus::Cancelled;
    wasSubmitted = status == KeyboardStatus::Done && closed->FocusStep() == 0;
    // Goes through `SetText`, so listeners of `onValueChanged` hear of the return to the old
    // value.
    if (wasCancelled)
        SetText(valueBeforeEditing);
    ShowValue();

    // The selection goes first, so that a listener can select this field or another again.
    if (IsSelected())
        ClearSelection();
    // A listener of `onEndEdit` may change the value; the copy lets `onSubmit` still report what
    // was entered.
    const std::string result = value;
    onEndEdit.Emit(result);
    if (closed->FocusStep() != 0) {
        if (const Ref<Selectable> next = NeighbourField(closed->FocusStep()))
            next->Select();
    } else if (status == KeyboardStatus::Done) {
        onSubmit.Emit(result);
    }
}

void InputField::ShowValue()
{
    Text& label = Label();
    // Typed tags are to appear as plain characters.
    label.SetRichText(false);
    label.SetWrap(lineType != LineType::SingleLine); // Also when the content type takes one line only.
    label.SetText(Preset().inputType == InputType::Password ? MaskText(value, PasswordMask) : value);
    ShowPlaceholder();
}

void InputField::ShowPlaceholder() const
{
    // A composition hides the placeholder even while `value` is still empty.
    if (const Ref<Text> placeholder = Placeholder())
        placeholder->SetEnabled(value.empty() && !(keyboard && !keyboard->Composition().text.empty()));
}

std::string InputField::Accept(std::string_view text, std::size_t offset, std::string_view typed) const
{
    // Inserts into a copy of the text so that each check sees the characters accepted before it,
    // then returns only the inserted part. With "ab", offset 1, a limit of 3 and "xy" typed,
    // `room` is 1: "x" gives "axb", "y" no longer fits, and the result is "x".
    std::string result(text);
    std::size_t end = offset;
    // Two positions advance together: `end` in bytes for the insertion, `index` in UTF-16 units
    // for validators and the limit. One "な" moves them by 3 and 1.
    int index = Utf16Length(text.substr(0, offset));
    int room = characterLimit > 0 ? characterLimit - Utf16Length(text) : std::numeric_limits<int>::max();
    for (char32_t character : ToUtf32(typed)) {
        if (character == '\n' && GetLineType() == LineType::SingleLine)
            continue;
        character = onValidateInput ? onValidateInput(result, index, character)
                                    : ValidateCharacter(Preset().validation, result, index, character, {index, 0});
        if (character == 0)
            continue;
        const std::string bytes = ToUtf8(character);
        const int units = Utf16Length(bytes);
        // Measured after validation, which may have replaced the character. One that needs two
        // units doesn't fit in a room of 1, and it ends the loop even if a shorter one follows.
        room -= units;
        if (room < 0)
            break;
        result.insert(end, bytes);
        end += bytes.size();
        index += units;
    }
    return result.substr(offset, end - offset);
}

Ref<Text> InputField::TextChild(int index) const
{
    for (const Ref<Node>& child : GetNode().Children()) {
        // The order of the test matters: `index` counts down only at children that have a text, so
        // others may stand between the label and the placeholder.
        if (const Ref<Text> text = child->Get<Text>(); text && index-- == 0)
            return text;
    }
    return nullptr;
}

} // namespace Engine
