#include "app/quest/QuestNoticeService.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/quests/BeginnerQuestMasterRepository.h"
#include "app/master/quests/QuestMasterRepository.h"
#include "app/network/INetworkHandler.h"
#include "app/quest/QuestData.h"
#include "app/quest/QuestToastLayer.h"
#include "engine/async/Wait.h"

#include "master/beginner_quest_master.pb.h"
#include "master/quest_master.pb.h"
#include "quest/quest.client.h"

namespace Verant::Pomlet {

void QuestNoticeService::FollowReply()
{
    if (following)
        return;
    following = true;
    FollowReplyAsync().Forget();
}

Task<> QuestNoticeService::FollowReplyAsync()
{
    // The headers come before the reply reaches the flow that awaits it. That flow shows its own toast once it goes on,
    // and a toast asked for under the connecting indicator is dropped: the check waits until the flow has gone on and
    // no call of it holds the indicator, and then raises none, so that the quests' toasts follow the flow's own.
    co_await NextFrame(Lifetime());
    co_await WaitUntil({this, [this] { return !LayerHandler().AlreadyLoading() && followUpHolds == 0; }}, Lifetime());
    // A reply that comes while the checks are under way asks again.
    following = false;
    co_await CheckProgressAsync(false, UseConnecting::No);
    co_await CheckBeginnerQuestProgressAsync(UseConnecting::No);
}

Hold QuestNoticeService::HoldFollowUp()
{
    ++followUpHolds;
    return Hold({this, [this] { --followUpHolds; }});
}

void QuestNoticeService::CheckProgress(bool force)
{
    CheckProgressAsync(force, UseConnecting::Yes).Forget();
}

Task<> QuestNoticeService::CheckProgressAsync(bool force, UseConnecting useConnecting)
{
    if (!dirty && !force)
        co_return;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::quest::QuestClient(invoker).Progress({}); }, useConnecting,
        NetworkErrorNotifyRule::OpenTiming);
    if (result.Error)
        co_return;
    UpdateProgress(result.Result.Get());
}

void QuestNoticeService::UpdateProgress(const ::quest::QuestProgressList* list)
{
    dirty = false;
    if (list == nullptr || list->progress().empty())
        return;
    std::vector<Ref<QuestData>> records;
    for (const auto& entry : list->progress()) {
        // The server decides what moved; quests that this client's masters do not know are passed over.
        if (const auto row = Master().Quest().GetOrDefault(entry.quest_id()))
            records.push_back(Make<QuestData>(row, entry, Master().Item()));
    }
    SortForNotice(records);
    LayerHandler().AddNewsToasts({this, [this, records] {
                                      for (const Ref<QuestData>& record : records)
                                          AddQuestToast(LayerHandler(), *record);
                                  }});
}

void QuestNoticeService::CheckBeginnerQuestProgress()
{
    CheckBeginnerQuestProgressAsync(UseConnecting::Yes).Forget();
}

Task<> QuestNoticeService::CheckBeginnerQuestProgressAsync(UseConnecting useConnecting)
{
    if (!beginnerQuestDirty)
        co_return;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::quest::BeginnerQuestClient(invoker).GetClearedBeginnerQuestList({}); },
        useConnecting, NetworkErrorNotifyRule::OpenTiming);
    // A failure or an empty list leaves the flag, so that the next check asks again.
    if (result.Error || result.Result->cleared_list().empty())
        co_return;
    const auto& first = result.Result->cleared_list(0);
    AnnounceBeginner(first.quest_id(), first.task_id());
    beginnerQuestDirty = false;
}

void QuestNoticeService::QuestProgressToast(const ProgressQuestData& data)
{
    AnnounceBeginner(data.quest_id, data.task_id);
}

void QuestNoticeService::AnnounceBeginner(const std::string& questId, const std::string& taskId)
{
    const auto record = Make<BeginnerQuestData>(Master().BeginnerQuest().GetOrDefault(questId), Master().Item());
    LayerHandler().AddNewsToasts({this, [this, record, taskId] { AddQuestToast(LayerHandler(), *record, taskId); }});
}

} // namespace Verant::Pomlet
