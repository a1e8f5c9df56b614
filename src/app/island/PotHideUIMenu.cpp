/*
 * Flips a hidden state and drives the button's slide, its arrow's turn and the owner's callback
 * from it. Opening records the two places the button slides between and hooks up the tap. Taps and
 * SetAvailability both go through ToggleHide, so state, animation and callback change together.
 */
#include "app/island/PotHideUIMenu.h"

#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotHideUIMenu);

void PotHideUIMenu::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(button, arrow);
}

Task<> PotHideUIMenu::OnOpen()
{
    buttonRect = RectTransform::Of(button->GetNode());
    positionShow = buttonRect->AnchoredPosition();
    // A smaller anchored y lies lower: shown at y 40, the button hides at 40 - 120 = -80.
    positionHide = positionShow - Vec2(0, HideDistance);
    button->OnClick(this, [this] { ToggleHide(); });
    co_await AbstractSubLayer::OnOpen();
}

Task<> PotHideUIMenu::OnClose(CloseMode mode)
{
    StopMoves();
    co_await AbstractSubLayer::OnClose(mode);
}

void PotHideUIMenu::Setup(bool tutorial, Callback<void(bool)> hideCallback)
{
    isTutorial = tutorial;
    onHide = std::move(hideCallback);
    button->GetNode().SetActive(!tutorial);
}

void PotHideUIMenu::StopMoves()
{
    Tweens::Kill(button->GetNode());
    Tweens::Kill(arrow->GetNode());
}

void PotHideUIMenu::ToggleHide()
{
    isHide.SetValue(!isHide.Value());
    // A second tap during a slide drops the running moves first, so that two tweens do not pull
    // the same node.
    StopMoves();
    const bool hiding = isHide.Value();
    Tweens::Rotate(arrow->GetNode(), hiding ? HiddenArrowAngle : 0, ArrowTurnSeconds);
    // Before the first opening the button has no places yet; it turns its arrow only.
    if (buttonRect)
        Tweens::Slide(button->GetNode(), hiding ? positionHide : positionShow, MoveSeconds, Ease::OutQuad);
    onHide(hiding);
}

void PotHideUIMenu::EnableButton(bool enable, bool hide)
{
    if (isTutorial)
        return;
    Node& node = button->GetNode();
    if (!enable && hide) {
        node.SetActive(false);
        return;
    }
    node.SetActive(true);
    SetSwitchedOn(*button, enable);
    CanvasGroup::Of(node)->SetAlpha(enable ? 1 : UnusableAlpha);
}

void PotHideUIMenu::SetAvailability(Availability availability)
{
    // The interface that the island took away comes back with the island's own, not with this button.
    if (availability == Availability::Taken && isHide.Value()) {
        ToggleHide();
        // The button is deactivated just below, so both moves jump to their ends now and it comes
        // back in its shown place.
        Tweens::Complete(button->GetNode());
        Tweens::Complete(arrow->GetNode());
    }
    // The comparison leans on the order of the enum: Aside and Taken pass hide as true, Busy
    // passes false and only fades the button. A new value has to be placed with that in mind.
    EnableButton(availability == Availability::Usable, availability >= Availability::Aside);
}

} // namespace Verant::Pomlet
