/*
 * Runs the two bottom sheets of the heart link and picks which one to open. `OpenHomActionMenu`
 * awaits the sheet that fits the current state, then hands it the callbacks through `Setup`. The
 * button handlers attached in `OnOpen` read those callbacks at the moment of a tap. Ending the
 * link acts at once, whereas starting it plays an animation and leaves the callback to a timer
 * that closing the sheet cancels.
 */
#include "app/island/HomActionLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/localization/LocalizeManager.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(HomActionLayer);
REGISTER_COMPONENT(ConnectHeartLayer);

void HomActionLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bgButton, connectOffButton, photoButton, skillButton, skillParentObject, background);
}

void HomActionLayer::Setup(Actions given, bool pomletLevelEnabled)
{
    // Stored first because the photo check below reads the member; `given` has been moved from by
    // then.
    actions = std::move(given);
    skillParentObject->SetActive(pomletLevelEnabled);
    // Where photos cannot be taken, the menu does not offer them.
    photoButton->GetNode().SetActive(static_cast<bool>(actions.onPhoto));
}

Task<> HomActionLayer::OnOpen()
{
    SafeAreaExpansionBottom(*background->Get<RectTransform>());
    bgButton->OnClick(this, [this] { Close(); });
    connectOffButton->OnClick(this, [this] {
        PlaySe(SeType::Logout);
        Choose(actions.onHeart);
    });
    photoButton->OnClick(this, [this] { Choose(actions.onPhoto); });
    skillButton->OnClick(this, [this] { Choose(actions.onSkill); });
    co_await AbstractSubLayer::OnOpen();
}

// Takes the callback by value, so the call after `Close` does not depend on the sheet's own
// `actions`.
void HomActionLayer::Choose(Callback<> action)
{
    Close();
    action();
}

void ConnectHeartLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bgButton, cancelButton, okButton, buttons, titleText, animator, background);
}

void ConnectHeartLayer::Setup(bool connecting, Callback<> onOk)
{
    isConnectingHeart = connecting;
    onOkButtonTapped = std::move(onOk);
    if (connecting)
        animator->Play("ConnectResetWait");
    titleText->SetText(connecting ? Localize("通心を解除しますか？") : Localize("通心を始めますか？"));
}

Task<> ConnectHeartLayer::OnOpen()
{
    SafeAreaExpansionBottom(*background->Get<RectTransform>());
    okButton->OnClick(this, [this] { OnOk(); });
    cancelButton->OnClick(this, [this] { Close(); });
    // Once the joining has begun, a tap on the background is ignored; the cancel button still
    // closes the sheet.
    bgButton->OnClick(this, [this] {
        if (!joining)
            Close();
    });
    co_await AbstractSubLayer::OnOpen();
}

Task<> ConnectHeartLayer::OnClose(CloseMode mode)
{
    // Cleared before the base close is awaited, so neither the chime nor the callback can fire
    // while the sheet is closing.
    timers.Clear();
    co_await AbstractSubLayer::OnClose(mode);
}

void ConnectHeartLayer::OnOk()
{
    if (isConnectingHeart) {
        PlaySe(SeType::Logout);
        onOkButtonTapped();
        Close();
        return;
    }
    // A second tap would otherwise add another pair of timers and drop the buttons further.
    if (joining)
        return;
    joining = true;
    // The timers go with the sheet: closing it early leaves the hearts apart.
    timers.Add(Streams::Timer(LoginSoundDelaySeconds).Subscribe(this, [](Unit) { PlaySe(SeType::Login); }));
    ButtonAnimation();
    animator->Play("ConnectIn");
    // Advances no time, but lets the animator enter `ConnectIn` so that the length read next
    // belongs to that state.
    animator->Step(0);
    const float length = animator->CurrentState().length;
    // A 2 second animation chimes at 1.3 and runs the callback at 2.3. One of 0.8 seconds would
    // close at 1.1, before the chime.
    timers.Add(Streams::Timer(length + ActionAfterAnimationSeconds).Subscribe(this, [this](Unit) {
        onOkButtonTapped();
        Close();
    }));
}

void ConnectHeartLayer::ButtonAnimation()
{
    // The target is relative to the present position: from y 100 the buttons slide to -500.
    const Ref<RectTransform> rectangle = buttons->Get<RectTransform>();
    Tweens::SlideY(buttons, rectangle->AnchoredPosition().y - ButtonsDropUnits, ButtonsDropSeconds);
}

// The callbacks are taken by value because they must outlast the `co_await`.
Task<> OpenHomActionMenu(Ref<ILayerHandler> layers, bool connecting, Callback<void(bool)> setConnecting,
                         bool pomletLevelEnabled, Callback<> onPhoto, Callback<> onSkill)
{
    // The choices live as long as the one that is told of them.
    const Owner owner = setConnecting.GetOwner();
    if (connecting) {
        const auto layer =
            co_await layers->AddLayerAsync<HomActionLayer>(LayerType::Back, SubLayerType::HomActionLayer);
        layer->Setup({.onHeart = {owner, [setConnecting] { setConnecting(false); }},
                      .onPhoto = std::move(onPhoto),
                      .onSkill = std::move(onSkill)},
                     pomletLevelEnabled);
    } else {
        const auto layer =
            co_await layers->AddLayerAsync<ConnectHeartLayer>(LayerType::Back, SubLayerType::ConnectHeartLayer);
        // This sheet only asks to join, so `onPhoto`, `onSkill` and `pomletLevelEnabled` go unused
        // here.
        layer->Setup({owner, [setConnecting] { setConnecting(true); }});
    }
}

} // namespace Verant::Pomlet
