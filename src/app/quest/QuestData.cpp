/*
 * Works out, once and in the constructors, what the quest screens draw: gauge, first reward, item
 * type, flags and group end, all from a master row, the server's progress and the item master. The
 * results are plain fields that are not recomputed here when progress changes later. The rest
 * turns the device's limited-time record into JSON and back, and orders records for notices.
 */
#include "app/quest/QuestData.h"

#include "app/master/items/ItemMasterRepository.h"
#include "engine/core/Format.h"

#include "master/beginner_quest_master.pb.h"
#include "master/item_master.pb.h"
#include "master/quest_master.pb.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// Yields 0 for an unknown item, so a caller that must leave such items out asks the repository
// first, as the beginner step does.
int ItemTypeOf(const ItemMasterRepository& items, const std::string& itemId)
{
    const auto row = items.GetOrDefault(itemId);
    return row ? static_cast<int>(row->type()) : 0;
}

} // namespace

QuestData::QuestData(Ref<const ::master::QuestMasterItem> masterRow, ::quest::QuestProgress entry,
                     const ItemMasterRepository& items)
    : master(std::move(masterRow)), progress(std::move(entry))
{
    // Without a row the derived fields keep their defaults, while the progress entry is already
    // stored and QuestId() still answers.
    if (!master)
        return;
    // Progress 3 of 4 gives 0.75. The value is not capped: 5 of 4 gives 1.25.
    GaugeValue = static_cast<float>(progress.progress()) / static_cast<float>(std::max(1, master->task_count()));
    GaugeText = Format("{0}/{1}", progress.progress(), master->task_count());
    if (!master->rewards().empty()) {
        RewardItemWithQty = master->rewards(0);
        RewardItemType = ItemTypeOf(items, RewardItemWithQty->item_id());
    }
    const auto& attributes = master->attr_list();
    IsLimitedTime = std::ranges::find(attributes, ::quest_enum::LIMITED_TIME) != attributes.end();
    Vox = std::ranges::find(attributes, ::quest_enum::VOX) != attributes.end();
}

LimitedTimeQuestData::LimitedTimeQuestData(std::vector<Ref<QuestData>> quests, std::string bannerUrl)
    : QuestDataList(std::move(quests)), BannerUrl(std::move(bannerUrl))
{
    for (const Ref<QuestData>& quest : QuestDataList)
        EndTime = std::max(EndTime, quest->progress.end_time());
}

BeginnerQuestData::BeginnerQuestData(Ref<const ::master::BeginnerQuestInfo> masterRow,
                                     const ItemMasterRepository& items)
    : master(std::move(masterRow))
{
    if (!master)
        return;
    for (const auto& task : master->task_list()) {
        // Cleared for each task, so that what remains after the loop belongs to the last one; a
        // last task without rewards leaves it empty.
        RewardItemWithQty.reset();
        if (task.rewards().empty())
            continue;
        RewardItemWithQty = task.rewards(0);
        if (items.GetOrDefault(task.rewards(0).item_id()))
            RewardItemType.push_back(ItemTypeOf(items, task.rewards(0).item_id()));
    }
}

std::string LimitedTimeQuestLocalData::Serialize() const
{
    return nlohmann::json{{"endTime", endTime}, {"questIdList", questIdList}}.dump();
}

LimitedTimeQuestLocalData LimitedTimeQuestLocalData::Deserialize(std::string_view text)
{
    LimitedTimeQuestLocalData record;
    // With exceptions turned off, broken text gives a discarded value, which is no object and so
    // ends in the fresh record.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
        return record;
    // The two fields are checked apart: one that is absent or of the wrong type keeps its default
    // and the other is still read.
    if (const auto end = json.find("endTime"); end != json.end() && end->is_number_integer())
        record.endTime = end->get<std::int64_t>();
    if (const auto ids = json.find("questIdList"); ids != json.end() && ids->is_array())
        for (const auto& id : *ids)
            if (id.is_string())
                record.questIdList.push_back(id.get<std::string>());
    return record;
}

// Reads the master row of both sides, so the records must have one. Within a category, order 5
// comes before order 2.
void SortForNotice(std::vector<Ref<QuestData>>& records)
{
    std::ranges::stable_sort(records, [](const Ref<QuestData>& left, const Ref<QuestData>& right) {
        if (left->master->category() != right->master->category())
            return left->master->category() < right->master->category();
        return left->master->order() > right->master->order();
    });
}

} // namespace Verant::Pomlet
