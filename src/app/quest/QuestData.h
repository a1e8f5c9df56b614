#pragma once

#include "app/Prelude.h"

#include "common/common.pb.h"
#include "quest/quest.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace master {
class BeginnerQuestInfo;
class QuestMasterItem;
class TaskInfo;
} // namespace master

namespace Verant::Pomlet {

class ItemMasterRepository;
enum class NoticeType;

/// One quest as the quest screens show it: its master row, the server's progress and what follows from them, worked
/// out once. The handler and the screens share one record, so that a claim seen by one is seen by all.
class QuestData final : public Object {
public:
    QuestData(Ref<const ::master::QuestMasterItem> master, ::quest::QuestProgress progress,
              const ItemMasterRepository& items);

    Ref<const ::master::QuestMasterItem> master;
    ::quest::QuestProgress progress;

    const std::string& QuestId() const { return progress.quest_id(); }
    /// Progress over the target; a target below 1 counts as 1.
    float GaugeValue = 0;
    /// "progress/target" as they stand.
    std::string GaugeText;
    /// The first reward, if there is one.
    std::optional<::common::ItemWithQty> RewardItemWithQty;
    /// The first reward's item type; 0 without a reward or for an item the master does not know.
    int RewardItemType = 0;
    bool IsLimitedTime = false;
    /// A quest of the members' club.
    bool Vox = false;
};

/// The limited-time group of the mission tab, with its banner and the latest end among its quests.
class LimitedTimeQuestData final : public Object {
public:
    LimitedTimeQuestData(std::vector<Ref<QuestData>> quests, std::string bannerUrl);

    std::vector<Ref<QuestData>> QuestDataList;
    std::string BannerUrl;
    std::int64_t EndTime = 0;
};

/// One step of the beginner course, from its master row, which may be missing.
class BeginnerQuestData final : public Object {
public:
    BeginnerQuestData(Ref<const ::master::BeginnerQuestInfo> master, const ItemMasterRepository& items);

    Ref<const ::master::BeginnerQuestInfo> master;
    /// For each task that has a reward of a known item, that reward's item type; empty without a master row.
    std::vector<int> RewardItemType;
    /// The first reward of the step's last task, if it has one.
    std::optional<::common::ItemWithQty> RewardItemWithQty;
};

/// What the quest screen may do with the player's notices, without knowing the user model.
struct NoticeManager {
    Callback<void(std::vector<NoticeType>, Callback<>)> removeKey;
    Callback<bool()> getNoticeKey;
};

/// The limited-time quests the device has announced, and the end of the period they belong to.
struct LimitedTimeQuestLocalData {
    std::int64_t endTime = 0;
    std::vector<std::string> questIdList;

    std::string Serialize() const;
    /// A fresh record for text that is empty or unreadable.
    static LimitedTimeQuestLocalData Deserialize(std::string_view text);
};

/// Category ascending, then the master's order descending; equal records keep their order.
void SortForNotice(std::vector<Ref<QuestData>>& records);

} // namespace Verant::Pomlet
