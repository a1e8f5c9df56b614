/*
 * Keeps the quest lists and drives the quest screen: it asks the server for progress, joins it
 * with master rows, sorts and splits the records, and hands them to the layer. A tab change asks
 * again and replaces that tab's lists. A claim pauses the headers, credits the rewards, shows them
 * one by one and reloads the shown tab. Notices follow the lists, and the badges are read from the
 * notices, so lists are updated first, notices next and badges last. The screen, header and ticker
 * are looked up again after a wait, since the player may have closed them meanwhile.
 */
#include "app/quest/QuestHandler.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/NotAvailable.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/quests/BeginnerQuestMasterRepository.h"
#include "app/master/quests/QuestMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/items/UserItemData.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/network/INetworkHandler.h"
#include "app/quest/QuestListLayer.h"
#include "app/quest/QuestNoticeService.h"
#include "app/quest/QuestPopups.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/web/WebViewLayer.h"

#include "app/network/GrpcClientException.h"
#include "engine/async/Wait.h"
#include "enum/tutorial_enum.pb.h"
#include "master/beginner_quest_master.pb.h"
#include "master/item_master.pb.h"
#include "master/quest_master.pb.h"
#include "quest/quest.client.h"

#include <nlohmann/json.hpp>

#include "app/yamishop/YamiShopHandler.h"
#include "enum/store_enum.pb.h"
#include <algorithm>
#include <memory>

namespace Verant::Pomlet {

namespace {

/// A little longer than the moment after an answer in which the same call is turned back.
constexpr double ListAgainSeconds = 0.25;

bool HasCategory(const std::vector<::quest_enum::QuestCategory>& categories, ::quest_enum::QuestCategory category)
{
    return std::ranges::find(categories, category) != categories.end();
}

// False for an empty list, so a tab without quests counts as having nothing to claim.
bool AnyCleared(const std::vector<Ref<QuestData>>& quests)
{
    return std::ranges::any_of(
        quests, [](const Ref<QuestData>& quest) { return quest->progress.status() == ::quest_enum::CLEAR; });
}

/// Claimable first, under way next, taken last: not the order of the enumeration.
int StatusRank(::quest_enum::QuestStatus status)
{
    switch (status) {
    case ::quest_enum::CLEAR:
        return 0;
    case ::quest_enum::PROGRESS:
        return 1;
    // Takes in REWARDED and also a status that this code does not know, which therefore sinks to
    // the end.
    default:
        return 2;
    }
}

} // namespace

// The limited-time group starts as an empty record and not as null, since the lists are read
// through it before a mission answer has come.
QuestHandler::QuestHandler(IAppHandlers& appHandlers, ISoundHandler& sounds)
    : AbstractHandler(appHandlers),
      soundHandler(sounds),
      limitedTimeQuestData(Make<LimitedTimeQuestData>(std::vector<Ref<QuestData>>{}, std::string()))
{
    yamiShopHandler = Make<YamiShopHandler>(appHandlers);
}

QuestHandler::~QuestHandler() = default;

ProgressQuestData QuestHandler::questDataConvert(const std::string& json)
{
    ProgressQuestData data;
    // Text that does not parse gives a discarded value instead of an exception, and the result
    // keeps its defaults. Below, each field is taken only when it is there with the right type.
    const auto body = nlohmann::json::parse(json, nullptr, false);
    if (!body.is_object())
        return data;
    if (const auto quest = body.find("quest_id"); quest != body.end() && quest->is_string())
        data.quest_id = quest->get<std::string>();
    if (const auto task = body.find("task_id"); task != body.end() && task->is_string())
        data.task_id = task->get<std::string>();
    if (const auto before = body.find("before_count"); before != body.end() && before->is_number_integer())
        data.before_count = before->get<int>();
    return data;
}

// A cleared mission with order 9 comes before one under way with order 1; the order counts only
// between equal ranks. Records must have a master row.
void QuestHandler::SortMissions(std::vector<Ref<QuestData>>& missions)
{
    std::ranges::stable_sort(missions, [](const Ref<QuestData>& left, const Ref<QuestData>& right) {
        const int leftRank = StatusRank(left->progress.status());
        const int rightRank = StatusRank(right->progress.status());
        if (leftRank != rightRank)
            return leftRank < rightRank;
        return left->master->order() < right->master->order();
    });
}

// Opening and the tabs

void QuestHandler::OpenQuestMenu(bool fromBeginner)
{
    // The flag covers the time from the first tap until the layer exists, and the layer itself
    // covers the time after; without the flag, two quick taps would both start opening.
    if (opening || questListLayer)
        return;
    OpenQuestMenuAsync(fromBeginner).Forget();
}

Task<> QuestHandler::OpenQuestMenuAsync(bool fromBeginner)
{
    opening = true;
    const Weak<QuestHandler> self = this;
    // Clears the flag on every way out of the coroutine, early returns included. It holds the
    // handler weakly because the coroutine's frame may be destroyed after the handler is gone.
    struct Reset {
        Weak<QuestHandler> handler;
        ~Reset()
        {
            if (handler)
                handler->opening = false;
        }
    } reset{self};
    // Fetches both lists before the screen is added, so a failed call leaves the player where they
    // were.
    if (!co_await UpdateQuestData({::quest_enum::DAILY, ::quest_enum::MISSION}))
        co_return;
    const IUserNoticeModel& notices = UserModel().Notice();
    ::quest_enum::QuestCategory category = ::quest_enum::DAILY;
    // The update above has already dropped clear notices with nothing behind them, so these tests
    // see current ones. Missions open first only when they have something to claim and the daily
    // quests have not; with both, the daily tab wins.
    if (fromBeginner)
        category = ::quest_enum::BEGINNER;
    else if (!notices.Exists(NoticeType::QuestClear) && notices.Exists(NoticeType::MissionClear))
        category = ::quest_enum::MISSION;
    co_await RemoveNotice(NoticeType::Quest);

    const bool useMission = Master().Setting().Quest().EnableMission();
    const bool isBeginner = notices.Exists(NoticeType::BeginnerQuest);
    Ref<::quest::GetBeginnerQuestReply> beginnerReply;
    std::vector<Ref<BeginnerQuestData>> beginnerRecords;
    int currentStep = 1;
    if (isBeginner) {
        beginnerReply = co_await BeginnerRequestList();
        // A failed course call stops the whole opening, not just the course's tab.
        if (!beginnerReply)
            co_return;
        beginnerRecords = CreatBeginnerQuestData(*beginnerReply);
        currentStep = beginnerReply->current_step();
    }
    // The course was asked for, but its notice no longer exists, so there is no such tab to open
    // on.
    if (category == ::quest_enum::BEGINNER && !isBeginner)
        category = ::quest_enum::DAILY;

    const Ref<QuestListLayer> screen =
        co_await LayerHandler().AddLayerAsync<QuestListLayer>(LayerType::Middle, SubLayerType::QuestList);
    // Stored before anything below runs, because the badges, the balloon and the shown category
    // find the screen through this member.
    questListLayer = screen;
    screen->Setup(
        UserModel().Account().HomThumbUrl(), category,
        {.requestQuestData = {this, [this](::quest_enum::QuestCategory tab) { OnRequestQuestList(tab); }},
         .onClose = {this, [this] { OnClose(); }},
         .rows = {.onClear = {this, [this](const std::string& questId,
                                           Callback<> onFinish) { RequestQuestClear(questId, std::move(onFinish)); }},
                  .onClickQuestionnaire = {this,
                                           [this](Ref<QuestData> quest, Callback<> onFinish) {
                                               OpenQuestionnaireLayer(std::move(quest), std::move(onFinish)).Forget();
                                           }},
                  .onClickReward = {this, [this](const ::common::ItemWithQty& reward) { OnClickReward(reward); }}},
         .onMypageButtonTapped = {this, [this] { OpenMypage().Forget(); }},
         .onYamiShopButtonTapped = {this, [this] { yamiShopHandler->OpenYamiShopScene(::store_enum::LABO_WORK); }}},
        useMission, isBeginner);
    // Records and reply are passed together and share their order: the record at index 2 describes
    // the third step of the reply.
    if (isBeginner)
        screen->Beginner().Setup(std::move(beginnerRecords), currentStep, beginnerReply,
                                 notices.ExpireTime(NoticeType::BeginnerQuest).UnixMilliseconds(), LocalData(),
                                 BeginnerActions());
    LocalData().SetBool(LocalSaveKey::BeginnerBalloonNeeded, false);
    UpdateBadges();
    // Draws the lists fetched at the start; no second call is made for the first tab.
    screen->UpdateList(screen->CurrentCategory(), dailyQuestDataList, missionQuestDataList, limitedTimeQuestData);
    UpdateYamiShopStain();
    co_await ShowHeaderAndTicker();
    ShowLimitedTimeQuestBalloonIfNeeded();
    CheckTutorial(screen->CurrentCategory());
}

Task<> QuestHandler::ShowHeaderAndTicker()
{
    const Ref<GlobalHeader> contents = co_await LayerHandler().GetContentsHeaderAsync();
    // Kept before the next wait, so that a close during it can find the header and close it.
    header = contents;
    contents->ShowCurrenciesOnly();
    const Ref<GlobalTelopBar> ticker = co_await LayerHandler().GetContentsTelopBarAsync();
    telopBar = ticker;
    ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::Common);
    const Ref<QuestListLayer> screen = questListLayer.Lock();
    if (!screen || screen->HasBegunClosing()) {
        // The player left while the header came: it goes too.
        OnClose();
    }
}

// Replaces only the lists of the categories asked for. On a failed call it returns false and
// leaves lists and notices as they were.
Task<bool> QuestHandler::UpdateQuestData(std::vector<::quest_enum::QuestCategory> categories)
{
    const auto reply = co_await RequestList(categories);
    if (!reply)
        co_return false;
    std::vector<Ref<QuestData>> records;
    // Progress without a master row is dropped here. Sorting, the category test and the level test
    // read the row without checking it, so records must not enter the lists without one.
    for (const auto& entry : reply->progress())
        if (const auto row = Master().Quest().GetOrDefault(entry.quest_id()))
            records.push_back(Make<QuestData>(row, entry, Master().Item()));
    const auto ofCategory = [&](::quest_enum::QuestCategory category) {
        std::vector<Ref<QuestData>> chosen;
        for (const Ref<QuestData>& record : records)
            if (record->master->category() == category)
                chosen.push_back(record);
        return chosen;
    };

    if (HasCategory(categories, ::quest_enum::DAILY)) {
        auto daily = ofCategory(::quest_enum::DAILY);
        // Daily quests go by the master's order alone, so a claimed one keeps its place, while
        // missions move by status.
        std::ranges::stable_sort(daily, {}, [](const Ref<QuestData>& quest) { return quest->master->order(); });
        dailyQuestDataList = std::move(daily);
        // Nothing left to claim means that the notice is out of date. It is tested against the
        // list just stored, not the one before.
        if (!AnyCleared(dailyQuestDataList) && UserModel().Notice().Exists(NoticeType::QuestClear))
            co_await RemoveNotice(NoticeType::QuestClear);
    }
    if (HasCategory(categories, ::quest_enum::MISSION)) {
        auto missions = ofCategory(::quest_enum::MISSION);
        SortMissions(missions);
        // Tested before the split below, so a cleared limited-time mission counts here even when
        // no banner is running and it will be shown nowhere.
        if (!AnyCleared(missions) && UserModel().Notice().Exists(NoticeType::MissionClear))
            co_await RemoveNotice(NoticeType::MissionClear);
        std::vector<Ref<QuestData>> plain;
        std::vector<Ref<QuestData>> limited;
        // A quest that is both limited-time and Vox stays among the plain missions. Going through
        // the sorted list in turn keeps the order by status in both parts.
        for (const Ref<QuestData>& mission : missions)
            (mission->IsLimitedTime && !mission->Vox ? limited : plain).push_back(mission);
        missionQuestDataList = std::move(plain);
        // Limited-time quests outside a banner's period show in neither list.
        const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
        // Both ends of the period count as inside it, and the first running banner in the reply
        // wins when periods overlap.
        const auto banner = std::ranges::find_if(reply->banner_list(), [now](const ::quest::QuestBanner& shown) {
            return shown.start_time() <= now && now <= shown.end_time();
        });
        // A record is made in both cases, so the group is never null; without a running banner it
        // is empty and its EndTime is 0.
        limitedTimeQuestData = banner != reply->banner_list().end()
                                   ? Make<LimitedTimeQuestData>(std::move(limited), banner->banner_img_url())
                                   : Make<LimitedTimeQuestData>(std::vector<Ref<QuestData>>{}, std::string());
    }
    co_return true;
}

Task<Ref<const ::quest::QuestProgressList>>
QuestHandler::RequestList(std::vector<::quest_enum::QuestCategory> categories)
{
    ::quest::QuestListRequest request;
    for (const auto category : categories)
        request.add_categories(category);
    // Each set of tabs is a call of its own: a tab tapped right after another's answer is not a repeat of that call.
    const auto result = co_await Network().AsyncUnaryCallTask(
        Keyed(request.SerializeAsString(),
              [request](CallInvoker& invoker) { return ::quest::QuestClient(invoker).ProgressList(request); }),
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    // Tells a call that was turned back from one that failed. It is written on each call, so it
    // must be read right after the answer, as the tab change does.
    listCancelled = result.Error && result.Error->IsCancel();
    co_return result.Error ? nullptr : result.Result;
}

void QuestHandler::OnRequestQuestList(::quest_enum::QuestCategory category)
{
    OnRequestQuestListAsync(category).Forget();
}

Task<> QuestHandler::OnRequestQuestListAsync(::quest_enum::QuestCategory category)
{
    // The course has no list among these categories, so its tab is redrawn with the lists at hand
    // and no call goes out.
    if (category == ::quest_enum::BEGINNER) {
        if (const Ref<QuestListLayer> screen = questListLayer.Lock())
            screen->UpdateList(category, dailyQuestDataList, missionQuestDataList, limitedTimeQuestData);
        co_return;
    }
    // Every tab change asks the server again. The lists' calls do not go out again within a moment of an answer, so a
    // tab chosen just as the last one's list came asks once more after it.
    bool answered = co_await UpdateQuestData({category});
    // Only a cancelled call is repeated, and only once; after another failure the tab keeps what
    // it shows.
    if (!answered && listCancelled) {
        co_await Delay(ListAgainSeconds, Lifetime());
        // The player may have closed the screen or changed tabs during the wait, and a second call
        // would then be for a tab nobody looks at.
        const Ref<QuestListLayer> shown = questListLayer.Lock();
        if (!shown || shown->HasBegunClosing() || shown->CurrentCategory() != category)
            co_return;
        answered = co_await UpdateQuestData({category});
    }
    if (!answered)
        co_return;
    const Ref<QuestListLayer> screen = questListLayer.Lock();
    // An answer for a tab that the player has left meanwhile does not take the tab shown now.
    if (!screen || screen->HasBegunClosing() || screen->CurrentCategory() != category)
        co_return;
    screen->UpdateList(category, dailyQuestDataList, missionQuestDataList, limitedTimeQuestData);
    CheckTutorial(category);
    // Comes after the new lists are in place, since it decides from them whether the badge may go.
    co_await RemoveClearBadge(category);
}

Task<> QuestHandler::RemoveClearBadge(::quest_enum::QuestCategory category)
{
    std::vector<Ref<QuestData>> looked;
    NoticeType notice{};
    if (category == ::quest_enum::DAILY) {
        looked = dailyQuestDataList;
        notice = NoticeType::QuestClear;
    } else if (category == ::quest_enum::MISSION) {
        looked = missionQuestDataList;
        // Missions are shown in two lists under one notice, so both are looked through: one
        // cleared limited-time quest is enough to keep the badge.
        looked.insert(looked.end(), limitedTimeQuestData->QuestDataList.begin(),
                      limitedTimeQuestData->QuestDataList.end());
        notice = NoticeType::MissionClear;
    } else {
        co_return;
    }
    // Something can still be claimed, so the notice and its badge stay.
    if (AnyCleared(looked))
        co_return;
    co_await RemoveNotice(notice);
    // Waits for the removal to finish; drawn earlier, the badge would still show the old notice.
    UpdateBadges();
}

// Reads the notices and not the lists, so a change to a list shows in the badges only once its
// notice has been removed.
void QuestHandler::UpdateBadges()
{
    const Ref<QuestListLayer> screen = questListLayer.Lock();
    if (!screen)
        return;
    const IUserNoticeModel& notices = UserModel().Notice();
    screen->UpdateBadge(notices.Exists(NoticeType::QuestClear), notices.Exists(NoticeType::MissionClear),
                        notices.Exists(NoticeType::BeginnerQuestClear));
}

Task<> QuestHandler::RemoveNotice(NoticeType type)
{
    co_await UserModel().Operator().RemoveNoticeKeys({type});
}

::quest_enum::QuestCategory QuestHandler::ShownCategory() const
{
    const Ref<QuestListLayer> screen = questListLayer.Lock();
    // Falls back to the daily tab without a screen, so callers that reload after a claim always
    // have a category to ask for.
    return screen ? screen->CurrentCategory() : ::quest_enum::DAILY;
}

// Claims and their rewards

void QuestHandler::PauseHeaders()
{
    SetGlobalTabSounds(false).Forget();
    // A count and not a flag, because claims can overlap: two claims bring it to 2, the first to
    // finish brings it to 1 and leaves the header paused, and the second brings it to 0. Each
    // pause therefore needs exactly one resume.
    ++headerPauses;
    if (const Ref<GlobalHeader> contents = header.Lock())
        contents->Pause();
}

void QuestHandler::ResumeHeaders()
{
    // Two claims at once: the header runs again when the last has finished.
    headerPauses = std::max(0, headerPauses - 1);
    // The count is held at 0 above, so a resume without a pause cannot make the next claim's pause
    // come out too low.
    if (headerPauses > 0)
        return;
    if (const Ref<GlobalHeader> contents = header.Lock())
        contents->Resume();
    SetGlobalTabSounds(true).Forget();
}

Task<> QuestHandler::SetGlobalTabSounds(bool enabled)
{
    if (!LayerHandler().HasGlobalHeader())
        co_return;
    const Ref<GlobalHeader> global = co_await LayerHandler().GetGlobalHeaderAsync();
    global->ZevozuzTab().SetEnabledSound(enabled);
    global->VereraTab().SetEnabledSound(enabled);
}

void QuestHandler::RequestQuestClear(std::string questId, Callback<> onFinish)
{
    RequestQuestClearAsync(std::move(questId), std::move(onFinish)).Forget();
}

// Claims one quest. Headers are paused and follow-up announcements held before the call, and both
// are let go either on an error or after the last reward popup. The row is marked as taken while
// the popups are still being shown.
Task<> QuestHandler::RequestQuestClearAsync(std::string questId, Callback<> onFinish)
{
    PauseHeaders();
    // The quests that this claim moves are announced once its rewards have been shown, not over them.
    auto progressLater = std::make_shared<Hold>(Service().QuestNotice().HoldFollowUp());
    ::quest::QuestAchievementRequest request;
    request.set_quest_id(questId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::quest::QuestClient(invoker).Achievement(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    // Undoes the pause and the hold and reloads the shown tab, so that the row shows the server's
    // state again. onFinish is not run.
    if (result.Error) {
        ResumeHeaders();
        progressLater->Release();
        OnRequestQuestList(ShownCategory());
        co_return;
    }
    std::vector<std::pair<std::string, int>> gains;
    for (const auto& reward : result.Result->rewards())
        gains.emplace_back(reward.item_id(), static_cast<int>(reward.qty()));
    // The rewards enter the model before the first popup opens, so they do not depend on the
    // player closing it.
    auto items = UserModel().Operator().UpsertItems(gains, IslandNotice::No);
    // The order matters: the headers run again and the caller finishes first, then the held
    // announcements are let go, and last the list is reloaded. The hold is shared with this
    // callback, because it has to outlive the coroutine that took it.
    OpenItemGetLayer(0, std::move(items), {this, [this, onFinish, progressLater] {
                                               ResumeHeaders();
                                               if (onFinish)
                                                   onFinish();
                                               progressLater->Release();
                                               OnRequestQuestList(ShownCategory());
                                           }});
    // Taken at once on the screen, before the popups have closed.
    for (const auto* list : {&dailyQuestDataList, &missionQuestDataList, &limitedTimeQuestData->QuestDataList}) {
        // The claim carries only an id, so the daily, mission and limited-time lists are searched
        // in turn, ending at the first match.
        const auto found =
            std::ranges::find_if(*list, [&](const Ref<QuestData>& quest) { return quest->QuestId() == questId; });
        // The record is shared with the screen, so the new status is seen there without replacing
        // the list. It may be in none of the lists if a reload has replaced them meanwhile.
        if (found != list->end()) {
            (*found)->progress.set_status(::quest_enum::REWARDED);
            break;
        }
    }
    // Must follow the marking above: with the quest now REWARDED, AnyCleared no longer counts it,
    // and the badge goes if it was the last one to claim.
    co_await RemoveClearBadge(ShownCategory());
}

void QuestHandler::OpenItemGetLayer(std::size_t index, std::vector<UserItemData> items, Callback<> onFinish)
{
    OpenItemGetLayerAsync(index, std::move(items), std::move(onFinish)).Forget();
}

// Shows the item at index, and its popup's callback opens the next. With two items, index 0 and 1
// each get a popup, and index 2 reaches the end and runs onFinish. An empty list goes there
// directly, so onFinish runs even when nothing was gained.
Task<> QuestHandler::OpenItemGetLayerAsync(std::size_t index, std::vector<UserItemData> items, Callback<> onFinish)
{
    if (index >= items.size()) {
        if (onFinish)
            onFinish();
        co_return;
    }
    const auto popup =
        co_await LayerHandler().AddLayerAsync<QuestRewardGetLayer>(LayerType::Front, SubLayerType::QuestRewardGetLayer);
    const UserItemData& shown = items[index];
    // The callback takes its own copy of the list and of onFinish, as this coroutine has ended by
    // the time the popup closes.
    popup->Setup(shown, soundHandler,
                 {this, [this, index, items, onFinish] { OpenItemGetLayer(index + 1, items, onFinish); }});
}

void QuestHandler::OnClickReward(const ::common::ItemWithQty& reward)
{
    const auto item = Master().Item().GetOrDefault(reward.item_id());
    // An item that the master does not know has nothing to describe, so the tap does nothing.
    if (!item)
        return;
    OpenItemDetail(item).Forget();
}

Task<> QuestHandler::OpenItemDetail(Ref<const ::master::ClientItemMst> item)
{
    const auto detail = co_await LayerHandler().AddLayerAsync<QuestItemDetailLayer>(LayerType::Middle,
                                                                                    SubLayerType::QuestItemDetailLayer);
    detail->Setup(*item);
}

Task<> QuestHandler::OpenMypage()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::quest::QuestClient(invoker).GetQuestReport({}); }, UseConnecting::Yes,
        NetworkErrorNotifyRule::OpenTiming);
    // The report is fetched before the page is added, so a failure leaves no empty page behind.
    if (result.Error)
        co_return;
    const auto page =
        co_await LayerHandler().AddLayerAsync<QuestMypageLayer>(LayerType::Middle, SubLayerType::QuestMypageLayer);
    page->Setup(UserModel().Account().HomName().Value(), UserModel().Account().HomThumbUrl(),
                result.Result->cleared_count(), result.Result->earned_pri(), result.Result->earned_sec());
}

Task<> QuestHandler::OpenHelpPopup(std::string url)
{
    const auto popup =
        co_await LayerHandler().AddLayerAsync<WebViewLayer>(LayerType::Middle, SubLayerType::WebViewPopup);
    co_await popup->Setup(url, "", false, "", {});
}

// Announces limited-time quests once each. The device keeps the ids already announced and the end
// of their period, and the balloon shows when a new period has begun or when a first stage has
// joined the present one.
void QuestHandler::ShowLimitedTimeQuestBalloonIfNeeded()
{
    const Ref<QuestListLayer> screen = questListLayer.Lock();
    if (!screen)
        return;
    auto stored = LimitedTimeQuestLocalData::Deserialize(LocalData().GetString(LocalSaveKey::LimitedTimeQuestData));
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    std::vector<std::string> firstStages;
    // Only the first stage of a series is compared, so a later stage turning up in the list is not
    // announced as new.
    for (const Ref<QuestData>& quest : limitedTimeQuestData->QuestDataList)
        if (quest->master->level() == 1)
            firstStages.push_back(quest->QuestId());
    if (limitedTimeQuestData->QuestDataList.empty()) {
        // Writes a fresh record with an end of 0, which lies before now, so the next group to
        // appear is treated as a new period.
        LocalData().SetString(LocalSaveKey::LimitedTimeQuestData, LimitedTimeQuestLocalData{}.Serialize());
        return;
    }
    std::string text;
    // The stored period is over, or nothing was stored and the end is 0. The old ids are replaced
    // and not added to, so a quest that returns in a later period is announced again.
    if (stored.endTime < now) {
        stored.endTime = limitedTimeQuestData->EndTime;
        stored.questIdList = firstStages;
        text = "期間限定\nラボワークあり";
    } else {
        // With A and B stored, first stages A and B stay silent, while A and C bring the balloon
        // and leave A, B and C stored. A group without a first stage counts as known.
        const bool allKnown = std::ranges::all_of(firstStages, [&](const std::string& id) {
            return std::ranges::find(stored.questIdList, id) != stored.questIdList.end();
        });
        if (allKnown)
            return;
        // The end is taken over anew, as added quests may run longer than those seen before.
        stored.endTime = limitedTimeQuestData->EndTime;
        for (const std::string& id : firstStages)
            if (std::ranges::find(stored.questIdList, id) == stored.questIdList.end())
                stored.questIdList.push_back(id);
        text = "新しい期間限定\nラボワーク追加";
    }
    // Stored along with the showing, so opening the screen again within the period stays silent
    // until a new first stage appears.
    LocalData().SetString(LocalSaveKey::LimitedTimeQuestData, stored.Serialize());
    screen->ShowLimitedTimeQuestBalloon(Localize(text));
}

void QuestHandler::UpdateYamiShopStain()
{
    if (const Ref<QuestListLayer> screen = questListLayer.Lock())
        screen->SetYamiShopButtunActive(yamiShopHandler->IsStainActive(::store_enum::LABO_WORK));
}

void QuestHandler::CheckTutorial(::quest_enum::QuestCategory category)
{
    // Runs on opening as well as on a tab change, so the request for the tutorial is repeated each
    // time missions are shown.
    if (category == ::quest_enum::MISSION)
        LayerHandler().OpenTutorial(::tutorial_enum::OpenMissionQuest, {});
}

// May run twice for one screen: when it closes, and again from ShowHeaderAndTicker if the header
// came too late. Dropping both references makes a repeat pass over what has already been closed.
void QuestHandler::OnClose()
{
    if (const Ref<GlobalHeader> contents = header.Lock())
        contents->Close(CloseMode::Force);
    header = nullptr;
    const Ref<GlobalTelopBar> ticker = telopBar.Lock();
    // The bar is closed only when ShowBeforeTelop returns false; otherwise it stays up.
    if (ticker && !ticker->ShowBeforeTelop())
        LayerHandler().CloseContentsTelopBar(CloseMode::Force);
    telopBar = nullptr;
}

Task<> QuestHandler::Unload()
{
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::QuestList});
}

} // namespace Verant::Pomlet
