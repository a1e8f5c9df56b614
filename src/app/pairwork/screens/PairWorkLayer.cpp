/*
 * Fills the screen before an invitation, while one is waiting and at the end, through one setup
 * for each that passes its InviteStatus to CommonSetUp. OnOpen ties the buttons to callbacks which
 * the invite setups store; they are read at the tap, and an unset one does nothing. A separate
 * method shows the count of finished works with the next reward. The badge methods share
 * balloonTimer, which delays the balloons and has to be dropped whenever they are hidden.
 */
#include "app/pairwork/screens/PairWorkLayer.h"

#include "app/core/UserPrefs.h"
#include "app/localization/LocalizeManager.h"
#include "app/pairwork/model/PairWorkAccountLayoutData.h"
#include "app/pairwork/model/PairWorkInfo.h"
#include "app/pairwork/model/PairWorkRewardDefine.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include "badge/badge.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PairWorkLayer);
REGISTER_COMPONENT(PairWorkMissionLayer);

namespace {

bool HasCategory(const ::google::protobuf::RepeatedPtrField<::badge::BadgedElement>& badges,
                 ::badge_enum::BadgeCategory category)
{
    return std::ranges::any_of(badges,
                               [&](const ::badge::BadgedElement& badge) { return badge.category() == category; });
}

void Raise(const Callback<>& callback)
{
    if (callback)
        callback();
}

} // namespace

void PairWorkLayer::Describe(Fields& fields)
{
    PairWorkScreen::Describe(fields);
    FIELDS(invitationShareLayerButton, openInProgressWorkListButton, invitationIdPopupButton, joinButton, shareButton,
           inviteCancelButton, thumbnail1, thumbnail2, nickname, homThumbnail, homName, completeCount,
           pairWorkRewardDefine, rewardTitle, leftRewardObject, centerRewardObject, rightRewardObject, leftRewardImage,
           centerRewardImage, rightRewardImage, leftRewardText, centerRewardText, rightRewardText);
    OPTIONAL_FIELDS(listButtons, listBadges, disableAnimators, newPairUpBadge, inviteAfterProfileButton,
                    clearObjectList);
}

Task<> PairWorkLayer::OnOpen()
{
    invitationShareLayerButton->OnClick(this, [this] { Raise(inviteCallbacks.onOpenSeniorInvitationShareLayer); });
    openInProgressWorkListButton->OnClick(this, [this] { Raise(inviteCallbacks.onOpenInProgressWorkListLayer); });
    joinButton->OnClick(this, [this] { Raise(inviteCallbacks.onOpenJoinLayer); });
    shareButton->OnClick(this, [this] { Raise(inviteCallbacks.onOpenShareLayer); });
    invitationIdPopupButton->OnClick(this, [this] { Raise(inviteCallbacks.onOpenInvitationIdPopup); });
    for (const Ref<Q7Button>& list : listButtons)
        list->OnClick(this, [this] { Raise(inviteCallbacks.onList); });
    inviteCancelButton->OnClick(this, [this] { Raise(onOpenInvitationCancelPopup); });
    if (inviteAfterProfileButton)
        inviteAfterProfileButton->OnClick(this, [this] {
            // targetData is null until SetupInviteAfter finds invite data, so the tap needs both.
            if (onProfile && targetData)
                onProfile(targetData->Mycode);
        });
    co_await PairWorkScreen::OnOpen();
}

void PairWorkLayer::SetupInviteBefore(UserPrefs& localData, Ref<PairWorkInfo> info, InviteCallbacks callbacks)
{
    pairWorkInfo = std::move(info);
    // onClose and onHelp are read from callbacks here, so this has to come before the struct is
    // moved into inviteCallbacks. info has already been moved, hence the reads through
    // pairWorkInfo, which must not be null.
    CommonSetUp(InviteStatus::InviteBefore, pairWorkInfo->relationType, Hook::ReloadOnly, callbacks.onClose,
                callbacks.onHelp);
    UpdateListBadge(localData, pairWorkInfo->BadgeData);
    inviteCallbacks = std::move(callbacks);
}

void PairWorkLayer::SetupInviteAfter(Ref<PairWorkInfo> info, Callback<> cancel, Callback<void(std::string)> profile,
                                     Callback<void(bool)> close, Callback<> help)
{
    pairWorkInfo = std::move(info);
    CommonSetUp(InviteStatus::InviteAfter, pairWorkInfo->relationType, Hook::ReloadOnly, std::move(close),
                std::move(help));
    targetData = pairWorkInfo->inviteData;
    if (targetData) {
        nickname->SetText(OthersText(targetData->Nickname));
        // The default goes in first so that an earlier owner's picture is not on show while the
        // new one loads.
        if (defaultTexture)
            thumbnail1->SetTexture(defaultTexture);
        thumbnail1->SetTextureAsync(targetData->HomThumbUrl);
        if (defaultTexture)
            thumbnail2->SetTexture(defaultTexture);
        thumbnail2->SetTextureAsync(targetData->PomletThumbUrl);
    }
    onOpenInvitationCancelPopup = std::move(cancel);
    onProfile = std::move(profile);
}

void PairWorkLayer::SetupEnd(RelationType type, Callback<void(bool)> close, Callback<> help)
{
    CommonSetUp(InviteStatus::End, type, Hook::None, std::move(close), std::move(help));
}

void PairWorkLayer::SetupCompleteCountObject(const std::string& homUrl, const std::string& name, int completeNum)
{
    homName->SetText(Localize("{0}さんの", OthersText(name)));
    // completeNum counts finished works, so the title names the next one: with 2 done it says 3,
    // while completeCount shows 2.
    rewardTitle->SetText(Localize("{0}回目クリア特典", completeNum + 1));
    completeCount->SetText(std::to_string(completeNum));
    homThumbnail->SetTextureAsync(homUrl);
    // The smaller number keeps the index inside the list when more works are done than there are
    // marks. Marks are only switched on here, never off.
    const int cleared = std::min(completeNum, static_cast<int>(clearObjectList.size()));
    for (int index = 0; index < cleared; ++index)
        clearObjectList[index]->SetActive(true);
    // Counts 0 to 4 show a left and a right reward, looked up with the count itself; from 5 on
    // only the centre one shows.
    const bool both = completeNum < MaxRewardNum;
    leftRewardObject->SetActive(both);
    rightRewardObject->SetActive(both);
    centerRewardObject->SetActive(!both);
    const auto localized = [](const std::string& text) {
        return LocalizeManager::Instance().Get(text, "PairWorkRewardDefine");
    };
    if (both) {
        leftRewardImage->SetSprite(pairWorkRewardDefine->GetLeftRewardSprite(completeNum));
        leftRewardText->SetText(localized(pairWorkRewardDefine->GetLeftRewardItemName(completeNum)));
        rightRewardImage->SetSprite(pairWorkRewardDefine->GetRightRewardSprite(completeNum));
        rightRewardText->SetText(localized(pairWorkRewardDefine->GetRightRewardItemName(completeNum)));
    } else {
        // The index is fixed at MaxRewardNum, so 5, 6 or 20 finished works show the same reward.
        centerRewardImage->SetSprite(pairWorkRewardDefine->GetRightRewardSprite(MaxRewardNum));
        centerRewardText->SetText(localized(pairWorkRewardDefine->GetRightRewardItemName(MaxRewardNum)));
    }
}

void PairWorkLayer::UpdateListBadge(UserPrefs& localData,
                                    const ::google::protobuf::RepeatedPtrField<::badge::BadgedElement>& badgeData)
{
    const bool incoming = HasCategory(badgeData, ::badge_enum::PAIRWORK_INCOMING_REQUEST);
    for (const Ref<Node>& badge : listBadges)
        badge->SetActive(incoming);
    // Dropped first, so that a second update within the delay cannot leave the earlier timer to
    // show balloons that no longer apply.
    balloonTimer = {};
    // Balloons need an incoming request and a guide flag that is unset or false; if either fails
    // they are hidden at once.
    if (!incoming || localData.GetBool(LocalSaveKey::PairWorkMissionBalloonGuide, false))
        HideBalloons();
    else
        balloonTimer = Streams::Timer(BalloonDelaySeconds).Subscribe(this, [this](Unit) {
            for (const Ref<Node>& balloon : disableAnimators)
                balloon->SetActive(true);
        });
    if (newPairUpBadge)
        newPairUpBadge->SetActive(HasCategory(badgeData, ::badge_enum::PAIRWORK_NEW_PAIR));
}

void PairWorkLayer::HideBalloons()
{
    // The timer has to go too: if still pending, it would turn the balloons on again after they
    // were hidden.
    balloonTimer = {};
    for (const Ref<Node>& balloon : disableAnimators)
        balloon->SetActive(false);
}

// Leaves newPairUpBadge alone, which RemoveNewPairUpBadge turns off.
void PairWorkLayer::ForceViewBadgeOff()
{
    for (const Ref<Node>& badge : listBadges)
        badge->SetActive(false);
    HideBalloons();
}

void PairWorkLayer::RemoveNewPairUpBadge()
{
    if (newPairUpBadge)
        newPairUpBadge->SetActive(false);
}

Task<> PairWorkLayer::OnClose(CloseMode mode)
{
    // Done before the wait, so the balloons cannot pop up while the base class is closing.
    HideBalloons();
    co_await PairWorkScreen::OnClose(mode);
}

} // namespace Verant::Pomlet
