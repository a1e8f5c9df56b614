#pragma once

#include "app/Prelude.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/controls/InputRules.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

namespace Park {
class ParkChatTextColorModifier;
}
class Q7InputField;

/// The shop's text entry: a line over the keyboard with a counter of its UTF-16 units against the limit, and a
/// balloon that tells why the last entry was refused. Longer texts can be typed; the characters past the limit are
/// tinted, and a whole number outside the bounds, so that the player sees the fault before submitting; the owner
/// judges the submitted text. Emoji are undone as they are typed. On the desktop, which has no on-screen keyboard, a
/// card stands where the keyboard would; the done key and a tap elsewhere submit, and Escape cancels.
class MyShopTextInput final : public UiComponent {
public:
    /// The screen the entry sits in: the item detail keeps clear of the safe area's bottom inset itself.
    enum class LayerType { ItemDetailLayer = 0, EditLayer = 1 };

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
    Task<> ShowBalloon();
    /// Keeps the entry over the keyboard, `keyboardHeight` screen pixels tall.
    void UpdatePosition(float keyboardHeight);

    Ref<Q7InputField> inputField;
    Ref<Node> balloon;
    Ref<Text> balloonText;
    Ref<Text> wordCountText;
    /// The counter's box, which a number's entry goes without.
    Ref<Node> wordCountObject;
    /// What stands in for the keyboard where the device has none on screen.
    Ref<Node> tentativeGraphicsOnEditor;
    Ref<Park::ParkChatTextColorModifier> parkChatTextColorModifier;
    LayerType layerType = LayerType::EditLayer;
    std::string validatedText;
    int balloonRun = 0;
    ScopedSubscription keyboardWatch;
    float lastKeyboardHeight = -1;

    int maxCharCount = 0;
    int minNumber = -1;
    int maxNumber = -1;
};

} // namespace Verant::Pomlet
