/*
 * Shows how a pair work is going: a cleared step, the rewards of finished works, a yes or no
 * question about a partner, and the list of works in progress. Setup fills a popup from server
 * messages or the reward table, and OnOpen wires its buttons. Results leave through callbacks, and
 * the order matters: the clear popup calls its own after closing, the question popup before
 * closing. Flags keep a repeated tap from answering or turning a page twice. The progress list
 * builds its rows by cloning two hidden originals.
 */
#include "app/pairwork/popups/PairWorkResultPopups.h"

#include "app/localization/LocalizeManager.h"
#include "app/pairwork/model/PairWorkAccountLayoutData.h"
#include "app/pairwork/model/PairWorkRewardDefine.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include "pairwork/pairwork.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PairWorkClearPopupLayer);
REGISTER_COMPONENT(PairWorkFinishPopupLayer);
REGISTER_COMPONENT(PairWorkCommonPopupLayer);
REGISTER_COMPONENT(PairWorkPicMoveConfirmPopupLayer);
REGISTER_COMPONENT(PairWorkProgressItem);
REGISTER_COMPONENT(PairWorkInProgressListPopupLayer);

namespace {

/// A table's text in the player's language, where "\n" written out stands for a line break.
std::string RewardText(const std::string& text)
{
    // The replacement comes after the lookup, so a line break written out in the translated text
    // is turned as well.
    return ReplaceAll(LocalizeManager::Instance().Get(text, "PairWorkRewardDefine"), "\\n", "\n");
}

void SetShown(const Ref<Node>& node, bool show)
{
    if (node)
        node->SetActive(show);
}

} // namespace

void PairWorkClearPopupLayer::MissionIcon::Describe(Fields& fields)
{
    FIELDS(type, icon);
}

void PairWorkClearPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(missionTypeIconList, missionTypeIcon, stepNoText, titleText, congratsMsgText, okButton, closeButton);
}

Task<> PairWorkClearPopupLayer::OnOpen()
{
    okButton->OnClick(this, [this] { Close(); });
    closeButton->OnClick(this, [this] { Close(); });
    co_await ScalePopupLayer::OnOpen();
}

// May be given an empty `close`; then nothing follows the popup.
void PairWorkClearPopupLayer::Setup(const ::pairwork::PairworkStep& stepData, Callback<> close)
{
    stepNoText->SetText(Localize("ワーク{0}", stepData.step_num()));
    const auto icon = std::ranges::find(missionTypeIconList, stepData.task_type(), &MissionIcon::type);
    // A task type without an entry in the list leaves the icon's sprite as it was.
    if (icon != missionTypeIconList.end())
        missionTypeIcon->SetSprite(icon->icon);
    titleText->SetText(stepData.title());
    congratsMsgText->SetText(stepData.congrats_msg());
    onClose = std::move(close);
}

// The callback is taken out of `onClose` before it is called, so it runs at most once for each
// Setup, and one that sets this popup up again does not have its new callback wiped.
Task<> PairWorkClearPopupLayer::OnClose(CloseMode mode)
{
    co_await ScalePopupLayer::OnClose(mode);
    // The next popup of the chain follows this one's going.
    if (Callback<> next = std::exchange(onClose, {}))
        next();
}

void PairWorkFinishPopupLayer::Describe(Fields& fields)
{
    PairWorkSelectPopupLayer::Describe(fields);
    FIELDS(pairWorkRewardDefine, firstRewardPopupCanvas, secondRewardPopupCanvas, leftRewardObject, centerRewardObject,
           rightRewardObject, leftRewardImage, centerRewardImage, rightRewardImage, leftRewardText, centerRewardText,
           rightRewardText, nextButton, rewardText, rookieBadge, mentorBadge, title, photoSentence, rookieBadgePhoto,
           mentorBadgePhoto);
}

Task<> PairWorkFinishPopupLayer::OnOpen()
{
    nextButton->OnClick(this, [this] { Next(); });
    co_await PairWorkSelectPopupLayer::OnOpen();
}

// `completeNum` counts finished works from 1, while the reward table is indexed from 0. With 3,
// both gifts come from entry 2. With 6, only the centre gift is shown, taken from the right gift
// of entry 5. With 7, the index is 6 and the table's clamp still gives entry 5.
void PairWorkFinishPopupLayer::Setup(Callback<> select, int completeNum, ::pairwork_enum::PostureType postureType)
{
    // Puts both pages back to the start: the first visible, the second inactive and fully
    // transparent, ready to be faded in by Next.
    CanvasGroup::Of(*firstRewardPopupCanvas)->SetAlpha(1);
    CanvasGroup::Of(*secondRewardPopupCanvas)->SetAlpha(0);
    firstRewardPopupCanvas->SetActive(true);
    secondRewardPopupCanvas->SetActive(false);
    PairWorkSelectPopupLayer::Setup(std::move(select));
    title->SetText(Localize("クリア特典"));
    // Any posture other than APPRENTICE counts as a mentor, so exactly one kind of badge is chosen
    // on both pages.
    const bool rookie = postureType == ::pairwork_enum::APPRENTICE;
    SetShown(rookieBadge, rookie);
    SetShown(rookieBadgePhoto, rookie);
    SetShown(mentorBadge, !rookie);
    SetShown(mentorBadgePhoto, !rookie);
    // Both gifts appear only up to five finished works, which keeps the index between 0 and 4,
    // where the table has a left gift.
    const bool both = completeNum < 6;
    SetShown(leftRewardObject, both);
    SetShown(rightRewardObject, both);
    SetShown(centerRewardObject, !both);
    // The reward of the work just finished: a senior owner's count of 0 reads as the first.
    const int index = std::max(completeNum - 1, 0);
    const auto name = [](const std::string& text) {
        return LocalizeManager::Instance().Get(text, "PairWorkRewardDefine");
    };
    if (both) {
        leftRewardImage->SetSprite(pairWorkRewardDefine->GetLeftRewardSprite(index));
        leftRewardText->SetText(name(pairWorkRewardDefine->GetLeftRewardItemName(index)));
        rightRewardImage->SetSprite(pairWorkRewardDefine->GetRightRewardSprite(index));
        rightRewardText->SetText(name(pairWorkRewardDefine->GetRightRewardItemName(index)));
    } else {
        centerRewardImage->SetSprite(pairWorkRewardDefine->GetRightRewardSprite(index));
        centerRewardText->SetText(name(pairWorkRewardDefine->GetRightRewardItemName(index)));
    }
    rewardText->SetText(RewardText(pairWorkRewardDefine->GetRewardSentence(index)));
    photoSentence->SetText(RewardText(pairWorkRewardDefine->GetPhotoSentence()));
}

// Turns true only once the first page has faded out, not at the tap on the next button.
bool PairWorkFinishPopupLayer::ShowsSecondPage() const
{
    return secondRewardPopupCanvas->IsActiveSelf();
}

void PairWorkFinishPopupLayer::Next()
{
    // The first tap sets the flag; further taps return here and start no second pair of fades over
    // the running one.
    if (std::exchange(turning, true))
        return;
    const Ref<CanvasGroup> first = CanvasGroup::Of(*firstRewardPopupCanvas);
    const Ref<CanvasGroup> second = CanvasGroup::Of(*secondRewardPopupCanvas);
    first->SetAlpha(1);
    second->SetAlpha(0);
    // The pages follow each other instead of crossing: the second is activated only when the first
    // has faded out. Its alpha is already 0 by then, so it does not flash up before its own fade.
    Tweens::Fade(first, 0, OutTransitionDuration(), Ease::OutExpo).OnComplete(this, [this, second] {
        firstRewardPopupCanvas->SetActive(false);
        secondRewardPopupCanvas->SetActive(true);
        Tweens::Fade(second, 1, InTransitionDuration(), Ease::OutExpo);
    });
}

void PairWorkCommonPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bodyText, thumbnail1, thumbnail2, nickname, yesButton, yesText, noButton, noText, closeButton, cautionText);
    OPTIONAL_FIELDS(defaultTexture);
}

Task<> PairWorkCommonPopupLayer::OnOpen()
{
    yesButton->OnClick(this, [this] { OnSelectAnswer(true); });
    noButton->OnClick(this, [this] { OnSelectAnswer(false); });
    // Closing is no answer: `onSelect` is not called, and setting `answered` stops a yes or no
    // tapped while the popup goes away.
    closeButton->OnClick(this, [this] {
        answered = true;
        Close();
    });
    co_await ScalePopupLayer::OnOpen();
}

// `data` may be null for a question about nobody in particular: the texts and buttons are still
// set, while the name and pictures stay untouched.
void PairWorkCommonPopupLayer::SetUp(Ref<PairWorkAccountLayoutData> data, bool isClose, bool isCautionText,
                                     const std::string& body, const std::string& yes, const std::string& no,
                                     OnSelect select)
{
    accountData = std::move(data);
    onSelect = std::move(select);
    closeButton->GetNode().SetActive(isClose);
    cautionText->SetActive(isCautionText);
    bodyText->SetText(body);
    yesText->SetText(yes);
    noText->SetText(no);
    if (!accountData)
        return;
    nickname->SetText(OthersText(accountData->Nickname));
    for (const auto& [image, url] :
         {std::pair{thumbnail1, accountData->HomThumbUrl}, std::pair{thumbnail2, accountData->PomletThumbUrl}}) {
        if (defaultTexture)
            image->SetTexture(defaultTexture);
        image->SetTextureAsync(url);
    }
}

void PairWorkCommonPopupLayer::OnSelectAnswer(bool accept)
{
    // One answer however often it is tapped while it closes.
    if (std::exchange(answered, true))
        return;
    // Called before Close, and with whatever SetUp was given, so a callback must expect null data
    // if none was passed.
    if (onSelect)
        onSelect(accountData, accept);
    Close();
}

void PairWorkCommonPopupLayer::OnBack(BackReason reason)
{
    // The back key is ignored while the popup is still moving, so it can neither answer nor close
    // halfway through a transition.
    if (!IsTransitionFinished())
        return;
    // Without a close button the back key answers no; with one it only closes.
    if (!closeButton->GetNode().IsActiveSelf()) {
        OnSelectAnswer(false);
        return;
    }
    // Marked as answered without telling `onSelect`, just as the close button does.
    answered = true;
    ScalePopupLayer::OnBack(reason);
}

void PairWorkProgressItem::Describe(Fields& fields)
{
    FIELDS(homThumbnail, pomletThumbnail, nickName, step, startWorkButton, pairListText);
    OPTIONAL_FIELDS(friend_rank_icon, friendRankSpriteHolder);
}

void PairWorkProgressItem::OnCreate()
{
    // The start is reported before the close, so the work screen is requested while the list is
    // still there. The `true` tells the receiver that the close comes from starting a work.
    startWorkButton->OnClick(this, [this] {
        if (onStartWork)
            onStartWork(partner);
        if (onClose)
            onClose(true);
    });
}

// Gives the step number to show and whether the steps are over. 3 gives 3 and false, 5 gives 5 and
// false, 6 or more gives 5 and true, so the number never passes 5.
std::pair<int, bool> PairWorkProgressItem::ShownStep(int currentStep)
{
    if (currentStep >= 6)
        return {5, true};
    return {currentStep, false};
}

void PairWorkProgressItem::Setup(const ::pairwork::PairListEntry& entry, Callback<void(std::string)> start,
                                 Callback<void(bool)> close)
{
    onStartWork = std::move(start);
    onClose = std::move(close);
    const ::common::SimpleUserInfo& user = entry.paired_user_info();
    // Kept as a string of its own, so the start button does not depend on `entry` after Setup.
    partner = user.mycode();
    homThumbnail->SetTextureAsync(user.hom().thumb_url());
    pomletThumbnail->GetNode().SetActive(!user.pomlet_list().empty());
    if (!user.pomlet_list().empty())
        pomletThumbnail->SetTextureAsync(user.pomlet_list(0).thumb_url());
    nickName->SetText(OthersText(user.hom().name()));
    if (friend_rank_icon && friendRankSpriteHolder) {
        const Ref<Sprite> rank = friendRankSpriteHolder->GetByKey(user.friend_point_rank());
        // A rank without a sprite hides the icon instead of leaving an empty image.
        friend_rank_icon->GetNode().SetActive(static_cast<bool>(rank));
        friend_rank_icon->SetSprite(rank);
    }
    const auto [shown, over] = ShownStep(entry.current_step());
    // The text about the photo needs both the completed status and a step past 5. At step 6 with
    // another status the row reads STEP5.
    step->SetText(entry.pair_status() == ::pairwork_enum::MISSION_COMPLETED && over
                      ? Localize("現在のSTEP ▶ 記念撮影前")
                      : Localize("現在のSTEP ▶ STEP{0}", shown));
}

void PairWorkProgressItem::SetActivePairListText()
{
    pairListText->SetActive(true);
}

void PairWorkInProgressListPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(recentItem, progressItem, contentRectTransform, workQuantity, closeButton, noDataObject);
}

Task<> PairWorkInProgressListPopupLayer::OnOpen()
{
    closeButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

// Rebuilds the whole list on each call. The recent partner, if found, comes first in its own style
// and appears again in the full list below, because the loop does not skip it.
void PairWorkInProgressListPopupLayer::Setup(const std::vector<::pairwork::PairListEntry>& list,
                                             Callback<void(std::string)> onOpenWorkLayer,
                                             const std::optional<std::string>& recentPairCode)
{
    // The rows' nodes are destroyed before the references are dropped; clearing alone would leave
    // the old rows on screen beside the new ones.
    for (const Ref<PairWorkProgressItem>& row : rows)
        row->GetNode().Destroy();
    rows.clear();
    workQuantity->SetText(Localize("ワーク数 : {0}/5 件", list.size()));
    noDataObject->SetActive(list.empty());
    // One callback serves all rows. The flag a row passes is ignored, and the popup closes by
    // force either way.
    const Callback<void(bool)> close{this, [this](bool) { Close(CloseMode::Force); }};
    const auto add = [&](const Ref<PairWorkProgressItem>& original, const ::pairwork::PairListEntry& entry) {
        const Ref<PairWorkProgressItem> row = Instantiate(original, contentRectTransform);
        // The originals are inactive after the first Setup, so a clone has to be switched on
        // explicitly.
        row->GetNode().SetActive(true);
        row->Setup(entry, onOpenWorkLayer, close);
        rows.push_back(row);
        return row;
    };
    // No code, or a code that matches nobody in the list, adds no recent row.
    if (recentPairCode) {
        const auto recent = std::ranges::find_if(list, [&](const ::pairwork::PairListEntry& entry) {
            return entry.paired_user_info().mycode() == *recentPairCode;
        });
        if (recent != list.end())
            add(recentItem, *recent);
    }
    for (std::size_t index = 0; index < list.size(); ++index) {
        // The first row of the full list also carries the list's caption, which puts it between
        // the recent row and the rest. An empty list shows no caption.
        const Ref<PairWorkProgressItem> row = add(progressItem, list[index]);
        if (index == 0)
            row->SetActivePairListText();
    }
    // The originals are only patterns and must not show as rows themselves.
    recentItem->GetNode().SetActive(false);
    progressItem->GetNode().SetActive(false);
}

} // namespace Verant::Pomlet
