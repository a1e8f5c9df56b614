/*
 * Shows a slider's count as a pile of tickets. From 1 to below 100 a ticket picture rises with the
 * count while copies of a template fly on or off, and from 100 an animator plays one state per
 * hundred. OnValueChanged picks the range, switches the nodes of the two displays and hands a
 * small change to DropOneTicket, which also starts the sound. Setup must run first: it turns the
 * animator off, hides the template and stores the sound callback.
 */
#include "app/luckyjumbo/purchase/LuckyJumboTicketAnimation.h"

#include "app/sound/SoundTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboTicketAnimation);

namespace {

/// At most one flight sound starts in this long, however fast the slider moves.
constexpr double SoundGapSeconds = 0.04;

} // namespace

void LuckyJumboTicketAnimation::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(stayTicket, dropTicketTemplate, thickness, dropParent, animator);
    OPTIONAL_FIELDS(thicknessRate, dropStartPos, dropSpeed, dropInstanceNum);
}

// Tested from the highest bound down, so the first match is the range: 250 fails at 500, 400 and
// 300 and gives EqMore200, while 0.5 falls through to NONE.
LuckyJumboTicketAnimation::AnimState LuckyJumboTicketAnimation::GetAnimState(float value)
{
    if (value >= 500)
        return AnimState::EqMore500;
    if (value >= 400)
        return AnimState::EqMore400;
    if (value >= 300)
        return AnimState::EqMore300;
    if (value >= 200)
        return AnimState::EqMore200;
    if (value >= 100)
        return AnimState::EqMore100;
    if (value >= 1)
        return AnimState::EqMore1;
    return AnimState::NONE;
}

std::string_view LuckyJumboTicketAnimation::StateName(AnimState state)
{
    switch (state) {
    case AnimState::EqMore100:
        return "LuckyJumbo_100";
    case AnimState::EqMore200:
        return "LuckyJumbo_200";
    case AnimState::EqMore300:
        return "LuckyJumbo_300";
    case AnimState::EqMore400:
        return "LuckyJumbo_400";
    case AnimState::EqMore500:
        return "LuckyJumbo_500";
    default:
        return {};
    }
}

void LuckyJumboTicketAnimation::Setup(Callback<void(const std::string&)> play)
{
    // It plays nothing until a large pile is shown.
    animator->SetEnabled(false);
    playSe = std::move(play);
    // The template only serves as a model for copies, and DropOneTicket activates each copy
    // itself.
    dropTicketTemplate->GetNode().SetActive(false);
}

void LuckyJumboTicketAnimation::OnValueChanged(float value, bool increment)
{
    const AnimState state = GetAnimState(value);
    // A value below 1 is not small either: the pile is hidden and the animator's node shown, but
    // StateName is empty for NONE, so no state is started.
    const bool small = state == AnimState::EqMore1;
    stayTicket->GetNode().SetActive(small);
    thickness->GetNode().SetActive(small);
    animator->GetNode().SetActive(!small);
    if (small) {
        Vec2 position = stayTicket->AnchoredPosition();
        // The ticket's height stands for the count: at the default rate of 0.5, 40 tickets put it
        // at y = 20.
        position.y = thicknessRate * value;
        stayTicket->SetAnchoredPosition(position);
        if (active)
            DropOneTicket(value, increment);
        return;
    }
    animator->SetEnabled(true);
    const std::string_view name = StateName(state);
    // Within one hundred, or back to the hundred last played, nothing starts anew.
    if (state != currentPlayingAnim && !name.empty()) {
        animator->Play(name);
        currentPlayingAnim = state;
    }
}

void LuckyJumboTicketAnimation::DropOneTicket(float value, bool increment)
{
    Ref<RectTransform> ticket;
    // Copies are made until dropInstanceNum exist, then reused in turn. With 8, the first eight
    // changes create one each, the ninth takes index 0 and the tenth index 1. The lower bound of 1
    // keeps the remainder below from dividing by zero.
    if (static_cast<int>(dropTicketInstances.size()) < std::max(1, dropInstanceNum)) {
        ticket = Instantiate(dropTicketTemplate, dropParent);
        dropTicketInstances.push_back(ticket);
    } else {
        ticket = dropTicketInstances[dropCounter % dropTicketInstances.size()];
        ++dropCounter;
    }
    // A reused copy may still be in its last flight, and that slide must not go on moving it after
    // it is placed anew.
    Tweens::Kill(ticket->GetNode());
    ticket->GetNode().SetActive(true);
    const float onPile = thicknessRate * value;
    // A growing count sends the ticket from dropStartPos to the pile's top, a shrinking one from
    // the pile's top up to the start height. dropSpeed is passed as the slide's time, so a larger
    // value flies slower.
    if (increment) {
        ticket->SetAnchoredPosition(dropStartPos);
        Tweens::SlideY(ticket, onPile, dropSpeed).OnComplete(this, [ticket] { ticket->GetNode().SetActive(false); });
    } else {
        ticket->SetAnchoredPosition({0, onPile});
        Tweens::SlideY(ticket, dropStartPos.y, dropSpeed).OnComplete(this, [ticket] {
            ticket->GetNode().SetActive(false);
        });
    }
    PlayOneCardSe(increment).Forget();
}

Task<> LuckyJumboTicketAnimation::PlayOneCardSe(bool increment)
{
    if (!allowPlaySe || !playSe)
        co_return;
    playSe(ToName(increment ? SeType::LuckyJumboPlus : SeType::LuckyJumboMinus));
    // Closed before the wait, so flights that start in the next 0.04 s are drawn without a sound
    // instead of queueing one.
    allowPlaySe = false;
    co_await Delay(SoundGapSeconds, Lifetime());
    allowPlaySe = true;
}

} // namespace Verant::Pomlet
