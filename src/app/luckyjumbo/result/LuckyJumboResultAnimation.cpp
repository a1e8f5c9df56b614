/*
 * Reveals tickets one by one from a small pile of reused cards. ticketInstances works as a queue:
 * the front is the visible card, the one behind it is already printed, and a card that leaves is
 * printed anew at the back or destroyed once source is used up. A swipe runs from OnScrollStarted
 * to SwipeAway and Reveal, while the skip button runs AutoSlideTicket, which hands control back at
 * special prizes. Both ways end in FinishAll. Setup must come first, and the flags for skipping,
 * holding, swaying and playing keep the two ways apart.
 */
#include "app/luckyjumbo/result/LuckyJumboResultAnimation.h"

#include "app/localization/LocalizeManager.h"
#include "app/luckyjumbo/LuckyJumboAnimationEvent.h"
#include "app/luckyjumbo/result/LuckyJumboTicket.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboResultAnimation);

namespace {

constexpr double LostSoundDelaySeconds = 0.3;
constexpr double FinishBellDelaySeconds = 0.4;
constexpr double ReceiveButtonDelaySeconds = 0.2;
constexpr float ReceiveButtonFadeSeconds = 0.1f;
constexpr int DrumRollEndFrames = 4;
/// The last ticket's end follows after this share, in thousandths, of its winning animation's whole seconds.
constexpr int LastTicketPermille = 800;
// Whole seconds times thousandths give milliseconds directly, so 1000 stands for the full length
// and 800 for four fifths of it.
constexpr int FullPermille = 1000;

bool IsTopPrizeShown(int prize)
{
    return prize >= 1 && prize <= 3;
}

} // namespace

void LuckyJumboResultAnimation::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(topTicket, baseTicket, gestureLayer, helpArrow, ticketCountText, skipButton, receiveButton, receiveButtonCG,
           animationParent, animators, winAnimTime);
    OPTIONAL_FIELDS(ticketAnimationEvents, scrollSpeedRate, returnTime, returnThreshold, endPos, instanceNum,
                    autoSlideIntervalMS, autoSlideTime, autoEndPos, shakingRadius, shakingTimeSecond, shakingRadDiff);
}

void LuckyJumboResultAnimation::OnCreate()
{
    UiComponent::OnCreate();
    // Each stays off until PlayWinningAnimation needs it for its prize.
    for (const auto& animator : animators)
        animator->SetEnabled(false);
    // Converts finger movement in screen pixels to canvas units: a canvas 750 wide on a screen
    // 1500 wide gives 0.5, so 100 pixels count as 50 units. Without a canvas the factor keeps its
    // initial value.
    if (const auto canvas = GetNode().GetInParents<Canvas>())
        if (const auto rect = canvas->GetNode().Get<RectTransform>())
            scaleFactorX = rect->Size().x / static_cast<float>(Screen::Width);
}

void LuckyJumboResultAnimation::Setup(std::vector<::luckyjumbo::TicketInfo> tickets, Callback<void(int)> stamp,
                                      ISoundHandler* sound)
{
    source = std::move(tickets);
    playStampAnim = std::move(stamp);
    soundHandler = sound ? Weak<ISoundHandler>(sound) : Weak<ISoundHandler>();
    // Counts the tickets not yet revealed. With 3 tickets, swiping the cover away reveals the
    // first and leaves 2, and the count is 0 when the last one lies open.
    lastTicketNum = static_cast<int>(source.size());
    receiveButtonCG->SetAlpha(0);
    receiveButton->GetNode().SetActive(false);
    // topTicket starts as a cover without a number, so the first ticket is printed on baseTicket
    // beneath it.
    ticketInstances = {topTicket, baseTicket};
    skipButton->SetOnClick(this, [this] { OnSkipButton(); });
    PrintNumber(*baseTicket);
    SetGestureLayer();
    ticketCountText->SetText(Localize("残り{0}枚", lastTicketNum));
    // Passes events raised within the ticket animations on to the sound, to the owner's stamp
    // callback and to the nudge of the cover.
    for (const auto& relay : ticketAnimationEvents)
        relay->Setup({this, [this](const std::string& key) { PlaySystemSe(key); }},
                     {this,
                      [this](int prize) {
                          if (playStampAnim)
                              playStampAnim(prize);
                      }},
                     {this, [this] { PlayArrowAnimation(); }});
}

bool LuckyJumboResultAnimation::CanPrintNumber() const
{
    // printNumberIndex counts from 1: with 3 tickets this holds for 1, 2 and 3 and fails at 4,
    // when all are printed.
    return !source.empty() && static_cast<int>(source.size()) >= printNumberIndex;
}

bool LuckyJumboResultAnimation::IsLastTicket() const
{
    // Only meaningful before PrintNumber advances the index. Once the last ticket is printed, the
    // index is past the size and this is false.
    return printNumberIndex == static_cast<int>(source.size());
}

Ref<LuckyJumboTicket> LuckyJumboResultAnimation::Top() const
{
    return ticketInstances.empty() ? nullptr : ticketInstances[0];
}

Ref<LuckyJumboTicket> LuckyJumboResultAnimation::Second() const
{
    return ticketInstances.size() < 2 ? nullptr : ticketInstances[1];
}

// Puts the next unprinted ticket on a card. With none left, the card keeps what it had.
void LuckyJumboResultAnimation::PrintNumber(LuckyJumboTicket& card)
{
    if (!CanPrintNumber())
        return;
    const auto& ticket = source[printNumberIndex - 1];
    card.SetNumber(ticket.ticket_number());
    card.Prize = ticket.prize_number();
    // Must come before the increment below, or the mark would land on the last but one ticket.
    card.IsLastTicket = IsLastTicket();
    ++printNumberIndex;
}

void LuckyJumboResultAnimation::SetGestureLayer()
{
    if (!gestureLayer)
        return;
    // Earlier connections are dropped first, so calling this again does not make each gesture
    // count twice.
    gestureSubscriptions.Clear();
    gestureSubscriptions.Add(
        gestureLayer->onTransformStarted.Connect(this, [this](Vec2 position) { OnScrollStarted(position); }));
    gestureSubscriptions.Add(
        gestureLayer->onTransform.Connect(this, [this](Vec2 position, Vec3 delta) { OnScroll(position, delta); }));
    gestureSubscriptions.Add(
        gestureLayer->onTransformCompleted.Connect(this, [this](Vec2 position) { OnScrollCompleted(position); }));
}

void LuckyJumboResultAnimation::CloseGestureLayer()
{
    gestureSubscriptions.Clear();
}

void LuckyJumboResultAnimation::Close()
{
    // This does not cut the running sway step short. When that step completes, ShakeTicketInternal
    // sees the flag and brings the card to rest.
    isShaking = false;
    CloseGestureLayer();
    StopDrumRoll();
}

void LuckyJumboResultAnimation::OnScrollStarted(Vec2 position)
{
    preScreenPosX = position.x;
    isHolding = true;
    // Ends a slide of the cover, such as the nudge from PlayArrowAnimation, so that it does not
    // pull against the finger.
    Tweens::Kill(topTicket->GetNode());
    if (helpArrow) {
        helpArrow->Destroy();
        helpArrow = nullptr;
    }
    // A card still sliding back or away keeps draggingTicket set, so no second drag starts until
    // it is done. The automatic slide and a winning animation block drags too.
    if (draggingTicket || skipping || isPlayingAnim)
        return;
    const Ref<LuckyJumboTicket> top = Top();
    draggingTicket = top;
    // The last ticket stays marked as dragged, cannot move, and is let go at the drag's end.
    if (!top || top->IsLastTicket)
        return;
    // The sway pauses while the card is held. The reserve remembers it, so that ReturnTicket can
    // resume it if the card is let go too early.
    if (isShaking) {
        isShaking = false;
        shakingReserve = true;
    }
    PlayDrumRollStart();
    if (const auto second = Second())
        second->SwitchTicketImg(LuckyJumboTicket::TicketImgType::Base);
    if (isFirstSlide) {
        ticketCountText->GetNode().SetActive(true);
        const auto second = Second();
        // If the card about to be revealed has a prize, the skip button stays hidden at the first
        // swipe.
        skipButton->GetNode().SetActive(second && second->Prize < 1);
        isFirstSlide = false;
    }
}

void LuckyJumboResultAnimation::OnScroll(Vec2 position, Vec3 /*delta*/)
{
    const Ref<LuckyJumboTicket> card = draggingTicket;
    if (!card || card->IsLastTicket || skipping)
        return;
    RectTransform& rect = card->Rect();
    Vec2 anchored = rect.AnchoredPosition();
    const float x = anchored.x + (position.x - preScreenPosX) * scrollSpeedRate * scaleFactorX;
    // Updated even when the move is refused below, so a finger that went too far right moves the
    // card as soon as it turns left.
    preScreenPosX = position.x;
    // A card never moves right of its rest point.
    if (x <= 0) {
        anchored.x = x;
        rect.SetAnchoredPosition(anchored);
    }
}

void LuckyJumboResultAnimation::OnScrollCompleted(Vec2 /*position*/)
{
    isHolding = false;
    const Ref<LuckyJumboTicket> card = draggingTicket;
    if (!card || skipping)
        return;
    // Cards are dragged to negative x. With a threshold of -100, a card let go at -60 slides back
    // and one at -150 goes on to leave.
    if (card->Rect().AnchoredPosition().x > returnThreshold) {
        StopDrumRoll();
        ReturnTicket(card).Forget();
        return;
    }
    // The swaying card is leaving for good, so its sway must not resume on the next one.
    shakingReserve = false;
    // Done before the slide, so the pile is topped up by the time the front card is gone.
    TryAddTicketInstance();
    SwipeAway(card).Forget();
}

Task<> LuckyJumboResultAnimation::ReturnTicket(Ref<LuckyJumboTicket> card)
{
    co_await Tweens::SlideX(card->GetNode(), 0, returnTime, Ease::InSine);
    // The component may be destroyed during the slide, so nothing of it is touched before this
    // check.
    if (IsDestroyed())
        co_return;
    if (shakingReserve) {
        StartShake(card);
        // The sway was announced before, so only its loop comes back, without the opening signal.
        PlaySignal(false);
    }
    // Cleared only after the slide, which keeps a new drag from grabbing the card on its way back.
    draggingTicket = nullptr;
}

Task<> LuckyJumboResultAnimation::SwipeAway(Ref<LuckyJumboTicket> card)
{
    co_await Tweens::SlideX(card->GetNode(), endPos, returnTime, Ease::InSine);
    if (IsDestroyed())
        co_return;
    co_await Reveal(card);
}

Task<> LuckyJumboResultAnimation::Reveal(Ref<LuckyJumboTicket> card)
{
    card->GetNode().SetActive(false);
    // The order matters: recycling takes the card off the front, and only then do TryShaking and
    // Top below see the newly revealed card and the one behind it.
    TryRecycleTicketInstance(card);
    draggingTicket = nullptr;
    DecrementLastTicketNum();
    TryShaking();
    const Ref<LuckyJumboTicket> next = Top();
    if (!next)
        co_return;
    // The revealed card's own prize goes first. Failing that, a sway means a top prize lies
    // beneath, and only a card with neither gets the sound for a lost ticket.
    if (next->Prize > 0) {
        PlayWinningAnimation(next).Forget();
        PlayDrumRollEnd().Forget();
    } else if (isShaking) {
        PlaySignal(true);
    } else {
        PlayDrumRollEnd().Forget();
        PlayLostSoon().Forget();
    }
    if (!next->IsLastTicket)
        co_return;
    // The winning animation runs as its own task, so the end is timed here: one of 3 s lets
    // FinishAll start after 2400 ms. A last ticket without a prize goes there at once.
    if (next->Prize > 0)
        co_await DelayMilliseconds(WinWaitMilliseconds(next->Prize, LastTicketPermille), Lifetime());
    co_await FinishAll();
}

Task<> LuckyJumboResultAnimation::PlayLostSoon()
{
    co_await Delay(LostSoundDelaySeconds, Lifetime());
    PlaySe(SeType::LuckyJumboLost);
}

void LuckyJumboResultAnimation::TryAddTicketInstance()
{
    // The pile grows by at most one card per swipe, up to instanceNum, and no longer once every
    // ticket is printed.
    if (!CanPrintNumber() || static_cast<int>(ticketInstances.size()) >= instanceNum)
        return;
    const Ref<LuckyJumboTicket> clone = Instantiate(baseTicket, animationParent);
    // A copy of a winning animation that rode on the card is never played: the pile keeps only its cards.
    for (const auto& copy : clone->GetNode().GetAllInChildren<Animator>(Search::IncludeInactive))
        if (&copy->GetNode() != &clone->GetNode())
            copy->GetNode().Destroy();
    // The clone copies whatever state baseTicket is in at that moment, so the animation mark,
    // picture and position are all set afresh.
    clone->PlayedAnimation = false;
    clone->SwitchTicketImg(LuckyJumboTicket::TicketImgType::Base);
    ticketInstances.push_back(clone);
    PrintNumber(*clone);
    clone->Rect().SetAnchoredPosition({0, 0});
    // First among its siblings, so that it lies beneath the cards already there.
    clone->GetNode().SetAsFirstSibling();
    clone->GetNode().SetActive(true);
}

// Switches a winning animation off and takes it back from the card it rode on, keeping its place
// in the world while its parent changes.
void LuckyJumboResultAnimation::ResetAnimTicket(Animator& animator)
{
    animator.SetEnabled(false);
    animator.GetNode().SetActive(false);
    animator.GetNode().SetParent(animationParent, Keep::World);
}

void LuckyJumboResultAnimation::TryRecycleTicketInstance(const Ref<LuckyJumboTicket>& card)
{
    // The winning animations are shared and may hang below this card. They are taken off first, or
    // destroying the card would destroy them and reusing it would carry them along.
    for (const auto& animator : animators)
        if (animator->GetNode().IsWithin(card->GetNode()))
            ResetAnimTicket(*animator);
    // Searched for instead of taken from the front: after a swipe the card is first, but
    // AutoSlideTicket has already moved it back.
    const auto found = std::ranges::find(ticketInstances, card);
    // No ticket is left to print, so the pile shrinks by this card from now on.
    if (!CanPrintNumber()) {
        if (found != ticketInstances.end())
            ticketInstances.erase(found);
        card->GetNode().Destroy();
        return;
    }
    card->Rect().SetAnchoredPosition({0, 0});
    card->PlayedAnimation = false;
    // Erased before it is appended, so a card appears only once in the queue.
    if (found != ticketInstances.end())
        ticketInstances.erase(found);
    ticketInstances.push_back(card);
    PrintNumber(*card);
    card->GetNode().SetAsFirstSibling();
    card->GetNode().SetActive(true);
}

void LuckyJumboResultAnimation::DecrementLastTicketNum()
{
    if (lastTicketNum > 0)
        --lastTicketNum;
    ticketCountText->SetText(Localize("残り{0}枚", lastTicketNum));
}

bool LuckyJumboResultAnimation::TryShaking()
{
    const auto top = Top();
    const auto second = Second();
    // Looks one card ahead: a prize of 1 to 3 directly beneath makes the front card sway. The last
    // ticket has nothing to announce.
    if (!top || !second || top->IsLastTicket || !IsTopPrizeShown(second->Prize))
        return false;
    top->ShowNumber(top != topTicket);
    top->SwitchTicketImg(LuckyJumboTicket::TicketImgType::Base);
    second->SwitchTicketImg(LuckyJumboTicket::TicketImgType::Base);
    skipButton->GetNode().SetActive(false);
    // A top card with a prize of its own sways once its winning animation is over.
    if (top->Prize >= 1) {
        shakingReserve = true;
        // False although a sway is due, because it has not started. AutoSlideTicket stops only for
        // one that has, and OnFinishWinningAnim or ReturnTicket picks up the reserve.
        return false;
    }
    StartShake(top);
    return true;
}

void LuckyJumboResultAnimation::StartShake(const Ref<LuckyJumboTicket>& card)
{
    isShaking = true;
    ShakeTicketInternal(card);
}

// One step of the sway: slides the card to a new point and calls itself when it arrives. The chain
// has no other end than isShaking going false.
void LuckyJumboResultAnimation::ShakeTicketInternal(Ref<LuckyJumboTicket> card)
{
    if (!card)
        return;
    Tweens::Kill(card->GetNode());
    if (!isShaking) {
        // A card in the player's hand stays where the finger holds it.
        if (draggingTicket.Get() != card.Get())
            card->Rect().SetAnchoredPosition({0, 0});
        return;
    }
    // The sway is running now, so the reservation is used up.
    shakingReserve = false;
    currentRadian += Random::Shared().Range(shakingRadDiff, 180.0f);
    // A point on the circle of shakingRadius around the card's rest point.
    const Vec2 target{std::cos(currentRadian) * shakingRadius, std::sin(currentRadian) * shakingRadius};
    shakingSeq = Tweens::Slide(card->GetNode(), target, shakingTimeSecond).OnComplete(this, [this, card] {
        ShakeTicketInternal(card);
    });
}

Task<> LuckyJumboResultAnimation::PlayWinningAnimation(Ref<LuckyJumboTicket> card)
{
    const Ref<Animator> animator = AnimatorOf(card->Prize);
    // A prize without an animation ends here, before the flag that blocks drags is set.
    if (!animator)
        co_return;
    // The same animation may still hang on an earlier card with this prize, so it is detached and
    // reset first.
    ResetAnimTicket(*animator);
    isPlayingAnim = true;
    card->PlayedAnimation = true;
    animator->SetEnabled(true);
    animator->GetNode().SetActive(true);
    // The animation brings a ticket of its own, which takes the card's number so that both show
    // the same one.
    if (const auto own = animator->GetNode().GetInChildren<LuckyJumboTicket>(Search::IncludeInactive)) {
        own->SetNumber(card->LotNumber());
        own->ResetPosition();
    }
    // Put under the card, so that it leaves with it on the next swipe.
    animator->GetNode().SetParent(Ref<Node>(card->GetNode()), Keep::World);
    ticketCountText->GetNode().SetActive(false);
    skipButton->GetNode().SetActive(false);
    co_await DelayMilliseconds(WinWaitMilliseconds(card->Prize, FullPermille), Lifetime());
    // Follows the full wait, which rests on winAnimTime and not on the animator: a wrong time
    // there releases the drag too early or too late.
    OnFinishWinningAnim();
}

void LuckyJumboResultAnimation::OnFinishWinningAnim()
{
    isPlayingAnim = false;
    ticketCountText->GetNode().SetActive(true);
    const auto second = Second();
    // Skipping is offered when the next card is a blank but not the last, or has a prize from 4
    // on. With prize 2 beneath the button stays hidden, with prize 4 it shows.
    skipButton->GetNode().SetActive(second && ((!second->IsLastTicket && second->Prize < 1) || second->Prize > 3));
    SetSwitchedOn(*skipButton, true);
    // The sway that TryShaking put off starts here, now that the card's own animation is over.
    if (shakingReserve) {
        StartShake(Top());
        PlaySignal(false);
    }
}

void LuckyJumboResultAnimation::OnSkipButton()
{
    // A press during a drag is ignored, so the automatic slide never takes a card out of the
    // player's hand.
    if (isHolding)
        return;
    skipping = true;
    if (gestureLayer)
        gestureLayer->GetNode().SetActive(false);
    PlayDrumRollStart();
    AutoSlideTicket().Forget();
    SetSwitchedOn(*skipButton, false);
}

// Sends one card away per turn until the last ticket, a fourth or fifth prize in front, or a top
// prize beneath. The gesture layer is off meanwhile, so each stop before the end switches it on
// again.
Task<> LuckyJumboResultAnimation::AutoSlideTicket()
{
    while (true) {
        const Ref<LuckyJumboTicket> top = Top();
        if (!top)
            co_return;
        if (top->IsLastTicket || lastTicketNum < 1) {
            skipButton->GetNode().SetActive(false);
            co_await FinishAll();
            co_return;
        }
        // Ends the loop on the turn after a top prize stopped it below.
        if (!skipping)
            co_return;
        // PlayedAnimation lets a second press of the skip button get past this card, which would
        // otherwise stop the slide again.
        if ((top->Prize == 4 || top->Prize == 5) && !top->PlayedAnimation) {
            // The fourth and fifth prizes stop the slide with their animation; the player goes on by hand.
            skipping = false;
            gestureLayer->GetNode().SetActive(true);
            top->SwitchTicketImg(LuckyJumboTicket::TicketImgType::Base);
            top->ShowNumber(true);
            // Called before the animation: with a top prize beneath, it only reserves the sway,
            // which then follows when the animation ends.
            TryShaking();
            PlayDrumRollEnd().Forget();
            PlayWinningAnimation(top).Forget();
            co_return;
        }
        TryAddTicketInstance();
        // The leaving card goes to the back at once, so Top already gives the next one while it
        // still slides: A, B, C becomes B, C, A.
        std::rotate(ticketInstances.begin(), ticketInstances.begin() + 1, ticketInstances.end());
        for (std::size_t index = 3; index < ticketInstances.size(); ++index)
            ticketInstances[index]->Rect().SetAnchoredPosition({0, 0});
        const Ref<LuckyJumboTicket> next = Top();
        // The last ticket stays on view and so shows its number. The cards before it only pass by,
        // with the Speedy picture and no number.
        if (next->IsLastTicket) {
            next->SwitchTicketImg(LuckyJumboTicket::TicketImgType::Base);
            next->ShowNumber(true);
        } else {
            next->SwitchTicketImg(LuckyJumboTicket::TicketImgType::Speedy);
            next->ShowNumber(false);
        }
        Tweens::Kill(top->GetNode());
        // The card is reused and the count lowered only when its slide ends. The loop does not
        // wait for that, so several cards may be on their way when the interval is shorter than
        // the slide.
        Tweens::SlideX(top->GetNode(), autoEndPos, autoSlideTime, Ease::InExpo).OnComplete(this, [this, top] {
            TryRecycleTicketInstance(top);
            DecrementLastTicketNum();
        });
        if (TryShaking()) {
            // The top three are swiped by hand.
            skipping = false;
            gestureLayer->GetNode().SetActive(true);
            StopDrumRoll();
            PlaySignal(true);
        }
        co_await DelayMilliseconds(autoSlideIntervalMS, Lifetime());
    }
}

Task<> LuckyJumboResultAnimation::FinishAll()
{
    // Makes the end happen once, even if both the swipe and the automatic slide arrive here.
    if (finished)
        co_return;
    finished = true;
    isShaking = false;
    shakingReserve = false;
    // The bell sounds 0.4 s after the end is reached and the receive button appears 0.2 s later,
    // 0.6 s in all.
    co_await Delay(FinishBellDelaySeconds, Lifetime());
    skipButton->GetNode().SetActive(false);
    StopDrumRoll();
    PlaySe(SeType::LuckyJumboLastBell);
    co_await Delay(ReceiveButtonDelaySeconds, Lifetime());
    // Setup left the group's alpha at 0, so the button is invisible when switched on and then
    // fades in.
    receiveButton->GetNode().SetActive(true);
    Tweens::FadeGroup(receiveButtonCG->GetNode(), 1, ReceiveButtonFadeSeconds);
}

// Nudges the cover 30 units to the left and back, as a hint that it can be swiped.
void LuckyJumboResultAnimation::PlayArrowAnimation()
{
    Tweens::NewSequence()
        .Append(Tweens::SlideX(topTicket->GetNode(), -30, 0.2f))
        .Append(Tweens::SlideX(topTicket->GetNode(), 0, 0.5f));
}

void LuckyJumboResultAnimation::PlaySignal(bool start)
{
    // The drum roll plays as a looped sound too, so it is stopped before the sway's loop takes
    // over.
    StopDrumRoll();
    if (const Ref<ISoundHandler> sound = soundHandler) {
        if (start)
            sound->PlaySystemSe(SeType::LuckyJumboSwaySignal);
        sound->PlayLoopSe(ToName(SeType::LuckyJumboSwayLoop));
    }
}

void LuckyJumboResultAnimation::PlayDrumRollInternal(bool play)
{
    const Ref<ISoundHandler> sound = soundHandler;
    if (!sound)
        return;
    if (play)
        sound->PlayLoopSe(ToName(SeType::LuckyJumboDrumIntroLoop));
    else
        sound->Stop(SoundGroup::LoopSe);
    isPlayingDrumRoll = play;
}

void LuckyJumboResultAnimation::PlayDrumRollStart()
{
    // The flag keeps each new drag from starting a loop that is already running.
    if (!isPlayingDrumRoll)
        PlayDrumRollInternal(true);
}

void LuckyJumboResultAnimation::StopDrumRoll()
{
    PlayDrumRollInternal(false);
    // Repeated here because PlayDrumRollInternal returns early without a sound handler and would
    // leave the flag as it was.
    isPlayingDrumRoll = false;
}

Task<> LuckyJumboResultAnimation::PlayDrumRollEnd()
{
    PlaySe(SeType::LuckyJumboDrumEnd);
    // The loop runs on for four frames under the closing beat before it is stopped.
    co_await DelayFrames(DrumRollEndFrames, Lifetime());
    if (const Ref<ISoundHandler> sound = soundHandler)
        sound->Stop(SoundGroup::LoopSe);
    isPlayingDrumRoll = false;
}

void LuckyJumboResultAnimation::PlaySystemSe(const std::string& key)
{
    if (const Ref<ISoundHandler> sound = soundHandler)
        sound->PlaySystemSe(key);
}

void LuckyJumboResultAnimation::PlaySe(SeType type)
{
    PlaySystemSe(ToName(type));
}

std::int64_t LuckyJumboResultAnimation::WinWaitMilliseconds(int prize, int permille) const
{
    // Prize 1 is at index 0. A prize outside the list, 0 included, waits 0 ms.
    const float seconds = prize >= 1 && prize <= static_cast<int>(winAnimTime.size()) ? winAnimTime[prize - 1] : 0;
    // The fraction of a second is dropped before scaling: 2.7 s waits 2000 ms, or 1600 ms at the end.
    return static_cast<std::int64_t>(std::floor(seconds)) * permille;
}

Ref<Animator> LuckyJumboResultAnimation::AnimatorOf(int prize) const
{
    // Uses the same numbering as winAnimTime, so the two lists must keep the same order.
    return prize >= 1 && prize <= static_cast<int>(animators.size()) ? animators[prize - 1] : nullptr;
}

} // namespace Verant::Pomlet
