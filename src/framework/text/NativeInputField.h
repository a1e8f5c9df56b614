#pragma once

#include "engine/ui/controls/InputRules.h"
#include "engine/ui/controls/Selectable.h"
#include "framework/text/NativeText.h"

namespace Engine {
class ScrollView;
}

namespace Trellis {

/// The keys that a `NativeInputField` has commands for.
enum class KeyCode {
    None,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    Left,
    Right,
    Up,
    Down,
    Return,
    KeypadEnter,
    Escape,
    A,
    C,
    V,
    X
};

struct KeyEvent {
    KeyCode key = KeyCode::None;
    char32_t character = 0;
    bool control = false;
    bool alt = false;
    bool shift = false;
};

enum class EditState { Continue, Finish };

/// A field for what players write, drawn by the native text plugin. The typing happens in the keyboard, whose text the
/// field mirrors, validates and trims each frame. Its limit counts the characters that a reader sees, and a buffer
/// beyond it lets a screen show that a text is too long. All other lengths and indices are UTF-16 units.
class NativeInputField : public Selectable, public IDragHandler, public LayoutContent {
public:
    static constexpr int k_MaxTextLength = Keyboard::LongestText;

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value) { StoreText(value); }

    /// 0 is no limit.
    int CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit) { SetLimit(m_CharacterLimit, limit); }
    int CharacterLimitBuffer() const { return m_CharacterLimitBuffer; }
    void SetCharacterLimitBuffer(int buffer) { SetLimit(m_CharacterLimitBuffer, buffer); }
    int LineLimit() const { return m_LineLimit; }
    void SetLineLimit(int limit) { SetLimit(m_LineLimit, limit); }
    /// The number of characters, counted no further than the limit and its buffer.
    int GetLengthTextElement(std::string_view value) const;
    bool IsValidCharacterLimit() const { return m_CharacterLimit >= GetLengthTextElement(m_Text); }

    ContentType GetContentType() const { return m_ContentType; }
    /// Applies the type's preset. Changing one of the settings of a preset makes the type `Custom`.
    void SetContentType(ContentType type);
    LineType GetLineType() const { return m_LineType; }
    void SetLineType(LineType type);
    bool IsMultiLine() const { return m_LineType != LineType::SingleLine; }
    InputType GetInputType() const { return m_InputType; }
    void SetInputType(InputType type) { Customize(m_InputType, type); }
    KeyboardType GetKeyboardType() const { return m_KeyboardType; }
    void SetKeyboardType(KeyboardType type) { Customize(m_KeyboardType, type); }
    CharacterValidation GetCharacterValidation() const { return m_CharacterValidation; }
    void SetCharacterValidation(CharacterValidation validation) { Customize(m_CharacterValidation, validation); }
    void SetAsteriskChar(char32_t character);
    bool IsReadOnly() const { return m_ReadOnly; }
    void SetReadOnly(bool readOnly) { m_ReadOnly = readOnly; }
    /// A phone's keyboard may show the text in a box of its own; a desktop's types into the field itself.
    bool ShouldHideMobileInput() const { return true; }
    virtual bool ShouldActivateOnSelect() const { return m_ShouldActivateOnSelect; }

    const Ref<NativeText>& TextComponent() const { return m_TextComponent; }
    void SetTextComponent(Ref<NativeText> label);
    /// Enabled while the label is empty.
    const Ref<Graphic>& Placeholder() const { return m_Placeholder; }
    void SetPlaceholder(Ref<Graphic> placeholder) { m_Placeholder = std::move(placeholder); }
    void ForceLabelUpdate() { UpdateLabel(); }
    /// A point of the screen in the label's space.
    Vec2 ScreenToLocal(Vec2 screen) const { return m_TextComponent->Rectangle().ScreenToLocal(screen); }

    /// Starts editing in the next frame.
    void ActivateInputField();
    void DeactivateInputField();
    bool IsFocused() const { return m_AllowInput; }
    bool TakesText() const override { return true; }
    bool WasCanceled() const { return m_WasCanceled; }
    /// Empty while none is open.
    const Ref<Keyboard>& TouchScreenKeyboard() const { return keyboard; }

    // The field's own caret always ends up at the end of the text; the one that the player moves is the keyboard's.

    int CaretPosition() const { return SelectionFocusPosition(); }
    void SetCaretPosition(int position);
    int SelectionAnchorPosition() const { return m_CaretPosition + CompositionLength(); }
    void SetSelectionAnchorPosition(int position);
    int SelectionFocusPosition() const { return m_CaretSelectPosition + CompositionLength(); }
    void SetSelectionFocusPosition(int position);
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    /// Runs a key's command. The field reads no keys by itself.
    void ProcessEvent(const KeyEvent& event) { KeyPressed(event); }

    /// The interface's submit action: starts editing.
    void OnSubmit();
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;
    bool AcceptsDrag(const PointerEvent&) const override { return MayDrag(); }
    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    void Describe(Fields& fields) override;

    Signal<const std::string&> onValueChanged;
    /// Follows `onValueChanged`, with the text's length and the character limit.
    Signal<int, int> onChangedCharacter;
    /// Editing has ended, also after a cancel.
    Signal<const std::string&> onEndEdit;
    /// It has been selected, or deselected.
    Signal<bool> onSelected;
    /// Takes the place of the built-in validation.
    InputValidator onValidateInput;

    /// Kept for the screens that style a field. The field itself draws neither caret nor selection.
    struct CaretStyle {
        /// By default the label's.
        std::optional<Color> caretColor;
        Color selectionColor = Color::FromBytes(168, 206, 255, 192);
        float caretBlinkRate = 0.85f;
        int caretWidth = 1;
    } caretStyle;
    Color CaretColor() const { return caretStyle.caretColor.value_or(m_TextComponent->GetColor()); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;

    /// The built-in validation: the character to insert, or 0.
    char32_t Validate(std::string_view text, int position, char32_t character) const;
    EditState KeyPressed(const KeyEvent& event);
    /// Like all that adds characters, these do nothing while the typing happens in a keyboard.
    virtual void Append(std::string_view text);
    virtual void Append(char32_t character);
    void OnFocus() { SelectAll(); }
    void SelectAll();

private:
    /// What some keyboards send for their Enter key.
    static constexpr char32_t EndOfText = 3;

    // The value
    bool StoreText(std::string_view value);
    std::string TrimText(std::string_view value, int limit);
    void RememberSelection(std::string_view text, int start);
    void AppendValidated(char32_t character);
    char32_t Check(std::string_view text, int position, char32_t character) const;
    int TotalLimit() const { return m_CharacterLimit + m_CharacterLimitBuffer; }
    void SendOnValueChanged();
    void UpdateLabel();

    // Settings
    void SetLimit(int& setting, int value);
    template<typename Setting>
    void Customize(Setting& setting, Setting value)
    {
        if (std::exchange(setting, value) != value)
            m_ContentType = ContentType::Custom;
    }
    void EnforceContentType();
    void EnforceLabelOverflow();
    void WatchLabel();

    // Editing through the keyboard
    void LateUpdate() override;
    void ActivateInputFieldInternal();
    void OpenKeyboard();
    void FollowKeyboard();
    /// Tells whether editing goes on.
    bool TakeKeyboardText();
    void Deselect();
    bool MayDrag() const;
    void CreateScroll();
    void UpdateScrollPosition(TextRange selection);
    float ScrollPositionFor(TextRange selection);

    // Commands
    bool RunShortcut(const KeyEvent& event);
    bool RunEditingKey(const KeyEvent& event);
    void TypeCharacter(char32_t character);
    static bool IsValidChar(char32_t character);
    void Insert(char32_t character);
    void Backspace();
    void ForwardSpace();
    void Delete();
    void FinishEdit();
    void UpdateInPlaceKeyboard();
    void Copy() const;
    std::string GetSelectedString() const;
    std::string TextWithoutSelection() const;
    void MoveLeft(bool shift, bool control);
    void MoveRight(bool shift, bool control);
    void MoveUp(bool shift) { MoveTo(0, shift); }
    void MoveDown(bool shift) { MoveTo(Length(), shift); }
    void MoveTo(int position, bool shift);
    int ClampPos(int position);
    TextRange Selection() const;
    int Length() const;
    int CompositionLength() const;

    Ref<NativeText> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    ContentType m_ContentType = ContentType::Standard;
    InputType m_InputType = InputType::Standard;
    KeyboardType m_KeyboardType = KeyboardType::Default;
    LineType m_LineType = LineType::SingleLine;
    CharacterValidation m_CharacterValidation = CharacterValidation::None;
    bool m_HideMobileInput = false;
    int m_CharacterLimit = 0;
    int m_CharacterLimitBuffer = 0;
    int m_LineLimit = 30;
    std::string m_Text;
    bool m_ReadOnly = false;
    bool m_ShouldActivateOnSelect = true;
    std::string m_AsteriskChar = "*";

    Ref<Keyboard> keyboard;
    /// The selection's anchor and focus.
    int m_CaretPosition = 0;
    int m_CaretSelectPosition = 0;
    bool m_AllowInput = false;
    bool m_ShouldActivateNextUpdate = false;
    std::string m_OriginalText;
    bool m_WasCanceled = false;
    bool m_TouchKeyboardAllowsInPlaceEditing = false;
    /// What the input method is composing during in-place editing.
    std::string composition;
    ScopedSubscription composing;
    ScopedSubscription labelChanges;
    Ref<ScrollView> scrollRect;
    /// The selection to give back to the keyboard after trimming.
    TextRange currentSelection;
    /// The keyboard's selection that the scroll view last followed.
    TextRange oldSelection;
};

} // namespace Trellis
