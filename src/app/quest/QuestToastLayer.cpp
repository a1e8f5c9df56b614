/*
 * Queues toasts for quest progress and animates their gauge once they are open. Both AddQuestToast
 * overloads reduce their quest to a QuestMove, which travels inside a queued callback; when that
 * callback runs, OpenQuestToast adds the layer, then calls Setup and SetProgress on it. A quest
 * without a master, or a task id missing from the list, queues nothing.
 */
#include "app/quest/QuestToastLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/quest/QuestData.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "master/beginner_quest_master.pb.h"
#include "master/quest_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(QuestToastLayer);

void QuestToastLayer::Describe(Fields& fields)
{
    ToastLayer::Describe(fields);
    FIELDS(gaugeFrame, gaugeImage, gaugeText, maxAnimator, defaultIcon, beginnerIcon);
}

float QuestToastLayer::WidthFor(int count, int total) const
{
    const float width = gaugeFrame->Width();
    if (total <= 0)
        return width;
    // On a frame 200 wide, 3 of 4 gives 150; the clamp holds a count of -1 at 0 and 5 of 4 at 200.
    return std::clamp(width * static_cast<float>(count) / static_cast<float>(total), 0.0f, width);
}

void QuestToastLayer::SetProgress(int before, int after, int total, int /*level*/, int /*medalType*/, bool isBeginner)
{
    gaugeText->SetText(Format("{0}/{1}", std::max(0, before), total));
    gaugeImage->SetWidth(WidthFor(before, total));
    maxAnimator->SetActive(false);
    // Without an increase the gauge simply rests at its starting count and maxAnimator stays
    // hidden.
    if (before < after) {
        // The number changes once the bar has grown, so the two arrive together; delay and growth
        // take 0.8 seconds of the toast's three.
        Tweens::ResizeWidth(gaugeImage->GetNode(), WidthFor(after, total), FillSeconds)
            .Delayed(FillDelaySeconds)
            .OnComplete(this, [this, after, total] {
                gaugeText->SetText(Format("{0}/{1}", after, total));
                if (after == total)
                    maxAnimator->SetActive(true);
            });
    }
    defaultIcon->SetActive(!isBeginner);
    beginnerIcon->SetActive(isBeginner);
}

namespace {

/// How long a quest's toast stays.
constexpr float QuestToastSeconds = 3;

/// What a quest's toast shows: its title and the count before and after the move.
struct QuestMove {
    std::string title;
    int before = 0;
    int after = 0;
    int total = 0;
    int level = 0;
    int medal = 0;
    bool isBeginner = false;
};

Task<Ref<ToastLayer>> OpenQuestToast(Weak<ILayerHandler> handler, QuestMove move)
{
    // The queue may reach this toast after the handler has gone; there is then no layer to open.
    const Ref<ILayerHandler> layers = handler.Lock();
    if (!layers)
        co_return nullptr;
    const auto toast =
        co_await layers->AddLayerOverlappingAsync<QuestToastLayer>(LayerType::Front, SubLayerType::QuestToastLayer);
    toast->Setup(move.title, QuestToastSeconds, ToastTag::None);
    toast->SetProgress(move.before, move.after, move.total, move.level, move.medal, move.isBeginner);
    co_return toast;
}

void QueueQuestToast(ILayerHandler& layers, QuestMove move)
{
    // Weakly: the layer handler keeps the queued toast.
    const Weak<ILayerHandler> handler(&layers);
    // The callback owns its copy of the move, so it needs nothing from the quest after
    // AddQuestToast has returned.
    layers.AddFeatureToast({&layers, [handler, move = std::move(move)] { return OpenQuestToast(handler, move); }});
}

} // namespace

void AddQuestToast(ILayerHandler& layers, const QuestData& quest)
{
    if (!quest.master)
        return;
    const auto& master = *quest.master;
    const int after = quest.progress.progress();
    // A progress of 5 with a diff of 2 fills the gauge from 3 to 5.
    QueueQuestToast(layers, {.title = master.title(),
                             .before = after - quest.progress.diff(),
                             .after = after,
                             .total = master.task_count(),
                             .level = master.level(),
                             .medal = static_cast<int>(master.medal_type())});
}

void AddQuestToast(ILayerHandler& layers, const BeginnerQuestData& quest, const std::string& taskId)
{
    if (!quest.master)
        return;
    const auto& tasks = quest.master->task_list();
    const auto task = std::ranges::find(tasks, taskId, &::master::TaskInfo::task_id);
    if (task == tasks.end())
        return;
    // A task that counts to 3 is shown moving from 2 to 3 of 3. Level and medal keep their default
    // of 0.
    QueueQuestToast(layers, {.title = task->title(),
                             .before = task->count() - 1,
                             .after = task->count(),
                             .total = task->count(),
                             .isBeginner = true});
}

} // namespace Verant::Pomlet
