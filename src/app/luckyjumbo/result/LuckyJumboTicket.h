#pragma once

#include "app/Prelude.h"
#include "engine/core/Signal.h"
#include "engine/ui/UiComponent.h"

#include <string>

namespace Engine {
class Image;
class RectTransform;
class Sprite;
class Text;
class TransformGesture;
} // namespace Engine

namespace Verant::Pomlet {

/// One ticket card of the draw: its printed number, its picture (plain, or blurred while it slides fast) and what
/// the draw keeps about it. The draw reuses a card for ticket after ticket.
class LuckyJumboTicket final : public UiComponent {
public:
    enum class TicketImgType { Base = 0, Top = 1, Speedy = 2 };

    /// Prints the number in the ticket form, "00-00123", and shows it.
    void SetNumber(const std::string& num);
    void ShowNumber(bool show);
    /// Back to the middle of its parent.
    void ResetPosition();
    /// `Top` keeps the picture shown.
    void SwitchTicketImg(TicketImgType type);

    RectTransform& Rect() const;
    TicketImgType ImgType() const { return ticketImgType; }
    bool IsLastTicket = false;
    bool PlayedAnimation = false;
    int Prize = 0;
    const std::string& LotNumber() const { return lotNumber; }

    void Describe(Fields& fields) override;

private:
    Ref<Text> numberText;
    Ref<Image> ticketImg;
    TicketImgType ticketImgType = TicketImgType::Base;
    Ref<Sprite> baseSprite;
    Ref<Sprite> speedSprite;
    std::string lotNumber;
};

/// The drag surface of the draw: a one-finger drag's start, its steps and its end, in screen pixels.
class LuckyJumboGesture final : public UiComponent {
public:
    Signal<Vec2> onTransformStarted;
    /// The screen position and the move of that step.
    Signal<Vec2, Vec3> onTransform;
    Signal<Vec2> onTransformCompleted;

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<TransformGesture> transformGesture;
    bool isScroll = false;
};

} // namespace Verant::Pomlet
