/*
 * Switches the parts of a pair-work screen by invite state and role, and passes the player's taps
 * on as callbacks. OnOpen wires the controls, whose handlers look up owners and callbacks at the
 * time of the tap, so a later set-up needs no new wiring. SetupMission and SetupMissionClear go
 * through CommonSetUp, which switches the views and sets the hook, and then fill the thumbnails
 * and the mission view. Update rests while the hook is None; otherwise it counts down the reload
 * lock and, for the two mission hooks, drives the carousel.
 */
#include "app/pairwork/screens/PairWorkScreen.h"

#include "app/core/Q7Define.h"
#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/pairwork/model/PairWorkAccountLayoutData.h"
#include "app/pairwork/model/PairWorkInfo.h"
#include "app/pairwork/screens/PairWorkMissionView.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"

#include "pairwork/pairwork.pb.h"

namespace Verant::Pomlet {

namespace {

/// Japan's time, in which the term is told whatever the device's zone.
constexpr std::int64_t JapanOffsetMilliseconds = 9LL * 60 * 60 * 1000;

void SetAll(const std::vector<Ref<Text>>& texts, const std::string& value)
{
    for (const Ref<Text>& text : texts)
        text->SetText(value);
}

void ShowAll(const std::vector<Ref<Node>>& nodes, bool show)
{
    for (const Ref<Node>& node : nodes)
        node->SetActive(show);
}

// The default picture goes in first, because the one from the address arrives later. An image that
// the layout lacks is passed over.
void LoadThumbnail(const Ref<Q7RawImage>& image, const Ref<Texture>& defaultTexture, const std::string& url)
{
    if (!image)
        return;
    if (defaultTexture)
        image->SetTexture(defaultTexture);
    image->SetTextureAsync(url);
}

} // namespace

void PairWorkScreen::ViewInfo::Describe(Fields& fields)
{
    FIELDS(status);
    OPTIONAL_FIELDS(isScrollOn, layoutGroupBottomSize, list, seniorList, rookieList);
}

void PairWorkScreen::RelationViewInfo::Describe(Fields& fields)
{
    FIELDS(type);
    OPTIONAL_FIELDS(list);
}

void PairWorkScreen::ThumbnailParts::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(seniorThumbnail1, seniorThumbnail2, seniorName, seniorProfileButton, rookieThumbnail1,
                    rookieThumbnail2, rookieName, rookieProfileButton);
}

// An owner given as null leaves that side's name and pictures as they were.
void PairWorkScreen::ThumbnailParts::SetData(const PairWorkAccountLayoutData* senior,
                                             const PairWorkAccountLayoutData* rookie,
                                             const Ref<Texture>& defaultTexture) const
{
    if (senior) {
        if (seniorName)
            seniorName->SetText(OthersText(senior->Nickname));
        LoadThumbnail(seniorThumbnail1, defaultTexture, senior->HomThumbUrl);
        LoadThumbnail(seniorThumbnail2, defaultTexture, senior->PomletThumbUrl);
    }
    if (rookie) {
        if (rookieName)
            rookieName->SetText(OthersText(rookie->Nickname));
        LoadThumbnail(rookieThumbnail1, defaultTexture, rookie->HomThumbUrl);
        LoadThumbnail(rookieThumbnail2, defaultTexture, rookie->PomletThumbUrl);
    }
}

void PairWorkScreen::ReloadButton::Describe(Fields& fields)
{
    FIELDS(button, disableObj);
}

void PairWorkScreen::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(viewScrollRect, viewInfoList, closeButton, missionView, missionThumbnail);
    // The single references listed here may be absent and are tested before each use; lists may
    // simply be empty.
    OPTIONAL_FIELDS(relationViewInfoList, helpButtonList, bg, scrollBg, footerOwner, footer, layoutGroup, reloadButtons,
                    jstObjects, startDayTexts, startTimeTexts, endDayTexts, endTimeTexts, missionClearThumbnail,
                    pairCancelButton, picMoveButton, defaultTexture);
}

Task<> PairWorkScreen::OnOpen()
{
    if (bg)
        SafeAreaExpansion(*RectTransform::Of(*bg));
    if (footer)
        SafeAreaExpansionBottom(*RectTransform::Of(*footer));
    closeButton->OnClick(this, [this] {
        // This has to come before Close: it uses up the callback with true, so that the
        // RaiseClose(false) in OnClose finds nothing left to call.
        RaiseClose(true);
        Close();
    });
    for (const Ref<Q7Button>& help : helpButtonList)
        help->OnClick(this, [this] {
            if (onHelp)
                onHelp();
        });
    for (const ReloadButton& reload : reloadButtons) {
        SetSwitchedOn(*reload.button, true, OffTap::Refused, reload.disableObj.Get());
        // The handler holds its own copy of the pair of references and so does not depend on the
        // loop's element.
        reload.button->OnClick(this, [this, reload] { OnReloadTapped(reload); });
    }
    WireThumbnails(missionThumbnail);
    WireThumbnails(missionClearThumbnail);
    if (pairCancelButton)
        pairCancelButton->OnClick(this, [this] {
            if (missionCallbacks.onOpenPairCancelPopup)
                missionCallbacks.onOpenPairCancelPopup();
        });
    if (picMoveButton)
        picMoveButton->OnClick(this, [this] {
            if (missionCallbacks.onPicMove)
                missionCallbacks.onPicMove();
        });
    // The wiring above is done before the base class is awaited, so the buttons have their
    // handlers while the opening is still under way.
    co_await AbstractSubLayer::OnOpen();
}

// The owner is looked up when the button is tapped, so wiring may come before any set-up; until an
// owner and a profile callback are there, a tap does nothing.
void PairWorkScreen::WireThumbnails(const ThumbnailParts& parts)
{
    const auto open = [this](bool senior) {
        const Ref<const PairWorkAccountLayoutData>& owner = senior ? seniorData : rookieData;
        if (onProfile && owner)
            onProfile(owner->Mycode);
    };
    if (parts.seniorProfileButton)
        parts.seniorProfileButton->OnClick(this, [open] { open(true); });
    if (parts.rookieProfileButton)
        parts.rookieProfileButton->OnClick(this, [open] { open(false); });
}

// The sound handler is kept by address and must outlive the screen. Without info the term texts
// are left alone.
void PairWorkScreen::Initialize(ISoundHandler& sound, Ref<PairWorkInfo> info, Callback<> reload)
{
    soundHandler = &sound;
    pairWorkInfo = std::move(info);
    onReLoad = std::move(reload);
    // The callback is read from missionCallbacks when a locked tab is tapped, so Initialize can
    // run before a set-up supplies it.
    missionView->Initialize(sound, {this, [this] {
                                        if (missionCallbacks.onTabLock)
                                            missionCallbacks.onTabLock();
                                    }});
    if (pairWorkInfo)
        SetupTermText(*pairWorkInfo);
}

// Needs info whose Detail is set, since both times are read from it without a test.
void PairWorkScreen::SetupTermText(const PairWorkInfo& info)
{
    const auto japan = [](std::int64_t serverTime) {
        // Nine hours are added before a conversion to UTC, so the result reads as Japan's clock:
        // 15:00 UTC on one day comes out as 00:00 on the next.
        return TimeUtility::ServerTimeToUtcDateTime(serverTime + JapanOffsetMilliseconds);
    };
    const DateTime start = japan(info.Detail->start_time());
    const DateTime end = japan(info.Detail->end_time());
    SetAll(startDayTexts, TimeUtility::ToPomletPairWorkTermMonthAndDay(start));
    SetAll(startTimeTexts, TimeUtility::ToPomletPairWorkTermDayOfWeekAndTime(start));
    SetAll(endDayTexts, TimeUtility::ToPomletPairWorkTermMonthAndDay(end));
    SetAll(endTimeTexts, TimeUtility::ToPomletPairWorkTermDayOfWeekAndTime(end));
    // The mark for Japan's time is shown only to players whose language is not Japanese.
    ShowAll(jstObjects, LocalizeManager::Instance().CurrentLang() != Q7Define::LanguageJapanese);
}

// The view is switched first, then scrolled to its top. The close and help callbacks replace those
// of the set-up before, which are dropped without being called.
void PairWorkScreen::CommonSetUp(InviteStatus status, RelationType relation, Hook frameHook, Callback<void(bool)> close,
                                 Callback<> help)
{
    ChangeViewInviteStatus(status, relation);
    missionView->ResetAutoScroll();
    viewScrollRect->ScrollToTop();
    hook = frameHook;
    onClose = std::move(close);
    onHelp = std::move(help);
}

void PairWorkScreen::ChangeViewInviteStatus(InviteStatus status, RelationType relation)
{
    currentInviteStatus = status;
    // Other states are hidden before the wanted one is shown, so an object listed under both ends
    // up visible.
    for (const ViewInfo& view : viewInfoList) {
        if (view.status == status)
            continue;
        ShowAll(view.list, false);
        ShowAll(view.seniorList, false);
        ShowAll(view.rookieList, false);
    }
    // For a state without an entry nothing is shown, and scrolling and padding keep their last
    // values.
    const auto shown = std::ranges::find(viewInfoList, status, &ViewInfo::status);
    if (shown != viewInfoList.end()) {
        ShowAll(shown->list, true);
        // Both role lists are set each time, so a change of role within one state also hides the
        // other role's objects.
        ShowAll(shown->seniorList, relation == RelationType::Senior);
        ShowAll(shown->rookieList, relation == RelationType::Rookie);
        viewScrollRect->SetEnabled(shown->isScrollOn);
        if (layoutGroup) {
            RectTransform& frame = *RectTransform::Of(*layoutGroup);
            Insets padding = frame.Padding();
            padding.bottom = static_cast<float>(shown->layoutGroupBottomSize);
            frame.SetPadding(padding);
        }
    }
    RectTransform& window = viewScrollRect->Rectangle();
    // Read only after the lists above are switched, as they may turn the footer's owner on or off.
    const bool footerShown = footerOwner && footerOwner->IsActiveSelf();
    // With a footer 120 high the window starts at 120 - 30 = 90, so it reaches 30 behind the
    // footer's upper edge; without a footer it starts at 0.
    window.SetOffsetMin(
        {window.OffsetMin().x, footerShown ? RectTransform::Of(*footerOwner)->Size().y + DefaultScrollHeightOfs : 0});
    if (scrollBg) {
        SafeAreaExpansionTop(*RectTransform::Of(*scrollBg));
        SafeAreaExpansionBottom(*RectTransform::Of(*scrollBg));
    }
}

void PairWorkScreen::ChangeViewRelationType(RelationType type)
{
    currentRelationType = type;
    // Hiding comes in a pass of its own, so an object shared by both roles is not switched off
    // again after it was shown.
    for (const RelationViewInfo& view : relationViewInfoList)
        if (view.type != type)
            ShowAll(view.list, false);
    for (const RelationViewInfo& view : relationViewInfoList)
        if (view.type == type)
            ShowAll(view.list, true);
}

// The info must not be null. Without both owners the set-up ends after the thumbnails: no tabs are
// built and no progress is reported.
void PairWorkScreen::SetupMission(Ref<PairWorkInfo> info, MissionCallbacks callbacks)
{
    pairWorkInfo = std::move(info);
    missionCallbacks = std::move(callbacks);
    // The callbacks are passed as copies, so missionCallbacks still holds them when this set-up is
    // done.
    CommonSetUp(InviteStatus::Mission, pairWorkInfo->relationType, Hook::Mission, missionCallbacks.onClose,
                missionCallbacks.onHelp);
    seniorData = pairWorkInfo->seniorData;
    rookieData = pairWorkInfo->rookieData;
    missionThumbnail.SetData(seniorData.Get(), rookieData.Get(), defaultTexture);
    onProfile = missionCallbacks.onProfile;
    if (!seniorData || !rookieData)
        return;
    // Tabs open by the player's own progress, not the partner's: the senior's data if it is marked
    // as the player's, else the rookie's.
    const auto& mine = seniorData->IsMy ? seniorData : rookieData;
    const int myNowMission = mine->GetCurrentProgressId();
    const int count = pairWorkInfo->StepCount();
    // A term without steps shows no tabs and no pages.
    const int selected = count == 0 ? -1 : std::min(myNowMission, count - 1);
    // The progress can equal the step count once all is done. With five steps and a progress of 5,
    // tab 4 is chosen and none is locked.
    missionView->CreateMissionTabs(pairWorkInfo->Detail, seniorData, rookieData, selected, myNowMission);
    // Must follow CreateMissionTabs, which builds the pages that this call moves into the
    // carousel.
    missionView->CreateMissionGuides(selected);
    // Both callbacks get the rookie's code, even when the player is the senior, together with the
    // player's own progress.
    if (missionCallbacks.onCheckNeedOpenMissionClearLayer)
        missionCallbacks.onCheckNeedOpenMissionClearLayer(rookieData->Mycode, myNowMission);
    if (missionCallbacks.onSetProgress)
        missionCallbacks.onSetProgress(rookieData->Mycode, myNowMission);
}

void PairWorkScreen::SetupMissionClear(Ref<PairWorkInfo> info, MissionCallbacks callbacks)
{
    pairWorkInfo = std::move(info);
    missionCallbacks = std::move(callbacks);
    CommonSetUp(InviteStatus::MissionClear, pairWorkInfo->relationType, Hook::MissionClear, missionCallbacks.onClose,
                missionCallbacks.onHelp);
    onProfile = missionCallbacks.onProfile;
    seniorData = pairWorkInfo->seniorData;
    rookieData = pairWorkInfo->rookieData;
    missionClearThumbnail.SetData(seniorData.Get(), rookieData.Get(), defaultTexture);
    // The step count stands in for the progress: no tab number exceeds it, so every tab is open,
    // and the first is chosen.
    missionView->CreateMissionTabs(pairWorkInfo->Detail, seniorData, rookieData, 0, pairWorkInfo->StepCount());
    missionView->CreateMissionGuides(0);
}

void PairWorkScreen::OnReloadTapped(const ReloadButton& reload)
{
    // The object shown over a locked button doubles as the lock's flag, so a second tap during the
    // lock raises nothing.
    if (reload.disableObj->IsActiveSelf())
        return;
    if (onReLoad)
        onReLoad();
    // Only the tapped button is switched off here; the next Update does the same for the others,
    // since all share one time.
    SetSwitchedOn(*reload.button, false, OffTap::Refused, reload.disableObj.Get());
    reloadDisableTime = ReLoadDisableTime;
}

void PairWorkScreen::Update()
{
    if (hook == Hook::None)
        return;
    const float delta = Time::Delta();
    // The time stops at 0, where the loop below switches every reload button on again.
    reloadDisableTime = std::max(reloadDisableTime - delta, 0.0f);
    for (const ReloadButton& reload : reloadButtons)
        SetSwitchedOn(*reload.button, reloadDisableTime <= 0, OffTap::Refused, reload.disableObj.Get());
    // In the Mission view the carousel's own turns are marked as a button's; in the MissionClear
    // view they are not.
    if (hook == Hook::Mission || hook == Hook::MissionClear)
        missionView->UpdateAutoScroll(delta, hook == Hook::Mission);
}

void PairWorkScreen::RaiseClose(bool byPlayer)
{
    // The callback is let go before it runs, since it closes this screen again.
    if (Callback<void(bool)> close = std::exchange(onClose, {}))
        close(byPlayer);
}

void PairWorkScreen::OnBack(BackReason reason)
{
    // The back key is ignored during a transition, so the close callback is neither called nor
    // used up then.
    if (!IsTransitionFinished())
        return;
    RaiseClose(true);
    AbstractSubLayer::OnBack(reason);
}

Task<> PairWorkScreen::OnClose(CloseMode mode)
{
    // Reaches a callback only if neither the close button nor the back key has used it, which is
    // how a close from elsewhere reports false.
    RaiseClose(false);
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
