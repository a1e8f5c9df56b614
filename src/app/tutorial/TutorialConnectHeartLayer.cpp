/*
 * Runs the one-button sheet from its opening until the lesson goes on. Opening wires the button to
 * OnOk, whose first tap locks out further ones, starts the drop and the joining animation, and
 * leaves the rest to two timers in one group. Closing empties that group first, so a chime or
 * callback still pending is dropped with the sheet.
 */
#include "app/tutorial/TutorialConnectHeartLayer.h"

#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialConnectHeartLayer);

void TutorialConnectHeartLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(okButton, buttons, animator, background);
}

void TutorialConnectHeartLayer::Setup(Callback<> onOk)
{
    onOkButtonTapped = std::move(onOk);
}

Task<> TutorialConnectHeartLayer::OnOpen()
{
    SafeAreaExpansionBottom(*background->Get<RectTransform>());
    okButton->OnClick(this, [this] { OnOk(); });
    co_await AbstractSubLayer::OnOpen();
}

Task<> TutorialConnectHeartLayer::OnClose(CloseMode mode)
{
    timers.Clear();
    co_await AbstractSubLayer::OnClose(mode);
}

void TutorialConnectHeartLayer::OnOk()
{
    // Nothing here sets the flag back, so a second tap can't start the timers again.
    if (joining)
        return;
    joining = true;
    SetSwitchedOn(*okButton, false);
    timers.Add(Streams::Timer(LoginSoundDelaySeconds).Subscribe(this, [](Unit) { PlaySe(SeType::Login); }));
    const Ref<RectTransform> rectangle = buttons->Get<RectTransform>();
    Tweens::SlideY(buttons, rectangle->AnchoredPosition().y - ButtonsDropUnits, ButtonsDropSeconds);
    animator->Play("ConnectIn");
    // The zero step stands between Play and the reading of the length, which must be that of
    // ConnectIn. A length of 2 s makes the callback come at 2.3 s.
    animator->Step(0);
    const double length = animator->CurrentState().length;
    timers.Add(Streams::Timer(length + ActionAfterAnimationSeconds).Subscribe(this, [this](Unit) {
        if (onOkButtonTapped)
            onOkButtonTapped();
    }));
}

} // namespace Verant::Pomlet::Tutorial
