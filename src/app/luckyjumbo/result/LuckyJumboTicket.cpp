/*
 * Keeps the face of a ticket card and turns raw touch input into the drag signals of the draw. A
 * card changes its number text and picture on request, so one instance can show ticket after
 * ticket. The gesture component forwards starts as they come but filters the steps in between.
 */
#include "app/luckyjumbo/result/LuckyJumboTicket.h"

#include "app/luckyjumbo/LuckyJumboDefine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/input/TransformGesture.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboTicket);
REGISTER_COMPONENT(LuckyJumboGesture);

void LuckyJumboTicket::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(numberText, ticketImg, baseSprite, speedSprite);
}

void LuckyJumboTicket::SetNumber(const std::string& num)
{
    // The number is kept as given for LotNumber; only the text gets the printed form.
    lotNumber = num;
    numberText->SetText(LuckyJumboDefine::NumberToLottoString(num, '0'));
    ShowNumber(true);
}

void LuckyJumboTicket::ShowNumber(bool show)
{
    numberText->GetNode().SetActive(show);
}

void LuckyJumboTicket::ResetPosition()
{
    GetNode().SetLocalPosition({0, 0, 0});
}

void LuckyJumboTicket::SwitchTicketImg(TicketImgType type)
{
    // The type starts as Base, so a first switch to Base returns here and leaves the image as it
    // was set up.
    if (type == ticketImgType)
        return;
    if (type == TicketImgType::Speedy)
        ticketImg->SetSprite(speedSprite);
    else if (type == TicketImgType::Base)
        ticketImg->SetSprite(baseSprite);
    // Top is recorded too, though no sprite changes for it: going from Speedy to Top still shows
    // the speed sprite until Base is asked for.
    ticketImgType = type;
}

RectTransform& LuckyJumboTicket::Rect() const
{
    return *GetNode().Get<RectTransform>();
}

void LuckyJumboGesture::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    OPTIONAL_FIELDS(transformGesture);
}

void LuckyJumboGesture::OnCreate()
{
    UiComponent::OnCreate();
    // The gesture field is optional; without it nothing is connected and no drag signal is
    // emitted.
    if (!transformGesture)
        return;
    transformGesture->onStarted.Connect(this, [this](Vec2 position) { onTransformStarted.Emit(position); });
    transformGesture->onTransformed.Connect(this, [this](const TransformStep& step) {
        // Only a one-finger move counts, and a step that did not move is no step.
        if (step.pointerCount != 1 || (step.screenDelta.x == 0 && step.screenDelta.y == 0))
            return;
        isScroll = true;
        onTransform.Emit(step.screenPosition, Vec3(step.screenDelta.x, step.screenDelta.y, 0));
    });
    transformGesture->onCompleted.Connect(this, [this](Vec2 position) {
        if (isScroll)
            onTransformCompleted.Emit(position);
    });
}

} // namespace Verant::Pomlet
