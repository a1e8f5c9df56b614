#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/friend/FriendPresentHeader.h"

#include <string>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;

/// The head of the list of friends to send presents back to.
class FriendReturnHeader final : public FriendPresentHeader {
public:
    void Setup(Callback<> back) { onReturn = std::move(back); }
};

/// The foot of that list: how many are picked against how many may still be sent to today, and the send button,
/// which a balloon stops while the pick is over the limit.
class FriendReturnFooter final : public AbstractSubLayer {
public:
    static constexpr std::string_view defaultTextColor = "#684B09";
    static constexpr std::string_view errorTextColor = "#ff0000";

    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    void Setup(Callback<> onOpenReceive);
    /// The send button is off, under its cover, while the flag is false.
    void SetInteractable(bool interactable);
    /// Red, with the refusing sound on the button, once more are picked than may be sent to.
    void SetReturnCount(int sendCount, int sendLimit);
    void SetButtonSe(bool over);
    void PlayBalloonAnimation();
    float ContentHeight() const;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> receiveButton;
    Ref<Node> disable;
    Ref<RectTransform> bg;
    Ref<Node> overBalloon;
    Ref<Text> overBalloonText;
    Ref<Text> returnCountText;
    Callback<> onOpenReceive;
};

} // namespace Verant::Pomlet
