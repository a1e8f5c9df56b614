/*
 * Compares the steps that the server reports as done with the strings saved in LocalData, and
 * turns a rise into a toast or a queued clear popup. CheckProgressToast looks through the event
 * menu for a running event with a pair and passes it to CheckProgress, which compares, tells and
 * then saves. Own toasts, the partner's toasts, popups and tab marks each have a saved string of
 * their own, so showing one does not use up another. The clear popups drain popupStepList one at a
 * time, with clearPopupShown as the lock.
 */
#include "app/pairwork/PairWorkHandler.h"

#include "app/core/DictionarySerializer.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "app/pairwork/model/PairWorkAccountLayoutData.h"
#include "app/pairwork/model/PairWorkInfo.h"
#include "app/pairwork/model/PairWorkInfoModel.h"
#include "app/pairwork/popups/PairWorkResultPopups.h"
#include "app/ui/OthersText.h"
#include "engine/core/Parse.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Shared.h"
#include "engine/core/Strings.h"

#include "badge/badge.client.h"
#include "eventmenu/eventmenu.pb.h"
#include "pairwork/pairwork.pb.h"

// What moved in the pair work since the player last looked: toasts on the home island, marks and clear popups on the
// mission tabs, and the badges that the server keeps of it.
namespace Verant::Pomlet {

namespace {

using PairWorkProgress::Zeros;
using ProgressDictionary = DictionarySerializer<std::string, int>;

/// The island's look at the event for what moved in it, an act of its own beside the screen's.
constexpr std::string_view ProgressCheck = "progress";

int StepCount(const ::pairwork::GetPairworkDetailReply& detail)
{
    return detail.pairwork_step_list_size();
}

/// The pair-work id of an event menu's entry: "jump/Pot/pairwork/eventId=ID".
std::optional<std::string> PairworkIdOf(const std::string& tapPath)
{
    // For "jump/Pot/pairwork/eventId=42" the parts are jump, Pot, pairwork and eventId=42, and the
    // last splits into eventId and 42, so the result is "42". The first two parts are not checked,
    // and parts after the fourth are ignored.
    const std::vector<std::string> parts = Split(tapPath, "/");
    if (parts.size() < 4 || parts[2] != "pairwork")
        return std::nullopt;
    const std::vector<std::string> pair = Split(parts[3], "=");
    if (pair.size() < 2 || pair[0] != "eventId")
        return std::nullopt;
    return pair[1];
}

// Gives the first badge of the category, or null. The pointer leads into the detail, so it is good
// only while that reply lives.
const ::badge::BadgedElement* FindBadge(const ::pairwork::GetPairworkDetailReply& detail, int category)
{
    for (const ::badge::BadgedElement& badge : detail.badge_list())
        if (badge.category() == category)
            return &badge;
    return nullptr;
}

} // namespace

void PairWorkHandler::CheckProgressToast(Ref<const ::eventmenu::GetEventMenuListReply> menuList,
                                         Ref<const ::pairwork::GetCurrentPairProgressReply> pairworkProgress,
                                         Ref<const ::pairwork::GetPairworkDetailReply> pairworkDetail)
{
    // The references move into the task, which keeps the replies alive after the caller has
    // returned.
    CheckProgressToastAsync(std::move(menuList), std::move(pairworkProgress), std::move(pairworkDetail)).Forget();
}

// A reply that the caller already has is used as it is, and a null one is fetched. The walk ends
// at the first entry with a running event and a pair, so at most one event is told per call.
Task<> PairWorkHandler::CheckProgressToastAsync(Ref<const ::eventmenu::GetEventMenuListReply> menuList,
                                                Ref<const ::pairwork::GetCurrentPairProgressReply> pairworkProgress,
                                                Ref<const ::pairwork::GetPairworkDetailReply> pairworkDetail)
{
    if (!menuList)
        co_return;
    for (const ::eventmenu::EventMenuItem& item : menuList->event_menu_list()) {
        const auto id = PairworkIdOf(item.tap_path());
        if (!id)
            continue;
        Ref<const ::pairwork::GetPairworkDetailReply> detail;
        // A given detail answers for its own event only: entries with another id are skipped, not
        // fetched.
        if (pairworkDetail)
            detail = pairworkDetail->pairwork_id() == *id ? pairworkDetail : nullptr;
        else
            detail = co_await pairWorkInfoModel->FetchPairworkDetail(*id, std::string(ProgressCheck));
        if (!detail || !PairWorkInfoModel::CheckEventTime(detail->start_time(), detail->end_time()))
            continue;
        Ref<const ::pairwork::PairProgressDetail> progress;
        // A given progress without a partner counts as the answer "no pair" and is not asked for
        // again.
        if (pairworkProgress) {
            if (pairworkProgress->has_detail() && pairworkProgress->detail().has_paired_user_info())
                progress = PartOf(pairworkProgress, pairworkProgress->detail());
        } else
            progress =
                co_await pairWorkInfoModel->FetchCurrentPairProgress(detail->term_num(), std::string(ProgressCheck));
        if (!progress)
            continue;
        // False means that this is not the pair-work page, so the player's own steps become a
        // toast and not queued popups.
        CheckProgress(detail.Get(), progress.Get(), false);
        co_return;
    }
}

// Each saved string is read and compared before it is overwritten. Saving first would make old and
// new equal, and nothing would be told.
void PairWorkHandler::CheckProgress(const ::pairwork::GetPairworkDetailReply* detail,
                                    const ::pairwork::PairProgressDetail* progress, bool isPairWorkPage)
{
    if (!detail || !progress || !PairWorkInfoModel::CheckEventTime(detail->start_time(), detail->end_time()))
        return;
    if (const ::badge::BadgedElement* accepted = FindBadge(*detail, ::badge_enum::PAIRWORK_REQUEST_ACCEPTED)) {
        // A partner given by the code alone, as one who has since blocked the player is, has no name to tell the pair
        // by: the kit tells of it.
        if (progress->paired_user_info().has_hom())
            LayerHandler().AddNewsToast(
                Localize("{0}さんとのペアが成立しました", OthersText(progress->paired_user_info().hom().name())));
        // The parameter has three outcomes: 1 tells that the kit was sent, any other or unreadable
        // value sets the flag for the popup about a kit not given, and a missing parameter does
        // neither.
        const auto kit = accepted->params().find(std::string(PairWorkDefine::ImprestReceivedBadgeKey));
        if (kit != accepted->params().end()) {
            if (ParseInt(kit->second) == 1)
                LayerHandler().AddNewsToast(Localize("ワークキットをプレゼントボックスに贈りました"));
            else
                LocalData().SetBool(LocalSaveKey::IsNeedOpenNotDistributionPopup, true);
        }
        // Asks the server to drop the badge once the pair has been told, so that a detail fetched
        // later does not bring the same toast again.
        AlreadyReadBadgeRequest({::badge_enum::PAIRWORK_REQUEST_ACCEPTED});
    }
    // Both partners' flags are laid out over the same step list, so a place in either string means
    // the same step.
    const int count = StepCount(*detail);
    const std::string mine =
        PairWorkProgress::StringOf(PairWorkProgress::DoneFlags(*detail, progress->your_progress_map()));
    const std::string theirs =
        PairWorkProgress::StringOf(PairWorkProgress::DoneFlags(*detail, progress->pair_progress_map()));
    if (isPairWorkPage) {
        // For a pair that is not active the queue stays as it is, yet the string is still saved
        // below, so those steps count as seen.
        if (progress->pair_status() == ::pairwork_enum::ACTIVE) {
            // A missing or unreadable place of the stored string counts as a step not done.
            const std::string stored = LocalData().GetString(LocalSaveKey::PairWorkMissionPopupProgress);
            // Replaces the queue. If the first of three steps was saved as done and now the first
            // two are, the queue holds step 1, counted from 0.
            popupStepList = PairWorkProgress::RisenSteps(stored, mine, count);
        }
        LocalData().SetString(LocalSaveKey::PairWorkMissionPopupProgress, mine);
    } else {
        // With nothing saved yet the comparison starts from all zeros, so each step already done
        // counts as risen.
        const std::string stored = LocalData().GetString(LocalSaveKey::PairWorkMissionMyToastProgress, Zeros(count));
        AddToastProgress(*detail, ::badge_enum::PAIRWORK_SELF_PROGRESS, stored, mine,
                         Localize("ペアワークが進行しました"));
        LocalData().SetString(LocalSaveKey::PairWorkMissionMyToastProgress, mine);
    }
    // Stands outside the branch: the partner's steps are toasted on the page and on the island
    // alike, and share one string so that a step told in one place is not told in the other.
    const std::string storedPair = LocalData().GetString(LocalSaveKey::PairWorkMissionPairToastProgress, Zeros(count));
    AddToastProgress(*detail, ::badge_enum::PAIRWORK_PAIR_PROGRESS, storedPair, theirs,
                     Localize("ペアフレンドがペアワークを進行させました"));
    LocalData().SetString(LocalSaveKey::PairWorkMissionPairToastProgress, theirs);
    // Sent whether or not a toast was shown.
    AlreadyReadBadgeRequest({::badge_enum::PAIRWORK_PAIR_PROGRESS, ::badge_enum::PAIRWORK_SELF_PROGRESS});
}

// Needs both the server's badge and a rise over the saved string. The caller saves the current
// string in either case, so a rise without a badge is not told later.
void PairWorkHandler::AddToastProgress(const ::pairwork::GetPairworkDetailReply& detail, int category,
                                       const std::string& stored, const std::string& current, const std::string& text)
{
    if (!FindBadge(detail, category))
        return;
    // One toast however many steps moved.
    if (!PairWorkProgress::RisenSteps(stored, current, StepCount(detail)).empty())
        LayerHandler().AddNewsToast(text);
}

void PairWorkHandler::InitPairWorkLocalData()
{
    const Ref<PairWorkInfo> info = Info();
    if (!info)
        return;
    // The tab string holds two runs with a separator between them, the player's first and the
    // partner's second. UpdatePairWorkAlreadyReadProgress reads and writes the same order.
    const std::string zeros = Zeros(info->StepCount());
    LocalData().SetString(LocalSaveKey::PairWorkMissionTabProgress,
                          zeros + PairWorkDefine::LocalDataConvProgress + zeros);
    LocalData().SetString(LocalSaveKey::PairWorkMissionMyToastProgress, zeros);
    LocalData().SetString(LocalSaveKey::PairWorkMissionPairToastProgress, zeros);
    LocalData().SetString(LocalSaveKey::PairWorkMissionPopupProgress, zeros);
}

void PairWorkHandler::UpdatePairWorkAlreadyReadProgress()
{
    const Ref<PairWorkInfo> info = Info();
    if (!info || !info->CurrentPair)
        return;
    // The earlier progress is read and given to the info before the key is overwritten at the end,
    // since after that it is lost.
    const auto [previousMine, previousTheirs] =
        PairWorkProgress::SplitPair(LocalData().GetString(LocalSaveKey::PairWorkMissionTabProgress), info->StepCount());
    info->SetProgressLayoutData(previousMine, previousTheirs);
    const auto mine = info->GetMyLayoutData();
    const auto theirs = info->GetPairLayoutData();
    // When either side is missing nothing is saved, and the earlier progress stays for the next
    // look.
    if (!mine || !theirs)
        return;
    LocalData().SetString(LocalSaveKey::PairWorkMissionTabProgress, mine->GetProgressSaveStr() +
                                                                        PairWorkDefine::LocalDataConvProgress +
                                                                        theirs->GetProgressSaveStr());
}

void PairWorkHandler::SetProgressInfo(const std::string& id, int missionNumber)
{
    // The whole dictionary is read, changed in one entry and written back, so the numbers of other
    // pairs are kept.
    auto dictionary =
        LocalData().GetFromJson<ProgressDictionary>(LocalSaveKey::PairWorkMissionProgressDict).ToDictionary();
    dictionary.Set(id, missionNumber);
    LocalData().SetToJson(LocalSaveKey::PairWorkMissionProgressDict, ProgressDictionary(std::move(dictionary)));
}

// Queues the steps from the saved number up to, but not including, the current one: saved 1 and
// current 3 give steps 1 and 2. An equal or lower number queues nothing. The new number is not
// saved here; that is left to SetProgressInfo.
void PairWorkHandler::CheckNeedOpenMissionClearLayer(const std::string& id, int currentMissionNumber)
{
    const auto dictionary =
        LocalData().GetFromJson<ProgressDictionary>(LocalSaveKey::PairWorkMissionProgressDict).ToDictionary();
    // The first look at a pair shows no clear popups.
    const int* stored = dictionary.Find(id);
    if (!stored)
        return;
    popupStepList.clear();
    // While a popup is open the list of shown steps is kept, so that the step on screen is not
    // shown again from the new queue. With none open, a new round starts with an empty list.
    if (!clearPopupShown)
        shownClearSteps.clear();
    for (int step = *stored; step < currentMissionNumber; ++step)
        popupStepList.push_back(step);
    ShowClearPopup();
}

void PairWorkHandler::ShowClearPopup()
{
    ShowClearPopupAsync().Forget();
}

Task<> PairWorkHandler::ShowClearPopupAsync()
{
    const Ref<PairWorkInfo> info = Info();
    // A call made while a popup is open ends here; the queue goes on when that popup's callback
    // runs.
    if (popupStepList.empty() || !info || clearPopupShown)
        co_return;
    // The step leaves the queue before the popup is awaited, so that a queue replaced meanwhile neither skips one nor
    // shows one twice.
    const int step = popupStepList.front();
    popupStepList.erase(popupStepList.begin());
    // Drops a step outside the list, or one already shown, and tries the next. With five steps, 0
    // to 4 pass. The chain of calls ends, because each pass has taken one entry off the queue.
    if (step < 0 || step >= info->StepCount() || std::ranges::find(shownClearSteps, step) != shownClearSteps.end()) {
        ShowClearPopup();
        co_return;
    }
    shownClearSteps.push_back(step);
    // Raised before the await, or a call arriving meanwhile would pass the test above and open a
    // second popup.
    clearPopupShown = true;
    // Until the popup is there to let it go: a popup that failed to open would hold back every later one.
    ScopeGuard unshown([this] { clearPopupShown = false; });
    const Ref<PairWorkClearPopupLayer> popup = co_await LayerHandler().AddLayerAsync<PairWorkClearPopupLayer>(
        PairWorkDefine::DefaultLayerType, SubLayerType::PairWorkClearPopupLayer);
    popup->Setup(info->Detail->pairwork_step_list(step), {this, [this] {
                                                              // Lowered before the next call, which would
                                                              // otherwise stop at its own test and leave the rest
                                                              // of the queue unshown.
                                                              clearPopupShown = false;
                                                              ShowClearPopup();
                                                          }});
    // From here the popup's callback lowers the flag. Without this the guard would lower it when
    // the coroutine ends, with the popup still open.
    unshown.Dismiss();
}

void PairWorkHandler::AlreadyReadBadgeRequest(const std::vector<::badge_enum::BadgeCategory>& categories)
{
    ::badge::RemoveBadgeRequest request;
    for (const ::badge_enum::BadgeCategory category : categories)
        request.add_target_list()->set_category(category);
    // One request carries all the categories, and its reply is not used.
    Network().AsyncUnaryCall(
        [request](CallInvoker& invoker) { return ::badge::BadgeClient(invoker).RemoveBadge(request); },
        Callback<void(const ::badge::RemoveBadgeReply&)>{});
}

void PairWorkHandler::RemoveAllBadge()
{
    AlreadyReadBadgeRequest({::badge_enum::PAIRWORK_INCOMING_REQUEST, ::badge_enum::PAIRWORK_REQUEST_ACCEPTED,
                             ::badge_enum::PAIRWORK_NEW_PAIR, ::badge_enum::PAIRWORK_PAIR_PROGRESS,
                             ::badge_enum::PAIRWORK_SELF_PROGRESS});
}

// Gives null when the call failed, so a caller must test the result before reading the list.
Task<Ref<const ::badge::GetBadgedListReply>> PairWorkHandler::GetBadgedListRequest(::badge_enum::BadgeCategory category)
{
    ::badge::GetBadgedListRequest request;
    request.set_peeks(true);
    request.add_inclusion_list()->set_category(category);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::badge::BadgeClient(invoker).GetBadgedList(request); });
    co_return result.Error ? nullptr : Ref<const ::badge::GetBadgedListReply>(result.Result);
}

} // namespace Verant::Pomlet
