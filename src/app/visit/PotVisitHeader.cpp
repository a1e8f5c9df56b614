/*
 * Fills the bar over a visited island from one Setting and keeps its buttons in step with the
 * visit afterwards. Setup comes first: it keeps the Setting, wires the taps to its callbacks and
 * works out from friendship, the owner's mark and the pickup flag which parts show. Later calls
 * change single parts, such as the friend button, the present button, the tutorial lock and the
 * music notice. They lean on the state that Setup left behind, so before it they would work on
 * defaults.
 */
#include "app/visit/PotVisitHeader.h"

#include "app/friend/FriendFavoriteCategoryIcon.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "enum/friend_enum.pb.h"
#include "enum/profile_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotVisitHeader);

namespace {

constexpr float SoundNoticeSeconds = 0.2f;
/// How long an unfolded music notice stays open by itself.
constexpr double SoundNoticeOpenSeconds = 2.5;

// An action that the visit left empty makes its tap do nothing.
void RunAction(const Callback<>& action)
{
    if (action)
        action();
}

} // namespace

void PotVisitHeader::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(profileButton, nameLabel, friendRankIconObj, verificationIconObj, gpButton, grayObject, bbsButton,
           friendRequestButton, pickupMessage, soundItemNotice, soundItemButton, soundItemName, favoriteCategoryIconObj,
           favoriteCategoryIcon, myShopButton, myShopDisableButton, friendRankIcon, friendRankSpriteHolder,
           verificationIcon, verificationIconSpriteHolder, namePlate, ownerButtons);
    OPTIONAL_FIELDS(friendPointButton);
}

std::vector<Rect> PotVisitHeader::TakenScreenAreas() const
{
    std::vector<Rect> taken;
    // A part that is not active in the hierarchy takes no room. The bounds are read at the call,
    // so the list holds only for the layout of that moment.
    for (const Ref<RectTransform>& part : {namePlate, ownerButtons})
        if (part && part->GetNode().IsActiveInHierarchy())
            taken.push_back(part->ScreenBounds());
    return taken;
}

void PotVisitHeader::Setup(Setting given)
{
    // Kept before anything else, since the lambdas read the member at tap time and the parameter
    // is moved from here.
    setting = std::move(given);
    profileButton->SetOnClick(this, [this] { RunAction(setting.onShowProfile); });
    friendRequestButton->SetOnClick(this, [this] { RunAction(setting.onFriendRequest); });
    gpButton->SetOnClick(this, [this] { RunAction(setting.onGpSend); });
    bbsButton->SetOnClick(this, [this] { RunAction(setting.onOpenBbs); });
    soundItemButton->SetOnClick(this, [this] { ToggleSoundItemNotice(); });
    myShopButton->SetOnClick(this, [this] { RunAction(setting.openMyShop); });
    myShopDisableButton->SetOnClick(this, [this] { RunAction(setting.showMyShopDisablePopup); });
    if (friendPointButton)
        friendPointButton->SetOnClick(this, [this] { RunAction(setting.onFriendPointOpen); });

    nameLabel->SetText(Localize("{0}さん\n{1}", OthersText(setting.name), OthersText(setting.islandName)));
    // Each kind of mark has its own picture; a kind without one shows none.
    const Ref<Sprite> mark = verificationIconSpriteHolder->Get(
        static_cast<::profile_enum::VerificationIconType>(setting.verificationIconType));
    verificationIconObj->SetActive(static_cast<bool>(mark));
    if (mark)
        verificationIcon->SetSprite(mark);
    // Has to be known before UpdateFriendButton and the present button below, which both stay
    // hidden for such an owner. It goes by the type and not by the picture, so a type without a
    // picture still counts.
    isNpc = setting.verificationIconType != ::profile_enum::NONE;
    if (isNpc)
        SetUserNamePositionToCenter();
    const bool isFriend = setting.friendStatus == FriendStatus::Friend;
    // A friend's rank shows by its own picture; a rank without one keeps the template's.
    friendRankIconObj->SetActive(isFriend);
    if (const Ref<Sprite> rank =
            isFriend ? friendRankSpriteHolder->Get(static_cast<::friend_enum::FriendPointRank>(setting.friendRank))
                     : nullptr)
        friendRankIcon->SetSprite(rank);
    if (friendPointButton) {
        friendPointButton->GetNode().SetActive(isFriend);
        friendPointButton->SetInteractable(isFriend);
    }
    // Tag 0 means none: a friend with favoriteId 0 shows no icon, and neither does a stranger with
    // tag 3.
    favoriteCategoryIconObj->SetActive(isFriend && setting.favoriteId != 0);
    favoriteCategoryIcon->SetIcon(static_cast<::friend_enum::FriendTagId>(setting.favoriteId));
    UpdateFriendButton(setting.friendStatus);

    gpButton->GetNode().SetActive(isFriend && !isNpc && !setting.pickupPomlet);
    // The two reasons are kept apart: with isGpSent and canCoinSentToday both false only NoneToday
    // is set, and DisableGpButton can add GpSent later without touching it.
    gpOff.Set(*gpButton, GpSent, setting.isGpSent);
    // None may go today: it lies under its greyed look, and a tap has the server say why.
    gpOff.Set(*gpButton, NoneToday, !setting.canCoinSentToday, OffTap::TellsWhy, grayObject.Get());
    profileButton->SetInteractable(!isTutorial && !setting.pickupPomlet);
    pickupMessage->SetActive(setting.pickupPomlet);

    // A shop closed to the player shows its own button in the same place, which tells why.
    myShopButton->GetNode().SetActive(setting.myShopButtonState == ButtonState::Interactive);
    myShopDisableButton->GetNode().SetActive(setting.myShopButtonState == ButtonState::NotInteractive);
    myShopDisableButton->SetInteractable(setting.myShopButtonState == ButtonState::NotInteractive);

    soundItemNotice->SetActive(!setting.soundItemName.empty());
    if (!setting.soundItemName.empty()) {
        soundItemName->SetText(setting.soundItemName);
        // A new Setup also folds a notice that was left open and drops its timer.
        OpenSoundItemNotice(false);
    }
}

void PotVisitHeader::SetUserNamePositionToCenter()
{
    Node& name = nameLabel->GetNode();
    const Vec3 position = name.LocalPosition();
    name.SetLocalPosition({0, position.y, position.z});
}

void PotVisitHeader::UpdateFriendButton(FriendStatus status)
{
    friendStatus = status;
    // NoneFriend, Applying and Accepting all show the button. Applying leaves it in view but shut,
    // so the player sees that a request is out.
    friendRequestButton->GetNode().SetActive(status != FriendStatus::Friend && !isNpc && !setting.pickupPomlet);
    friendRequestButton->SetInteractable(!isTutorial && status != FriendStatus::Applying);
}

void PotVisitHeader::DisableGpButton()
{
    gpOff.Set(*gpButton, GpSent, true);
}

void PotVisitHeader::SetTutorialMode(bool tutorial)
{
    // Out of the tutorial each button is as the visit leaves it: a request on its way is not sent again, and the
    // owner's profile stays shut while the player looks for a runaway.
    isTutorial = tutorial;
    profileButton->SetInteractable(!tutorial && !setting.pickupPomlet);
    bbsButton->SetInteractable(!tutorial);
    friendRequestButton->SetInteractable(!tutorial && friendStatus != FriendStatus::Applying);
}

void PotVisitHeader::OpenSoundItemNotice(bool open)
{
    isSoundItemNoticeOpen = open;
    // Both leftovers go first: an old timer would fold a notice just opened, and a slide still
    // running would pull against the new one.
    foldTimer = {};
    Tweens::Kill(soundItemNotice);
    Tweens::SlideX(soundItemNotice, open ? OpenedSoundNamePositionX : ClosedSoundNamePositionX, SoundNoticeSeconds,
                   Ease::OutCubic);
}

void PotVisitHeader::ToggleSoundItemNotice()
{
    foldTimer = {};
    OpenSoundItemNotice(!isSoundItemNoticeOpen);
    // Started after OpenSoundItemNotice, which clears foldTimer; set any earlier it would be gone
    // at once. A tap after 1 second folds the notice and drops the timer, so the next opening gets
    // its full 2.5 seconds.
    if (isSoundItemNoticeOpen)
        foldTimer =
            Streams::Timer(SoundNoticeOpenSeconds).Subscribe(this, [this](Unit) { OpenSoundItemNotice(false); });
}

} // namespace Verant::Pomlet
