#pragma once

#include "engine/ui/Text.h"
#include "engine/ui/controls/InputRules.h"
#include "engine/ui/controls/Selectable.h"

namespace Engine {

/// A field to type into. Its first child with a text shows the value; a second is the placeholder, which shows while
/// the value is empty. Editing starts when it is selected, and ends with Enter, Escape or a press elsewhere; Tab ends
/// it too and starts editing the next field of the screen.
///
///     <InputField id="nameInput" characterLimit="12" padding="16 24"><Text/><Text text="なまえ"/></InputField>
class InputField : public Selectable, public IDragHandler {
public:
    const std::string& GetText() const { return value; }
    /// Keeps what the field's rules let through, and emits `onValueChanged` if that is a change.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    /// In UTF-16 units; 0 is no limit.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int limit) { characterLimit = std::max(limit, 0); }
    ContentType GetContentType() const { return contentType; }
    void SetContentType(ContentType type);
    /// Content types other than the standard ones take a single line, though a field of several lines wraps it.
    LineType GetLineType() const { return Preset().isSingleLine ? LineType::SingleLine : lineType; }
    void SetLineType(LineType type);
    /// Whether Enter ends the editing of a field whose lines break where the player types one, which Shift+Enter
    /// then does.
    void SetEnterFinishes(bool finishes) { enterFinishes = finishes; }
    void SetReadOnly(bool isReadOnly) { readOnly = isReadOnly; }

    Text& Label() const;
    /// Empty if the template gives none.
    Ref<Text> Placeholder() const { return TextChild(1); }
    /// The lines that the value takes at the field's width, wrapped ones included.
    int LineCount() const { return Label().LineCount(); }

    bool IsFocused() const { return static_cast<bool>(keyboard); }
    bool TakesText() const override { return true; }
    /// Whether Escape ended the last editing, which put the old value back.
    bool WasCancelled() const { return wasCancelled; }
    /// Whether the keyboard's done key ended the last editing, which is then a submit.
    bool WasSubmitted() const { return wasSubmitted; }
    /// Selects the field and starts editing.
    void Activate();
    /// Ends editing.
    void Deactivate();

    void OnPointerDown(PointerEvent& event) override;
    bool AcceptsDrag(const PointerEvent&) const override { return IsFocused(); }
    void OnDrag(PointerEvent& event) override;
    void Describe(Fields& fields) override;

    Signal<const std::string&> onValueChanged;
    /// Editing has ended, in whatever way.
    Signal<const std::string&> onEndEdit;
    /// Enter has ended editing. Follows `onEndEdit`; Tab is no submit.
    Signal<const std::string&> onSubmit;
    /// Takes the place of the content type's validation.
    InputValidator onValidateInput;

protected:
    void OnCreate() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;

private:
    void Update() override;
    void BeginEditing();
    void OnKeyboardClosed();
    void ShowValue();
    void ShowPlaceholder() const;
    /// What is let through of `typed` at `offset` of `text`.
    std::string Accept(std::string_view text, std::size_t offset, std::string_view typed) const;
    ContentPreset Preset() const { return ContentPreset::Of(contentType).value_or(ContentPreset()); }
    Ref<Text> TextChild(int index) const;

    std::string value;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool enterFinishes = false;
    bool readOnly = false;

    Ref<Keyboard> keyboard;
    std::string valueBeforeEditing;
    bool wasCancelled = false;
    bool wasSubmitted = false;
};

} // namespace Engine
