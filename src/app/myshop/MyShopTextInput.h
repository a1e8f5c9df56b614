#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/controls/InputRules.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7InputField;

/// The shop's text entry: a field that opens on the keyboard, a counter of its UTF-16 units against the limit, and a
/// balloon that tells why the last entry was refused. Longer texts can be typed, and are tinted, as is a number outside
/// the bounds, so that the player sees the fault before submitting; the owner judges the submitted text. Emoji are
/// undone as they are typed. On the desktop the done key and a tap elsewhere submit, and Escape cancels.
class MyShopTextInput final : public UiComponent {
public:
    /// At most `maxCharCount` UTF-16 units (0 for no limit); a number between the two bounds, where they are given (a
    /// minimum of 0 or more, a maximum of 1 or more). The field itself takes longer texts.
    void SetKeybord(int maxCharCount, int minNumber, int maxNumber, ContentType contentType, LineType lineType);
    /// Starts editing what was typed last, with the balloon's message when there is one.
    void Open(const std::string& message);
    void Close();
    void ResetText();
    const std::string& GetText() const;
    bool IsOpen() const;
    int MaxCharCount() const { return maxCharCount; }
    int MinNumber() const { return minNumber; }
    int MaxNumber() const { return maxNumber; }

    /// The done key ended editing, with the text.
    Callback<void(const std::string&)> onSubmit;
    /// Editing ended in another way.
    Callback<> onCancel;

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void UpdateText(const std::string& text);
    bool OutOfBounds(const std::string& text) const;
    Task<> ShowBalloon();

    Ref<Q7InputField> inputField;
    Ref<Node> balloon;
    Ref<Text> balloonText;
    Ref<Text> wordCountText;
    std::string validatedText;
    int balloonRun = 0;
    /// The field's text colour when the text is fine, and when it is not.
    Color normalColor = Color::FromBytes(107, 82, 55);
    Color errorColor = Color::FromBytes(224, 80, 90);

    int maxCharCount = 0;
    int minNumber = -1;
    int maxNumber = -1;
};

} // namespace Verant::Pomlet
