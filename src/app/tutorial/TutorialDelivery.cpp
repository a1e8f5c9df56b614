/*
 * Plays the delivery's screens and ties what follows to the end of each effect: the parcel calls
 * back shortly after its animation, and the veil starts the glitter once it has faded. Both
 * stretch their picture over the top and bottom safe areas before the base opens them.
 */
#include "app/tutorial/TutorialDelivery.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialDelivery);
REGISTER_COMPONENT(TutorialDeliveryEffect);
REGISTER_COMPONENT(TutorialEat);

void TutorialDelivery::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, animator);
}

Task<> TutorialDelivery::OnOpen()
{
    SafeAreaExpansionTop(*bg->Get<RectTransform>());
    SafeAreaExpansionBottom(*bg->Get<RectTransform>());
    co_await AbstractSubLayer::OnOpen();
}

void TutorialDelivery::Setup(Callback<> submit)
{
    onSubmit = std::move(submit);
    animator->Play("TutorialDelivery");
    // Comes before the length is read, so that it is the parcel animation's. A length of 4 s puts
    // the callback at 4.3 s.
    animator->Step(0);
    const double length = animator->CurrentState().length;
    // The timer goes with the screen.
    timer = Streams::Timer(length + SubmitAfterAnimationSeconds).Subscribe(this, [this](Unit) {
        if (onSubmit)
            onSubmit();
    });
}

void TutorialDeliveryEffect::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(fadeImage, animator);
}

Task<> TutorialDeliveryEffect::OnOpen()
{
    SafeAreaExpansionTop(*fadeImage->Get<RectTransform>());
    SafeAreaExpansionBottom(*fadeImage->Get<RectTransform>());
    co_await AbstractSubLayer::OnOpen();
}

void TutorialDeliveryEffect::FadeIn()
{
    // Kira waits for the fade to complete, two seconds after the call, instead of playing under
    // the veil.
    Tweens::FadeGroup(fadeImage, 0, FadeSeconds, Ease::OutSine).OnComplete(this, [this] { animator->Play("Kira"); });
}

} // namespace Verant::Pomlet::Tutorial
