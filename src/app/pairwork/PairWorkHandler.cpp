/*
 * Drives the screens of the pair-work event: it has the model build the term, picks the view that
 * fits the result, and gives that view callbacks that lead back here. Entry points such as Open
 * and ReLoad start a coroutine and let it go, so their callers receive neither a result nor a
 * failure. Screens are held weakly and locked again when needed later, since one may be gone by
 * the time a request returns. The built term is shared state: opening a single pair rebuilds it
 * for that pair, and whatever calls Info() afterwards reads the new one.
 */
#include "app/pairwork/PairWorkHandler.h"

#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/pairwork/model/PairWorkAccountLayoutData.h"
#include "app/pairwork/model/PairWorkInfo.h"
#include "app/pairwork/model/PairWorkInfoModel.h"
#include "app/pairwork/popups/PairWorkInviteScreens.h"
#include "app/pairwork/popups/PairWorkResultPopups.h"
#include "app/pairwork/screens/PairWorkLayer.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "engine/core/Shared.h"

#include "pairwork/pairwork.pb.h"

namespace Verant::Pomlet {

using PairWorkDefine::DefaultLayerType;

// The sound handler is kept as a reference and must outlive this object, while the visit handler
// is kept weakly and may go first.
PairWorkHandler::PairWorkHandler(IAppHandlers& appHandlers, ISoundHandler& sound, Weak<VisitHandler> visit,
                                 OnProfile profile)
    : AbstractHandler(appHandlers),
      soundHandler(sound),
      visitHandler(std::move(visit)),
      pairWorkInfoModel(Make<PairWorkInfoModel>(appHandlers)),
      pairStatusModel(Make<PairWorkPairStatusModel>(appHandlers)),
      onProfile(std::move(profile))
{}

// Defaulted here because the header only declares the model types that the members refer to.
PairWorkHandler::~PairWorkHandler() = default;

// Can be null, so PairStatusLayoutUpdate and OpenWorkLayerAsync test it before they read the term.
Ref<PairWorkInfo> PairWorkHandler::Info() const
{
    return pairWorkInfoModel->Info();
}

void PairWorkHandler::Open(std::string pairworkId, CloseCallback close)
{
    // Stored before the coroutine starts, so that a close raised at any point of the opening finds
    // the callback of this call.
    onClose = std::move(close);
    OpenAsync(std::move(pairworkId)).Forget();
}

// The id is taken by value because the coroutine can outlive the call that started it; a reference
// could dangle after the first suspension.
Task<> PairWorkHandler::OpenAsync(std::string pairworkId)
{
    // Music and screen wait for the term, so a failed build leaves neither a playing track nor an
    // empty layer behind.
    if (!co_await pairWorkInfoModel->CreatePairWorkInfo(std::move(pairworkId), nullptr))
        co_return;
    soundHandler.PlayBgm(BgmType::PairWork);
    const Ref<PairWorkLayer> layer =
        co_await LayerHandler().AddLayerAsync<PairWorkLayer>(DefaultLayerType, SubLayerType::PairWorkLayer);
    // Must be set before PairStatusLayoutUpdate runs below: that method reaches the screen only
    // through this weak reference and would skip the whole layout if it were empty.
    pairWorkLayer = layer;
    layer->Initialize(soundHandler, Info(), {this, [this] { ReLoad(); }});
    PairStatusLayoutUpdate();
    if (LocalData().GetBool(LocalSaveKey::IsNeedOpenNotDistributionPopup, false)) {
        // Cleared once it is told, not once it is read.
        co_await ShowNotice(Localize("前回進行途中でペアを解消した記録が\nございます。二重でのお渡しを避けるため、\nペ"
                                     "ア成立時のペアワークキットの配布は\nありません。"));
        LocalData().SetBool(LocalSaveKey::IsNeedOpenNotDistributionPopup, false);
    }
}

// Waits for the popup layer to be added, not for the player to dismiss it: the result of
// SetupNotifyOnly is not awaited, so callers go on as soon as the text is set up.
Task<> PairWorkHandler::ShowNotice(std::string text)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(text, {}, true);
}

void PairWorkHandler::ReLoad()
{
    ReLoadAsync().Forget();
}

Task<> PairWorkHandler::ReLoadAsync()
{
    if (co_await pairWorkInfoModel->CreatePairWorkInfo())
        PairStatusLayoutUpdate();
}

// Chooses one view from the term, first match wins. Outside the event time it is the end view,
// whatever the pair's state. Within it, the mission and sent-invitation views are for an
// apprentice only: an apprentice with an ACTIVE pair gets OpenMission even if inviteData is also
// set, while a player of another posture with the same ACTIVE pair falls through to
// OpenInviteBefore and reaches pairs through the list opened from there.
void PairWorkHandler::PairStatusLayoutUpdate()
{
    const Ref<PairWorkInfo> info = Info();
    if (!info)
        return;
    // Detail is read without a test, so a built term must carry one; CurrentPair and inviteData
    // may be null and are tested before use.
    const bool apprentice = info->Detail->your_posture() == ::pairwork_enum::APPRENTICE;
    if (pairWorkInfoModel->CheckEventTime()) {
        if (info->CurrentPair && apprentice && info->CurrentPair->pair_status() == ::pairwork_enum::MISSION_COMPLETED)
            OpenMissionClear();
        else if (info->CurrentPair && apprentice && info->CurrentPair->pair_status() == ::pairwork_enum::ACTIVE)
            OpenMission();
        else if (info->inviteData && apprentice)
            OpenInviteAfter();
        else
            OpenInviteBefore();
    } else
        OpenEnd();
    if (const Ref<PairWorkLayer> layer = pairWorkLayer.Lock())
        layer->ChangeViewRelationType(info->relationType);
    // CurrentPair is null when no pair exists, for example in the invite views, so CheckProgress
    // has to accept a null progress.
    CheckProgress(info->Detail.Get(), info->CurrentPair.Get(), true);
    // Locked afresh, because no strong reference is held while CheckProgress runs.
    if (const Ref<PairWorkLayer> layer = pairWorkLayer.Lock()) {
        const IUserAccountModel& account = UserModel().Account();
        layer->SetupCompleteCountObject(account.HomThumbUrl(), account.HomName().Value(),
                                        info->Detail->completed_count());
    }
}

// Both invite views start with InitPairWorkLocalData, whereas the mission views call
// UpdatePairWorkAlreadyReadProgress and remove the badges instead.
void PairWorkHandler::OpenInviteBefore()
{
    InitPairWorkLocalData();
    if (const Ref<PairWorkLayer> layer = pairWorkLayer.Lock())
        layer->SetupInviteBefore(LocalData(), Info(),
                                 {
                                     .onOpenSeniorInvitationShareLayer = {this, [this] { OpenInviteLayer(); }},
                                     .onOpenJoinLayer = {this, [this] { OpenRookieJoinLayer(); }},
                                     .onOpenShareLayer = {this, [this] { OpenShareLayer(); }},
                                     .onOpenInvitationIdPopup = {this, [this] { OpenInvitationIdPopup(); }},
                                     .onList = {this, [this] { OpenReceivedInviteListPopup(); }},
                                     .onClose = {this, [this](bool update) { OnClose(update); }},
                                     .onHelp = {this, [this] { OpenHelp(); }},
                                     .onOpenInProgressWorkListLayer = {this, [this] { OpenInProgressWorkListLayer(); }},
                                 });
}

void PairWorkHandler::OpenInviteAfter()
{
    InitPairWorkLocalData();
    if (const Ref<PairWorkLayer> layer = pairWorkLayer.Lock())
        layer->SetupInviteAfter(Info(), {this, [this] { OpenInviteCancel(); }}, onProfile,
                                {this, [this](bool update) { OnClose(update); }}, {this, [this] { OpenHelp(); }});
}

// Takes the common base so that the main screen and the mission screen of a single pair share one
// set of callbacks; only the close differs between them.
void PairWorkHandler::SetupMissionView(PairWorkScreen& layer, bool closeMissionOnly)
{
    // Designated initializers must follow the order in which the struct declares its fields, so a
    // new callback has to be inserted at the matching place.
    PairWorkScreen::MissionCallbacks callbacks{
        .onTabLock = {this, [this] { OpenMissionLockPopup(); }},
        .onOpenPairCancelPopup = {this, [this] { OpenPairCancel(); }},
        .onProfile = onProfile,
        .onClose = {this, [this](bool update) { OnClose(update); }},
        .onHelp = {this, [this] { OpenHelp(); }},
        .onCheckNeedOpenMissionClearLayer = {this, [this](const std::string& id,
                                                          int step) { CheckNeedOpenMissionClearLayer(id, step); }},
        .onSetProgress = {this, [this](const std::string& id, int step) { SetProgressInfo(id, step); }},
    };
    if (closeMissionOnly)
        // A pair under way closes its own screen only, and leaves the main screen and the list of pairs.
        callbacks.onClose = {this, [this](bool) {
                                 // OnClose is bypassed here: the stored close callback is kept for
                                 // the main screen, and the flag about the event list is ignored.
                                 RemoveAllBadge();
                                 if (const Ref<PairWorkMissionLayer> mission = pairWorkMissionLayer.Lock())
                                     mission->Close(CloseMode::Force);
                             }};
    layer.SetupMission(Info(), std::move(callbacks));
}

void PairWorkHandler::OpenMission()
{
    UpdatePairWorkAlreadyReadProgress();
    RemoveAllBadge();
    if (const Ref<PairWorkLayer> layer = pairWorkLayer.Lock())
        SetupMissionView(*layer, false);
}

// Needs a built term, since Info() is read without a test; PairStatusLayoutUpdate has already
// returned when there is none. The finish popup is requested even if the main screen is gone.
void PairWorkHandler::OpenMissionClear()
{
    UpdatePairWorkAlreadyReadProgress();
    RemoveAllBadge();
    if (const Ref<PairWorkLayer> layer = pairWorkLayer.Lock())
        layer->SetupMissionClear(Info(), {
                                             .onTabLock = {this, [this] { OpenMissionLockPopup(); }},
                                             .onPicMove = {this, [this] { OpenPicMovePopup(); }},
                                             .onProfile = onProfile,
                                             .onClose = {this, [this](bool update) { OnClose(update); }},
                                             .onHelp = {this, [this] { OpenHelp(); }},
                                         });
    OpenFinishPopup(Info()->CompleteCount);
}

void PairWorkHandler::OpenEnd()
{
    RemoveAllBadge();
    if (const Ref<PairWorkLayer> layer = pairWorkLayer.Lock())
        layer->SetupEnd(Info()->relationType, {this, [this](bool update) { OnClose(update); }},
                        {this, [this] { OpenHelp(); }});
}

void PairWorkHandler::OpenInProgressWorkListLayer()
{
    OpenInProgressWorkListLayerAsync().Forget();
}

Task<> PairWorkHandler::OpenInProgressWorkListLayerAsync()
{
    // An empty result object ends the method without opening anything; whether the list inside has
    // entries is not checked here.
    const auto pairs = co_await pairWorkInfoModel->GetActivePairList();
    if (!pairs)
        co_return;
    const Ref<PairWorkInProgressListPopupLayer> list =
        co_await LayerHandler().AddLayerAsync<PairWorkInProgressListPopupLayer>(
            DefaultLayerType, SubLayerType::PairWorkInProgressListPopupLayer);
    // Kept so that OpenWorkLayerAsync can replace the list and OnCloseAsync can close it.
    pairWorkInProgressListPopupLayer = list;
    // An empty string means that no pair was opened before, and is passed on as nullopt rather
    // than as a code that matches nobody.
    const std::string recent = LocalData().GetString(LocalSaveKey::RecentOpenPairCode);
    list->Setup(*pairs, {this, [this](std::string mycode) { OpenWorkLayer(std::move(mycode)); }},
                recent.empty() ? std::nullopt : std::optional(recent));
    AlreadyReadBadgeRequest({::badge_enum::PAIRWORK_NEW_PAIR});
    if (const Ref<PairWorkLayer> layer = pairWorkLayer.Lock())
        layer->RemoveNewPairUpBadge();
}

void PairWorkHandler::OpenWorkLayer(std::string mycode)
{
    OpenWorkLayerAsync(std::move(mycode)).Forget();
}

// Shows one pair from the list: fetches its progress, rebuilds the shared term from that progress,
// then opens a mission screen on top of it.
Task<> PairWorkHandler::OpenWorkLayerAsync(std::string mycode)
{
    const auto progress = co_await pairWorkInfoModel->GetPairProgressData(mycode);
    if (!progress)
        co_return;
    // Saved only after the fetch succeeded, so a code that could not be loaded is not remembered.
    // It is saved before the check below, so a list opened again from there already receives this
    // code as the recent one.
    LocalData().SetString(LocalSaveKey::RecentOpenPairCode, mycode);
    co_await pairWorkInfoModel->CreatePairWorkInfo(PartOf(progress, progress->detail()));
    const Ref<PairWorkInfo> info = Info();
    // A pair that is no longer under way, or a term that is over, has no mission to show: the list is fetched anew.
    if (!info || !info->CurrentPair || !pairWorkInfoModel->CheckEventTime()) {
        // The old list is closed first, because opening the list adds a new layer and overwrites
        // the weak reference; the old one could then no longer be reached from here.
        if (const Ref<PairWorkInProgressListPopupLayer> list = pairWorkInProgressListPopupLayer.Lock())
            list->Close(CloseMode::Force);
        OpenInProgressWorkListLayer();
        co_return;
    }
    UpdatePairWorkAlreadyReadProgress();
    const Ref<PairWorkMissionLayer> mission = co_await LayerHandler().AddLayerAsync<PairWorkMissionLayer>(
        DefaultLayerType, SubLayerType::PairWorkMissionLayer);
    // The close callback built by SetupMissionView finds the screen through this reference, so it
    // has to be set for that close to work.
    pairWorkMissionLayer = mission;
    mission->Initialize(soundHandler, info, {this, [this] { ReLoad(); }});
    RemoveAllBadge();
    // A completed pair gets the clear view, whose close goes through OnClose and ends the whole
    // event; a pair still under way continues to SetupMissionView with the narrower close.
    if (info->CurrentPair->pair_status() == ::pairwork_enum::MISSION_COMPLETED) {
        mission->SetupMissionClear(info, {
                                             .onTabLock = {this, [this] { OpenMissionLockPopup(); }},
                                             .onPicMove = {this, [this] { OpenPicMovePopup(); }},
                                             .onProfile = onProfile,
                                             .onClose = {this, [this](bool update) { OnClose(update); }},
                                             .onHelp = {this, [this] { OpenHelp(); }},
                                         });
        // The count comes from the progress just fetched for this pair, not from the term's
        // CompleteCount that the main screen uses.
        OpenFinishPopup(progress->detail().complete_num());
        co_return;
    }
    SetupMissionView(*mission, true);
}

void PairWorkHandler::OpenMissionLockPopup()
{
    OpenMissionLockPopupAsync().Forget();
}

Task<> PairWorkHandler::OpenMissionLockPopupAsync()
{
    co_await ShowNotice(Localize("1から順番にワークを進めてください"));
}

void PairWorkHandler::OpenHelp()
{
    OpenHelpAsync().Forget();
}

Task<> PairWorkHandler::OpenHelpAsync()
{
    const Ref<WebViewPopup> page =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    co_await page->Setup(ExternalUrlPage::HelpPairWork, true, {}, {});
}

void PairWorkHandler::OnClose(bool isEventListUpdate)
{
    OnCloseAsync(isEventListUpdate).Forget();
}

// The caller hears of the close while the screens are still up; they are closed one by one
// afterwards, and the final removal is awaited. On a nested run the callback is already empty, so
// the caller is not told twice.
Task<> PairWorkHandler::OnCloseAsync(bool isEventListUpdate)
{
    // The callback is let go before it runs: closing the screens below raises this again.
    if (CloseCallback close = std::exchange(onClose, {}))
        close(isEventListUpdate);
    popupStepList.clear();
    if (const Ref<PairWorkLayer> layer = pairWorkLayer.Lock())
        layer->Close(CloseMode::Force);
    if (const Ref<PairWorkInviteRequestPopupLayer> popup = inviteRequestPopup.Lock())
        popup->Close(CloseMode::Force);
    if (const Ref<PairWorkReceivedInviteListPopupLayer> list = receivedInviteListPopup.Lock())
        list->Close(CloseMode::Force);
    if (const Ref<PairWorkRookieJoinLayer> join = pairWorkRookieJoinLayer.Lock())
        join->Close(CloseMode::Force);
    if (const Ref<PairWorkInProgressListPopupLayer> pairs = pairWorkInProgressListPopupLayer.Lock())
        pairs->Close(CloseMode::Force);
    if (const Ref<PairWorkMissionLayer> mission = pairWorkMissionLayer.Lock())
        mission->Close(CloseMode::Force);
    co_await RemoveLayers();
}

// Does not call onClose, so leaving the scene sends no word to whoever opened the event. Builds
// are dropped before the wait, as one could otherwise finish during the removal.
Task<> PairWorkHandler::Unload()
{
    // The scene is left: a build of the term under way would open the screens over the next scene.
    pairWorkInfoModel->DropBuilds();
    co_await RemoveLayers();
}

Task<> PairWorkHandler::RemoveLayers()
{
    // Cleared here as well because Unload comes straight to this method, without passing through
    // OnCloseAsync.
    popupStepList.clear();
    co_await LayerHandler().ForceRemoveLayerAsync(DefaultLayerType, PairWorkDefine::PairWorkLayers());
}

} // namespace Verant::Pomlet
