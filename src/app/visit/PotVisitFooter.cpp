/*
 * Runs the bar of buttons on a visited island: back, three ways to travel on, and the visitor and
 * friend lists. Setup stores the callbacks, notes the three slots where the travel buttons stand
 * in the layout, then arranges them by the kind of visit and lets the middle one hop after a
 * delay. Slots and visibility belong to each button's parent node, while taps and the hop belong
 * to the button itself.
 */
#include "app/visit/PotVisitFooter.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotVisitFooter);

namespace {

/// When the button of the visit's kind hops, and how much.
constexpr double HopDelaySeconds = 1.1;
constexpr float HopSeconds = 0.5f;
const Vec3 HopPunch{0.15f, 0.15f, 0};

void Run(const Callback<>& action)
{
    if (action)
        action();
}

// Assumes that the button has a parent; the result is used unchecked, both to move the button and
// to show or hide it.
Node& ParentOf(const Ref<Q7Button>& button)
{
    return *button->GetNode().Parent();
}

} // namespace

void PotVisitFooter::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, shadow, backButton, careFreeButton, friendButton, returnGiftButton, visitorButton, friendListButton);
}

Task<> PotVisitFooter::OnOpen()
{
    SafeAreaExpansionBottom(*bg);
    SafeAreaExpansionBottom(*shadow);
    co_await AbstractSubLayer::OnOpen();
}

void PotVisitFooter::RecordSlots()
{
    // The slots are read once, before Setup first moves anything. After a Random visit the
    // carefree button stands in the middle, so reading again would record the centre as the left
    // slot.
    if (!defaultPos.empty())
        return;
    defaultPos[ButtonAlign::Left] = ParentOf(careFreeButton).Get<RectTransform>()->AnchoredPosition();
    defaultPos[ButtonAlign::Right] = ParentOf(returnGiftButton).Get<RectTransform>()->AnchoredPosition();
    defaultPos[ButtonAlign::Center] = ParentOf(friendButton).Get<RectTransform>()->AnchoredPosition();
}

void PotVisitFooter::Setup(Callback<> back, Callback<void(Pot::VisitType)> next, Callback<> visitor,
                           Callback<> friendList, Pot::VisitType visitType)
{
    onBack = std::move(back);
    onNext = std::move(next);
    onVisitor = std::move(visitor);
    onFriendList = std::move(friendList);
    backButton->SetOnClick(this, [this] { Run(onBack); });
    // The callback is looked up at the tap, and a missing one makes the tap do nothing.
    careFreeButton->SetOnClick(this, [this] { onNext ? onNext(Pot::VisitType::Random) : void(); });
    friendButton->SetOnClick(this, [this] { onNext ? onNext(Pot::VisitType::Friend) : void(); });
    returnGiftButton->SetOnClick(this, [this] { onNext ? onNext(Pot::VisitType::Return) : void(); });
    visitorButton->SetOnClick(this, [this] { Run(onVisitor); });
    friendListButton->SetOnClick(this, [this] { Run(onFriendList); });
    RecordSlots();

    // The kind of this visit takes the middle, so that going on the same way is the nearest tap.
    using enum Pot::VisitType;
    // Each call must name each slot once, or two buttons would lie over each other. Random, for
    // instance, puts carefree in the centre, friend on the left and return gift on the right.
    const auto place = [this](ButtonAlign random, ButtonAlign friendly, ButtonAlign back) {
        SetButtonAlign(ParentOf(careFreeButton), random);
        SetButtonAlign(ParentOf(friendButton), friendly);
        SetButtonAlign(ParentOf(returnGiftButton), back);
    };
    switch (visitType) {
    // These kinds match none of the three ways on, so no button is moved and none hops.
    case None:
    case MyShopNotFriend:
    case MyShopFavorite:
        ParentOf(visitorButton).SetActive(false);
        ParentOf(friendListButton).SetActive(false);
        break;
    case Random:
    case MyShopRandom:
        ParentOf(visitorButton).SetActive(false);
        ParentOf(friendListButton).SetActive(false);
        place(ButtonAlign::Center, ButtonAlign::Left, ButtonAlign::Right);
        HopLater(careFreeButton);
        break;
    case Return:
        ParentOf(visitorButton).SetActive(true);
        ParentOf(friendListButton).SetActive(false);
        place(ButtonAlign::Left, ButtonAlign::Right, ButtonAlign::Center);
        HopLater(returnGiftButton);
        break;
    case Friend:
    case MyShopFriend:
        ParentOf(visitorButton).SetActive(false);
        ParentOf(friendListButton).SetActive(true);
        place(ButtonAlign::Left, ButtonAlign::Center, ButtonAlign::Right);
        HopLater(friendButton);
        break;
    // A pickup visit changes neither places nor visibility; only the callbacks above are set.
    case Pickup:
        break;
    }
}

void PotVisitFooter::HopLater(Ref<Q7Button> button)
{
    // The punch scales the button's own node, not the parent that SetButtonAlign places, so the
    // hop does not disturb the slot.
    hopTimer = Streams::Timer(HopDelaySeconds).Subscribe(this, [button](Unit) {
        if (button)
            Tweens::PunchScale(button->GetNode(), HopPunch, HopSeconds);
    });
}

void PotVisitFooter::SetButtonAlign(Node& buttonParent, ButtonAlign align)
{
    // A slot that has not been recorded leaves the button where it is, which is why Setup calls
    // RecordSlots before placing.
    if (const auto found = defaultPos.find(align); found != defaultPos.end())
        buttonParent.Get<RectTransform>()->SetAnchoredPosition(found->second);
}

// SetAllDisabled goes by this list, so a button added to the footer but not here would stay
// tappable.
std::vector<Ref<Q7Button>> PotVisitFooter::Buttons() const
{
    return {backButton, careFreeButton, friendButton, returnGiftButton, visitorButton, friendListButton};
}

// Includes the back button; calling EnableBackButton(true) afterwards leaves that one as the only
// way on.
void PotVisitFooter::SetAllDisabled()
{
    for (const Ref<Q7Button>& button : Buttons())
        button->SetInteractable(false);
}

void PotVisitFooter::EnableBackButton(bool enable)
{
    backButton->SetInteractable(enable);
}

Vec2 PotVisitFooter::BackButtonPosition() const
{
    return Vec2(backButton->GetNode().WorldPosition());
}

} // namespace Verant::Pomlet
