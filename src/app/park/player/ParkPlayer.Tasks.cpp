/*
 * Queues what a user does as tasks and defines how each task plays out on the player. Each Add
 * method wraps its arguments in a task holding a reference to the player and hands it to AddTask,
 * which passes it to the task processor; RunInternal later calls back into the player. Text, move,
 * lift and writing steps end as soon as that call returns. Leave, shower, poop and feed steps hold
 * the queue until a callback reports the end or the player is disposed.
 */
#include "app/park/player/ParkPlayer.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/park/player/ParkPlayerTasks.h"
#include "app/park/player/ParkPomlet.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Error.h"

#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet::Park {

void ParkPlayer::AddTask(Ref<ParkTaskBase> task)
{
    // A refused task is dropped silently, and its callbacks are never called by it. The null test
    // also covers a trick for which no task could be made.
    if (disposed || !taskAcceptable || !task)
        return;
    taskProcessor->AddTask(std::move(task));
}

void ParkPlayer::AddLeaveTask(Callback<> onFinish)
{
    AddTask(Make<ParkPlayerLeaveTask>(Ref<ParkPlayer>(this), std::move(onFinish)));
}

void ParkPlayer::AddTextMessageTask(std::string text, bool playSe)
{
    AddTask(Make<ParkPlayerTextMessageTask>(Ref<ParkPlayer>(this), std::move(text), playSe));
}

void ParkPlayer::AddMoveTask(CreatureType creatureType, CellPosition cellPosition, Direction direction,
                             Callback<> onComplete)
{
    AddTask(
        Make<ParkPlayerMoveTask>(Ref<ParkPlayer>(this), creatureType, cellPosition, direction, std::move(onComplete)));
}

void ParkPlayer::AddLiftTask(CreatureType creatureType)
{
    AddTask(Make<ParkPlayerLiftTask>(Ref<ParkPlayer>(this), creatureType));
}

void ParkPlayer::AddWritingTask(bool active)
{
    AddTask(Make<ParkPlayerWritingTask>(Ref<ParkPlayer>(this), active));
}

void ParkPlayer::AddShowerTask(Callback<> onFinish)
{
    AddTask(Make<ParkPlayerShowerTask>(Ref<ParkPlayer>(this), std::move(onFinish)));
}

void ParkPlayer::AddPoopTask(int vereraAmount, bool trouble, Callback<> onPomletAnimationFinished,
                             Callback<void(Ref<Verera>)> onExcreteDd, Callback<> onVereraAnimationFinished)
{
    AddTask(Make<ParkPlayerPoopTask>(Ref<ParkPlayer>(this), vereraAmount, trouble, std::move(onPomletAnimationFinished),
                                     std::move(onExcreteDd), std::move(onVereraAnimationFinished)));
}

void ParkPlayer::AddFeedTask(Ref<const ::item::FeedEffectData> effectData, Callback<> onFinish)
{
    AddTask(Make<ParkPlayerFeedTask>(Ref<ParkPlayer>(this), std::move(effectData), std::move(onFinish)));
}

void ParkPlayer::AddZodOvodiActionTask(Ref<ParkTaskBase> task)
{
    AddTask(std::move(task));
}

std::string ParkPlayer::GetTaskQueueStateString() const
{
    return Format("isSelf:{0}, Mycode:{1}\n", self ? "True" : "False", myCode) +
           taskProcessor->GetTaskQueueStateString();
}

Task<> ParkPlayerLeaveTask::RunInternal(CancellationToken)
{
    // Closed before the jump starts, so nothing can queue up behind the leave while the figures
    // are still jumping out.
    Player->StopAcceptingTasks();
    // The jump holds the player only weakly, and a room that goes first disposes of the player itself: the leave then
    // ends with the room, and what was to follow it is not done.
    const auto jumpedOut = std::make_shared<bool>(false);
    ParkPlayer* const player = Player.Get();
    Player->JumpOut({Player, [player, jumpedOut] {
                         *jumpedOut = true;
                         // The flag goes up before this call because Dispose completes the task
                         // awaited below, which may resume at once and read the flag.
                         player->Dispose();
                     }});
    // With no creature operator, JumpOut runs the callback immediately, so the player is already
    // disposed here and the wait ends at once.
    co_await Player->WhenDisposed();
    if (!*jumpedOut)
        throw OperationCancelled();
}

Task<> ParkPlayerTextMessageTask::RunInternal(CancellationToken)
{
    Player->ShowMessageBalloon(text, playSe);
    co_return;
}

Task<> ParkPlayerMoveTask::RunInternal(CancellationToken)
{
    // The step does not wait for `onComplete`, so the next task may start while the figure is
    // still on its way.
    Player->MoveCreature(creatureType, cellPosition, direction, onComplete);
    co_return;
}

Task<> ParkPlayerLiftTask::RunInternal(CancellationToken)
{
    Player->LiftCreature(creatureType);
    co_return;
}

Task<> ParkPlayerWritingTask::RunInternal(CancellationToken)
{
    Player->SetWritingBalloonActive(active);
    co_return;
}

Task<> ParkPlayerShowerTask::RunInternal(CancellationToken)
{
    TaskCompletionSource<> washed;
    Player->PlayShowerEffect({Player, [onFinish = onFinish, washed] {
                                  // Called before the result is set, so the caller's follow-up has
                                  // run before the queue can move on.
                                  onFinish();
                                  washed.SetResult();
                              }});
    // A player disposed meanwhile, as by a room that goes, ends the step: its creature's shower never ends.
    co_await WhenAny(washed.GetTask(), Player->WhenDisposed());
}

Task<> ParkPlayerPoopTask::RunInternal(CancellationToken)
{
    ::pomlet::ToiletInfo toilet;
    toilet.set_excreted_dd(vereraAmount);
    toilet.set_toilet_trouble(trouble);
    TaskCompletionSource<> done;
    // The step waits for the creature's animation alone; `onVereraAnimationFinished` is handed on
    // and does not hold the queue.
    Player->PlayExcreteVerera(toilet, true,
                              {Player,
                               [onFinish = onPomletAnimationFinished, done] {
                                   onFinish();
                                   done.SetResult();
                               }},
                              onExcreteDd, onVereraAnimationFinished);
    // A player disposed meanwhile, as by a room that goes, ends the step: its creature's animation never ends.
    co_await WhenAny(done.GetTask(), Player->WhenDisposed());
}

Task<> ParkPlayerFeedTask::RunInternal(CancellationToken)
{
    // Shared with the callback, because the loop below can end first and the callback may still
    // write to it afterwards.
    auto eaten = std::make_shared<bool>(false);
    Player->PlayFeedAction(effectData, {Player, [onFinish = onFinish, eaten](bool) {
                                            *eaten = true;
                                            onFinish();
                                            return Task<>();
                                        }});
    // Polls once a frame until the callback has run or the player is disposed.
    while (!*eaten && !Player->IsDisposed()) {
        co_await NextFrame();
        const Ref<ParkPomlet> pomlet = Player->Pomlet();
        // An operable agent, or a missing creature or agent, also ends the step, so the queue does
        // not hang if the callback never comes. The creature is fetched anew each frame because it
        // can be replaced or destroyed meanwhile.
        if (!pomlet || !pomlet->Agent() || pomlet->Agent()->Operable())
            break;
    }
}

} // namespace Verant::Pomlet::Park
