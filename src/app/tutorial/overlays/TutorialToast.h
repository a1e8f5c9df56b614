#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Callback.h"

#include <string>
#include <vector>

namespace Engine {
class RectTransform;
class Text;
class TypingEffect;
} // namespace Engine

namespace Verant::Pomlet {
class ILayerHandler;
class Q7Button;
class Q7Image;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Tutorial {

/// The tutorial's message balloon: types its messages one by one, each after a tap, and leaves after the last.
/// A tap anywhere counts as a tap on the balloon, unless what lies under it takes the tap; the back key does nothing.
///
///     const auto toast = co_await LayerHandler().AddLayerAsync<TutorialToast>(LayerType::Front,
///                                                                             SubLayerType::TutorialToast);
///     toast->Setup({this, [this] { NextStep(); }}, {Define::Message(TutorialMessageType::Visit)});
class TutorialToast : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    /// What the messages handed to `Setup` are: the tutorial's Japanese source texts, looked up in the player's
    /// language, or texts that the caller has put in that language already.
    enum class Texts { TutorialSources, Translated };
    /// Starts over with these messages once the balloon has slid in; `onClose` runs once it has left, however it
    /// closed.
    void Setup(Callback<> onClose, std::vector<std::string> messages, Texts texts = Texts::TutorialSources);
    /// Dims the island behind the balloon.
    void EnableGray();
    /// Lowers the balloon, where it would stand higher, so that its top keeps clear of a bar that ends `fromTop`
    /// canvas units below the top of the screen.
    void StandBelow(float fromTop);
    /// Where the balloon's bottom-left corner is on the screen, for a picture placed beside it.
    Vec2 BottomLeftRectTransformPosition() const;
    /// The box of the balloon's card in the world, where it stands now.
    Rect CardBounds() const;
    /// The box of the message's lines in the world, those still to be typed too; none while there is no message. A
    /// marker keeps out of it, so that the message stays readable.
    std::optional<Rect> WordsBounds() const;
    /// The message on show, and whether all of it is shown.
    int CurrentMessageIndex() const { return currentMessageIndex; }
    bool IsTyping() const;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::TOP_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::TOP_OUT; }
    bool UseCurtain() const override { return true; }
    Color CurtainColor() const override { return curtainColor; }
    void OnCreate() override;
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason reason) override;

private:
    Task<> TypeFirstMessage(int setupCount);
    void TypeMessage();
    void OnTap();

    Ref<Q7Image> gray;
    Ref<Q7Button> button;
    Ref<TypingEffect> typingEffect;
    Ref<Node> nextIcon;
    Ref<Text> messageText;
    Ref<RectTransform> balloonPosition;
    Ref<RectTransform> card;
    float printDelay = 0.04f;
    Color curtainColor = Color::Clear();

    std::vector<std::string> messages;
    Texts texts = Texts::TutorialSources;
    int currentMessageIndex = 0;
    Callback<> onClose;
    /// Counts the set-ups, so that only the last one types.
    int setupCount = 0;
};

/// Whether the screen behind a tutorial balloon stays as it is or is dimmed, to hold the eye on the balloon.
enum class Backdrop { AsItIs, Dimmed };

/// The tutorial's balloon on `Front` with messages of another feature's, which the caller has put in the player's
/// language; `onClose` runs once it has left, at once when there is no message.
void OpenTutorialMessage(ILayerHandler& layers, Callback<> onClose, std::vector<std::string> messages,
                         Backdrop backdrop = Backdrop::AsItIs);

} // namespace Verant::Pomlet::Tutorial
