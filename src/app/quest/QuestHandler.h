#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/IQuestNoticeService.h"
#include "app/quest/BeginnerQuestList.h"
#include "app/quest/QuestData.h"

#include "enum/quest_enum.pb.h"

#include <optional>
#include <string>
#include <vector>

namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

class YamiShopHandler;

class GlobalHeader;
class GlobalTelopBar;
class ISoundHandler;
class QuestListLayer;
struct UserItemData;

/// The lab work of the home island: the quest screen with its daily, mission and beginner tabs, claims and their
/// reward popups one by one, the tabs' badges kept in step with what waits, the balloon of new limited-time quests,
/// the player's record, reward details, the quizzes and the beginner course's claims. The hub makes one for each visit
/// of the island.
///
///     quests = Make<QuestHandler>(Provider(), Provider().Sound());
///     quests->OpenQuestMenu(false);
class QuestHandler final : public AbstractHandler {
public:
    QuestHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler);
    ~QuestHandler() override;

    /// Opens the quest screen; from the beginner entry on the beginner tab.
    void OpenQuestMenu(bool fromBeginner);
    /// Takes the quest screen away.
    Task<> Unload();

    /// The body of a park message that tells a beginner task's move; a body that does not read gives empty ids.
    static ProgressQuestData questDataConvert(const std::string& json);
    /// Missions by claimability first (cleared, under way, taken), then the master's order.
    static void SortMissions(std::vector<Ref<QuestData>>& missions);

    const std::vector<Ref<QuestData>>& DailyQuests() const { return dailyQuestDataList; }
    const std::vector<Ref<QuestData>>& MissionQuests() const { return missionQuestDataList; }
    const Ref<LimitedTimeQuestData>& LimitedQuests() const { return limitedTimeQuestData; }

private:
    Task<> OpenQuestMenuAsync(bool fromBeginner);
    Task<bool> UpdateQuestData(std::vector<::quest_enum::QuestCategory> categories);
    Task<Ref<const ::quest::QuestProgressList>> RequestList(std::vector<::quest_enum::QuestCategory> categories);
    void OnRequestQuestList(::quest_enum::QuestCategory category);
    Task<> OnRequestQuestListAsync(::quest_enum::QuestCategory category);
    Task<> RemoveClearBadge(::quest_enum::QuestCategory category);
    void UpdateBadges();
    Task<> RemoveNotice(NoticeType type);
    void RequestQuestClear(std::string questId, Callback<> onFinish);
    Task<> RequestQuestClearAsync(std::string questId, Callback<> onFinish);
    void OpenItemGetLayer(std::size_t index, std::vector<UserItemData> items, Callback<> onFinish);
    Task<> OpenItemGetLayerAsync(std::size_t index, std::vector<UserItemData> items, Callback<> onFinish);
    void OnClickReward(const ::common::ItemWithQty& reward);
    Task<> OpenItemDetail(Ref<const ::master::ClientItemMst> item);
    Task<> RemoveNoticesThen(std::vector<NoticeType> keys, Callback<> then);
    Task<> OpenMypage();
    Task<> OpenHelpPopup(std::string url);
    void ShowLimitedTimeQuestBalloonIfNeeded();
    void UpdateYamiShopStain();
    void CheckTutorial(::quest_enum::QuestCategory category);
    Task<> ShowHeaderAndTicker();
    void OnClose();
    void PauseHeaders();
    void ResumeHeaders();
    Task<> SetGlobalTabSounds(bool enabled);
    ::quest_enum::QuestCategory ShownCategory() const;

    // Quizzes and the beginner course.
    Task<> OpenQuestionnaireLayer(Ref<QuestData> quest, Callback<> onFinish);
    Task<> AnswerQuestionnaire(std::string questId, std::string elementCode, Callback<> onFinish);
    void CloseCompletePopup(const std::string& questId, Callback<> onFinish);
    Task<Ref<::quest::GetBeginnerQuestReply>> BeginnerRequestList();
    std::vector<Ref<BeginnerQuestData>> CreatBeginnerQuestData(const ::quest::GetBeginnerQuestReply& reply) const;
    Task<> GetBeginnerQuestAchievement(std::string questId, std::string taskId, Callback<void(bool)> updatePanel);
    BeginnerQuestActions BeginnerActions();

    ISoundHandler& soundHandler;
    Weak<QuestListLayer> questListLayer;
    /// Where the hidden shop's stain lies.
    Ref<YamiShopHandler> yamiShopHandler;
    Weak<GlobalHeader> header;
    Weak<GlobalTelopBar> telopBar;
    std::vector<Ref<QuestData>> dailyQuestDataList;
    std::vector<Ref<QuestData>> missionQuestDataList;
    Ref<LimitedTimeQuestData> limitedTimeQuestData;
    /// Claims under way: the header stays paused until the last of them has finished.
    int headerPauses = 0;
    bool opening = false;
    /// The last list's call was turned back as coming too soon after the one before.
    bool listCancelled = false;
};

} // namespace Verant::Pomlet
