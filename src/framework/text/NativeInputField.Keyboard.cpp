// Starting and ending an edit, and following the keyboard in between.

#include "framework/text/NativeInputField.h"

#include "engine/core/Unicode.h"
#include "engine/device/NativeTextPlugin.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/FlowLayout.h"
#include "framework/text/NativeTextRect.h"
#include "framework/text/NativeTextService.h"
#include "framework/text/NoRenderImage.h"

namespace Trellis {

namespace {

/// Gives a rectangle the place that another has in the same parent.
void CopyPlacement(RectTransform& from, RectTransform& to)
{
    to.SetMargin(from.Margin());
    to.SetGrow(from.Grow());
    // Margin and grow are copied in any case, the anchor values only when the source is anchored.
    if (!from.IsAnchored())
        return;
    to.SetPivot(from.Pivot());
    to.SetAnchors(from.AnchorMin(), from.AnchorMax());
    to.SetSizeDelta(from.SizeDelta());
    to.SetAnchoredPosition(from.AnchoredPosition());
}

} // namespace

void NativeInputField::ActivateInputField()
{
    if (!m_TextComponent || !AcceptsInput())
        return;
    // An edit that is already running only gets its hidden keyboard back. The flag set below then
    // has no effect, since LateUpdate drops it while input is allowed.
    if (m_AllowInput && keyboard && !keyboard->IsVisible()) {
        keyboard->Show();
        keyboard->SetText(m_Text);
    }
    m_ShouldActivateNextUpdate = true;
}

void NativeInputField::DeactivateInputField()
{
    // Clearing the flag first makes a nested call, from a listener or from a deselection, return
    // at once, so one edit sends onEndEdit at most once.
    if (!std::exchange(m_AllowInput, false))
        return;
    // The keyboard goes in any case: one that stayed open would swallow every key, the back key too.
    if (const Ref<Keyboard> closing = std::exchange(keyboard, nullptr)) {
        closing->Close(KeyboardStatus::Done);
        NativeTextPlugin::Get().ShowKeyboardIn(m_TextComponent->Id(), nullptr);
    }
    if (composing.IsActive()) {
        composing.Dispose();
        // Must be empty before SetCaretPosition below, which ignores its call during a
        // composition.
        composition.clear();
        Input::StopTextInput();
    }
    UpdateLabel();
    if (!m_TextComponent || !IsInteractable())
        return;

    // The text is restored before the signal, so listeners to the end of a cancelled edit receive
    // the original.
    if (m_WasCanceled)
        SetText(m_OriginalText);
    // Sends a copy, so that a listener that sets the text does not alter what the next one
    // receives.
    onEndEdit.Emit(std::string(m_Text));
    SetCaretPosition(0);
}

void NativeInputField::OnSubmit()
{
    if (AcceptsInput() && !m_AllowInput)
        m_ShouldActivateNextUpdate = true;
}

void NativeInputField::OnPointerDown(PointerEvent& event)
{
    if (!MayDrag())
        return;
    Selectable::OnPointerDown(event);
    // Where editing in place is allowed, or a keyboard is already showing, the start is left to
    // the click.
    if (!Keyboard::IsInPlaceEditingAllowed() && !(keyboard && keyboard->IsVisible()) && ShouldActivateOnSelect())
        ActivateInputField();
    UpdateLabel();
}

void NativeInputField::OnPointerClick(PointerEvent&)
{
    ActivateInputField();
}

void NativeInputField::OnSelect()
{
    if (ShouldActivateOnSelect())
        ActivateInputField();
    onSelected.Emit(true);
}

void NativeInputField::OnDeselect()
{
    // Drops a start that was requested but not yet carried out, or LateUpdate would open an edit
    // on a field that has lost the selection.
    m_ShouldActivateNextUpdate = false;
    DeactivateInputField();
    onSelected.Emit(false);
}

void NativeInputField::LateUpdate()
{
    if (std::exchange(m_ShouldActivateNextUpdate, false) && !m_AllowInput)
        return ActivateInputFieldInternal();
    // How the field is edited is fixed when the edit starts. If the platform's answer changes
    // midway, the edit ends rather than go on with the wrong kind of input.
    if (m_AllowInput && m_TouchKeyboardAllowsInPlaceEditing != Keyboard::IsInPlaceEditingAllowed())
        DeactivateInputField();
    if (m_AllowInput && !m_TouchKeyboardAllowsInPlaceEditing)
        FollowKeyboard();
}

void NativeInputField::ActivateInputFieldInternal()
{
    Select();
    // Selecting may run OnSelect, which can request a start again; clearing the flag here keeps
    // that request from outliving this start.
    m_ShouldActivateNextUpdate = false;
    m_TouchKeyboardAllowsInPlaceEditing = Keyboard::IsInPlaceEditingAllowed();
    if (m_TouchKeyboardAllowsInPlaceEditing) {
        Input::StartTextInput(Rectangle().ScreenBounds());
        composing =
            Input::OnComposition().Connect(this, [this](const CompositionInput& input) { composition = input.text; });
        OnFocus();
    } else {
        OpenKeyboard();
    }
    m_AllowInput = true;
    // Kept for DeactivateInputField, which returns to it when the edit is cancelled.
    m_OriginalText = m_Text;
    m_WasCanceled = false;
    UpdateLabel();
}

void NativeInputField::OpenKeyboard()
{
    keyboard = Keyboard::Open({.text = m_Text,
                               .type = m_KeyboardType,
                               .multiLine = IsMultiLine(),
                               .secure = m_InputType == InputType::Password});
    NativeTextPlugin::Get().ShowKeyboardIn(m_TextComponent->Id(), keyboard);
    MoveTextEnd(false);
}

void NativeInputField::FollowKeyboard()
{
    // Listeners may end the edit, and the keyboard with it, at any step.
    const Ref<Keyboard> followed = keyboard;
    if (!followed)
        return Deselect();
    // A keyboard that has gone hands over its last text here, before the edit is ended below.
    if (!followed->IsVisible()) {
        if (!m_ReadOnly)
            SetText(followed->GetText());
    } else if (followed->GetText() != m_Text && !TakeKeyboardText()) {
        return Deselect();
    } else {
        UpdateLabel();
        UpdateScrollPosition(followed->Selection());
    }

    // Looks at the member, not at the local: if a listener has already ended the edit, the member
    // is null and nothing is left to end.
    if (keyboard && !keyboard->IsVisible()) {
        // Set before Deselect, because DeactivateInputField reads it to choose between the typed
        // and the original text.
        m_WasCanceled = keyboard->Status() == KeyboardStatus::Cancelled;
        Deselect();
        // Deselecting lets go of the member, so the focus step is read from the local reference.
        if (const Ref<Selectable> next = followed->FocusStep() != 0 ? NeighbourField(followed->FocusStep()) : nullptr)
            next->Select();
    }
}

bool NativeInputField::TakeKeyboardText()
{
    if (m_ReadOnly) {
        // Overwrites what was typed and lets the edit go on.
        keyboard->SetText(m_Text);
        return true;
    }

    const std::string typed = keyboard->GetText();
    bool submits = false;
    // The text is rebuilt from nothing, so that Check sees each character against those accepted
    // before it. The length counts UTF-16 units: after "a" and one surrogate pair the next
    // position is 3.
    m_Text.clear();
    int length = 0;
    for (const char32_t character : ToUtf32(typed)) {
        const char32_t accepted = Check(m_Text, length, character == '\r' || character == EndOfText ? '\n' : character);
        // With MultiLineSubmit the first accepted line break ends the edit: "ab", a break and "cd"
        // leave "ab", and the false result makes FollowKeyboard deselect.
        submits = accepted == '\n' && m_LineType == LineType::MultiLineSubmit;
        if (submits)
            break;
        const std::string bytes = accepted ? ToUtf8(accepted) : "";
        m_Text += bytes;
        length += Utf16Length(bytes);
    }

    m_Text = TrimText(m_Text, TotalLimit());
    // The keyboard is written to only when checking or trimming changed something, and its
    // selection is then set again.
    if (m_Text != typed) {
        keyboard->SetText(m_Text);
        keyboard->SetSelection(currentSelection);
    }
    if (!submits)
        SendOnValueChanged();
    return !submits;
}

void NativeInputField::Deselect()
{
    // A selected field is ended by way of OnDeselect. One that is not selected has no such call to
    // wait for, so it is ended directly.
    if (IsSelected())
        ClearSelection();
    else
        DeactivateInputField();
}

bool NativeInputField::MayDrag() const
{
    return AcceptsInput() && m_TextComponent && (Keyboard::IsInPlaceEditingAllowed() || m_HideMobileInput);
}

void NativeInputField::CreateScroll()
{
    if (!m_TextComponent)
        return;
    m_TextComponent->SetNotAdjust(false);
    m_TextComponent->SetRealTime(true);
    // An existing scroll view marks the work as done, so a second call does not nest another.
    if (!IsMultiLine() || scrollRect)
        return;

    // A scroll view is its own viewport. The column gives the label its width, and grows with the label's height.
    RectTransform& label = m_TextComponent->Rectangle();
    const Ref<Node> scroll = Node::Create("scroll", GetNode());
    scrollRect = scroll->Add<ScrollView>();
    scroll->Add<NoRenderImage>();
    // Copied while the label still has its own placement, which is cleared below once it moves
    // into the column.
    CopyPlacement(label, scrollRect->Rectangle());
    if (!m_TextComponent->ParentRect())
        m_TextComponent->SetParentRect(scroll->Add<NativeTextRect>());

    const Ref<Node> content = Node::Create("content", scroll);
    content->Add<FlowLayout>(LayoutKind::Column);
    label.GetNode().SetParent(content);
    label.ClearAnchors();
    label.SetMargin({});
    label.SetWidth(std::nullopt);
    label.SetAnchoredPosition({0, 0});
}

void NativeInputField::UpdateScrollPosition(TextRange selection)
{
    // Scrolls only when the selection has changed. FollowKeyboard comes here repeatedly, and would
    // otherwise undo any scrolling by hand.
    if (scrollRect && std::exchange(oldSelection, selection) != selection)
        scrollRect->SetVerticalNormalizedPosition(ScrollPositionFor(selection));
}

/// From 1 at the top to 0 at the bottom.
float NativeInputField::ScrollPositionFor(TextRange selection)
{
    const float textHeight = m_TextComponent->Rectangle().Height();
    const float viewportHeight = scrollRect->Rectangle().Height();
    // Text that fits stays at the top. Past this check the text height is above zero, so the
    // division below is sound.
    if (viewportHeight <= 0 || viewportHeight > textHeight)
        return 1;
    const float caretDepth = NativeTextService::GetDisplayHeight(*m_TextComponent, TrimText(m_Text, selection.End()));
    if (caretDepth < viewportHeight)
        return 1;
    if (textHeight - caretDepth < viewportHeight)
        return 0;
    // Aims to centre the caret. With a text of 1000 and a viewport of 200, a depth of 500 gives 1
    // + (100 - 500) / 1000 = 0.6, while 150 gives 1 and 850 gives 0 above.
    return Clamp01(1 + (viewportHeight / 2 - caretDepth) / textHeight);
}

} // namespace Trellis
