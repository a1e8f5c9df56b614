#pragma once

#include "app/Prelude.h"
#include "app/park/log/ParkChatReplyData.h"
#include "engine/animation/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/ui/controls/InputRules.h"

#include <optional>
#include <string>

namespace Engine {
class CanvasGroup;
class InputField;
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet::Park {

class ParkChatTextColorModifier;

/// The line of text that rises over the keyboard when a player writes in a park room: a chat line, a reply to the
/// log, or the word or number a trick asks for. It keeps emoji out, counts what was typed against the limit, names
/// whom a reply answers, shows a short hint over itself, and reports the finished text or that writing was dropped.
/// Going over the limit is not refused here: the count turns red and the extra characters are tinted.
class ParkChatInput final : public Component {
public:
    /// With the text and the code of whom it answers (empty when it answers nobody).
    using SubmitCallback = Callback<void(std::string, std::string)>;

    static constexpr float BalloonFadeSeconds = 0.3f;
    static constexpr float BalloonHoldSeconds = 3.0f;
    static constexpr Color OverLimitColor{1, 57 / 255.0f, 57 / 255.0f, 1};
    static constexpr Color CountColor{1, 1, 1, 0.7f};

    void Describe(Fields& fields) override;

    /// Keeps the reply target and moves the bar under `footerParent`. `isLogOpen` says whether the room's log lies
    /// open, which the shade behind the bar follows.
    void Setup(ParkChatReplyData reply, Callback<bool()> isLogOpen, Ref<Node> footerParent);
    void SetKeybord(int maxWordCount, int minNumber, int maxNumber, const std::string& description,
                    ContentType contentType, LineType lineType);
    /// Shows the bar and brings up the keyboard; a message shows in the hint balloon.
    void Open(const std::string& message);
    void Close();
    void ResetText();
    void ResetParameters();
    void ShowBalloon();

    bool IsReply() const { return replyData.IsReply(); }
    bool IsOpen() const;
    /// The characters other than white space, in UTF-16 units.
    int CharCount() const;
    int MaxCharCount() const { return charLimit; }
    int MinNumber() const { return minNumber; }
    int MaxNumber() const { return maxNumber; }
    const ParkChatReplyData& ReplyData() const { return replyData; }
    /// Where the bar stands over the keyboard, in canvas units, for a keyboard of that height in screen pixels.
    static float OffsetForKeyboard(float keyboardHeight, float canvasHeight, float safeAreaBottom);

    SubmitCallback OnSubmit;
    Callback<> OnCancel;

protected:
    void OnCreate() override;

private:
    void UpdateText(const std::string& text);
    void FinishEdit(const std::string& text);
    void UpdatePosition(float keyboardHeight);
    float KeyboardHeight() const;

    Ref<InputField> inputField;
    Ref<Text> wordCountText;
    Ref<Node> mentionObject;
    Ref<Text> mentionText;
    Ref<CanvasGroup> balloonCanvasGroup;
    Ref<Text> balloonText;
    Ref<Node> descriptionObject;
    Ref<Text> descriptionText;
    Ref<RectTransform> grayOut;
    Ref<Node> tentativeGraphicsOnEditor;
    Ref<ParkChatTextColorModifier> parkChatTextColorModifier;

    int charLimit = 20;
    int minNumber = -1;
    int maxNumber = -1;
    std::string validatedText;
    ParkChatReplyData replyData;
    Callback<bool()> isLogOpen;
    Tween balloonAnimation;
    std::optional<float> lastKeyboardHeight;
    ScopedSubscription keyboardWatch;
};

} // namespace Verant::Pomlet::Park
