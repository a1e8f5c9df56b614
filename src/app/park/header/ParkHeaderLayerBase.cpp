/*
 * Runs the bar along the top of a park room: it slides the header in and out, raises and lowers
 * its content, and shows the rewards, notice and clock that hang from it. Opening records the
 * resting positions that the later slides aim for, so it has to come before them. Setup stores the
 * callbacks, and the buttons look them up at the moment of the tap. The street and club headers
 * add their own labels and buttons, wire those first and then hand over to the shared opening.
 * Moves kill the running tween on their target before starting a new one.
 */
#include "app/park/header/ParkHeaderLayerBase.h"

#include "app/park/header/ParkHeaderWidgets.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/header/TrailEffector.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_type.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkHeaderLayer);
REGISTER_COMPONENT(ParkHeaderLayerVox);

void ParkHeaderLayerBase::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, giftBoxParentIconObject, giftBoxIconObject, giftBoxIconShowPos, giftBoxIconHidePos, effector,
           treasureHuntObject, treasureHuntButton, treasureHuntIconShowPos, treasureHuntIconHidePos,
           flyCoinsFinishAnimation, wordsBombNotice, timer, contentTransform, headerTransform);
}

Task<> ParkHeaderLayerBase::OnOpen()
{
    // Both content positions are absolute and taken once here, so raising or lowering repeatedly
    // cannot drift.
    lowerPosition = contentTransform->AnchoredPosition() + PositionOffset;
    if (const Ref<Node> shadow = GetNode().Find("shadow"))
        SafeAreaExpansionTop(*RectTransform::Of(*shadow));
    raisePosition = contentTransform->AnchoredPosition();
    defaultHeaderPosition = headerTransform->AnchoredPosition();
    closeButton->SetOnClick(this, [this] { onClose(); });
    treasureHuntButton->SetOnClick(this, [this] { onOpenTreasureHunt(); });
    co_await AbstractSubLayer::OnOpen();
}

// Leaves the gift box, bomb notice and clock hidden, whatever an earlier use left showing. The
// room is held weakly, so the header does not keep it alive.
void ParkHeaderLayerBase::Setup(Callback<> close, Callback<> openTreasureHunt, bool enableTreasureHunt,
                                Weak<IGetParkHandlers> roomHandlers)
{
    onClose = std::move(close);
    onOpenTreasureHunt = std::move(openTreasureHunt);
    handlers = std::move(roomHandlers);
    giftBoxParentIconObject->SetActive(false);
    treasureHuntObject->SetActive(enableTreasureHunt);
    wordsBombNotice->GetNode().SetActive(false);
    timer->GetNode().SetActive(false);
}

void ParkHeaderLayerBase::ShowHeader(bool active)
{
    // The layer with all that hangs below the bar (the treasure hunt, the trick's clock, the words bomb), so that
    // hiding leaves none of them standing at the top of the screen or of a photo.
    const Rect bounds = RectTransform::Of(GetNode())->BoundsWithChildren();
    // The distance to slide is capped at the screen's height: bounds of 300 on a screen 1920 high
    // give 300, bounds of 2500 give 1920.
    const float height = std::min(bounds.height, static_cast<float>(Screen::Height));
    Tweens::Kill(*headerTransform);
    if (active) {
        // Showing starts from the hidden position even if the header is in view, so a second call
        // replays the whole entrance. Hiding instead starts from wherever the header stands and
        // changes y alone.
        headerTransform->SetAnchoredPosition({defaultHeaderPosition.x, height});
        Tweens::Slide(*headerTransform, defaultHeaderPosition, InTransitionDuration(), Ease::OutSine);
    } else {
        Tweens::SlideY(*headerTransform, height, OutTransitionDuration(), Ease::OutSine);
    }
}

void ParkHeaderLayerBase::PlayRaiseAnimation()
{
    Tweens::Kill(*contentTransform);
    Tweens::Slide(*contentTransform, raisePosition, ContentMoveSeconds, Ease::OutSine);
}

void ParkHeaderLayerBase::PlayLowerAnimation()
{
    Tweens::Kill(*contentTransform);
    Tweens::Slide(*contentTransform, lowerPosition, ContentMoveSeconds, Ease::OutSine);
}

void ParkHeaderLayerBase::ShowTreasureHunt(bool show)
{
    treasureHuntObject->SetActive(show);
}

// Moves the button only; whether it is active at all is decided by Setup and ShowTreasureHunt.
void ParkHeaderLayerBase::ShowTreasureHuntAnimation(bool show, float duration)
{
    const Ref<Node> icon(treasureHuntButton->GetNode());
    const float x = (show ? treasureHuntIconShowPos : treasureHuntIconHidePos)->LocalPosition().x;
    Tweens::Kill(*icon);
    Tweens::MoveLocalX(*icon, x, duration);
}

void ParkHeaderLayerBase::ShowGiftBoxIcon()
{
    // Outdates any hide still waiting: one that began at count 1 finds 2 when it wakes and gives
    // up.
    ++giftBoxShowings;
    // A slide away still on its way would hide the box at its end.
    Tweens::Kill(*giftBoxIconObject);
    const Vec3 local = giftBoxIconObject->LocalPosition();
    // Only x jumps to the hidden spot; y and z stay as laid out.
    giftBoxIconObject->SetLocalPosition({giftBoxIconHidePos->LocalPosition().x, local.y, local.z});
    giftBoxParentIconObject->SetActive(true);
    Tweens::MoveLocalX(*giftBoxIconObject, giftBoxIconShowPos->LocalPosition().x, IconSlideSeconds);
}

// Returns at once; the wait and the slide go on by themselves.
void ParkHeaderLayerBase::HideGiftBoxIcon(float waitTime)
{
    HideGiftBoxIconLater(waitTime).Forget();
}

Task<> ParkHeaderLayerBase::HideGiftBoxIconLater(float waitTime)
{
    // The wait ends with the header: a room left meanwhile has nothing to hide. The box shown again meanwhile, for
    // the next drop's rewards, stays for them.
    const int showing = giftBoxShowings;
    co_await DelayRealTime(waitTime, Lifetime());
    // The icon may be gone after the wait, so it is tested before it is used. Two hides without a
    // showing between them both pass, and the later one restarts the slide from where the icon is.
    if (!giftBoxIconObject || showing != giftBoxShowings)
        co_return;
    Tweens::Kill(*giftBoxIconObject);
    Tweens::MoveLocalX(*giftBoxIconObject, giftBoxIconHidePos->LocalPosition().x, IconSlideSeconds)
        .OnComplete(this, [this] {
            // Switched off only when the slide has ended, or the box would vanish before moving
            // out. The coins' finishing effect, which ShowFlyCoinsFinishAnimation turned on, goes
            // with it.
            giftBoxParentIconObject->SetActive(false);
            flyCoinsFinishAnimation->SetActive(false);
        });
}

// Picks an effector by index, falling back to the first: with three of them, 2 gives the third,
// while 3 and -1 give the first. The result is null when the list is empty, so callers test it.
TrailEffector* ParkHeaderLayerBase::Effector(int count) const
{
    if (count >= 0 && count < static_cast<int>(effector.size()))
        return effector[count].Get();
    return effector.empty() ? nullptr : effector.front().Get();
}

void ParkHeaderLayerBase::SetFlyObjectImage(const std::string& itemId, int count)
{
    if (TrailEffector* flying = Effector(count))
        flying->SetEmitterImage(itemId, IconSize::S, false);
}

// Pass the same `count` as to SetFlyObjectImage, so that the image and the flight use the same
// effector. With no effector the completion runs immediately, before this returns, so whatever
// waits for it still continues.
void ParkHeaderLayerBase::PlayFlyCoins(int amount, Vec2 startPos, ISoundHandler* soundHandler, Callback<> onComplete,
                                       int count)
{
    if (TrailEffector* flying = Effector(count))
        flying->EmitTreasureHunt(amount, startPos, soundHandler, std::move(onComplete));
    else
        onComplete();
}

void ParkHeaderLayerBase::ShowFlyCoinsFinishAnimation()
{
    flyCoinsFinishAnimation->SetActive(true);
}

// Types without a sound of their own yield none, which PlaySe treats as silence.
std::optional<SeType> ParkHeaderLayerBase::RewardSound(::item_type_enum::ItemType type)
{
    switch (type) {
    case ::item_type_enum::VERERA:
        return SeType::DDGet;
    case ::item_type_enum::ZEVOZUZ:
        return SeType::GPGet;
    default:
        return std::nullopt;
    }
}

void ParkHeaderLayerBase::PlaySe(::item_type_enum::ItemType type)
{
    const std::optional<SeType> sound = RewardSound(type);
    if (!sound)
        return;
    // Locked just for this call; once the room is gone the sound is skipped.
    if (const Ref<IGetParkHandlers> room = handlers.Lock())
        room->GetSoundHandler().PlaySystemSe(*sound);
}

void ParkHeaderLayerBase::ShowBombNotice(const std::string& keyword)
{
    // Setup left the node inactive, so it is switched on before it is filled and animated.
    wordsBombNotice->GetNode().SetActive(true);
    wordsBombNotice->Setup(keyword);
    wordsBombNotice->PlayToggleAnimation(true, true);
}

// Plays the closing only; HideBombNotice is what deactivates the node.
void ParkHeaderLayerBase::PlayBombNoticeCloseAnimation()
{
    wordsBombNotice->PlayToggleAnimation(false, false);
}

void ParkHeaderLayerBase::HideBombNotice()
{
    wordsBombNotice->GetNode().SetActive(false);
}

void ParkHeaderLayerBase::ShowTimer()
{
    timer->Show();
}

void ParkHeaderLayerBase::HideTimer()
{
    timer->Hide();
}

void ParkHeaderLayerBase::SetTimer(int totalTime, int elapsedTime)
{
    timer->SetTime(totalTime, elapsedTime);
}

// The street header

void ParkHeaderLayer::Describe(Fields& fields)
{
    ParkHeaderLayerBase::Describe(fields);
    FIELDS(nameLabel, openSelectStreetButton, openInformationButton, helpButton);
}

Task<> ParkHeaderLayer::OnOpen()
{
    openSelectStreetButton->SetOnClick(this, [this] { onOpenSelectStreetList(); });
    openInformationButton->SetOnClick(this, [this] { onOpenInformation(); });
    helpButton->SetOnClick(this, [this] { onOpenHelp(); });
    co_await ParkHeaderLayerBase::OnOpen();
}

// Fills in the street's own part; the shared part still needs Setup.
void ParkHeaderLayer::SetupHeader(Callback<> selectStreet, Callback<> information, Callback<> help,
                                  const std::string& name, bool enableInformation)
{
    onOpenSelectStreetList = std::move(selectStreet);
    onOpenInformation = std::move(information);
    onOpenHelp = std::move(help);
    nameLabel->SetText(name);
    // The name keeps to one line, smaller if need be; one too long even then, as the street's and the area's names
    // together may be, takes a second line rather than lose its end.
    TextStyle style = nameLabel->Style();
    // Put back to one line each time, since an earlier, longer name may have left the label at
    // two.
    style.maxLines = 1;
    nameLabel->SetStyle(style);
    // Measured with the new text and the one-line limit both applied; asked any earlier, the
    // answer would concern the previous name or limit.
    if (nameLabel->Overflows()) {
        style.maxLines = 2;
        nameLabel->SetStyle(style);
    }
    openInformationButton->GetNode().SetActive(enableInformation);
}

// The club's header

void ParkHeaderLayerVox::Describe(Fields& fields)
{
    ParkHeaderLayerBase::Describe(fields);
    FIELDS(nameLabel, subNameLabel, openMapButton);
}

Task<> ParkHeaderLayerVox::OnOpen()
{
    openMapButton->SetOnClick(this, [this] { onOpenMap(); });
    co_await ParkHeaderLayerBase::OnOpen();
}

// The map callback may be replaced later by calling this again, because the button reads the
// stored one when tapped.
void ParkHeaderLayerVox::SetupHeader(Callback<> openMap, const std::string& roomName, const std::string& roomSubName)
{
    onOpenMap = std::move(openMap);
    nameLabel->SetText(roomName);
    subNameLabel->SetText(roomSubName);
}

} // namespace Verant::Pomlet::Park
