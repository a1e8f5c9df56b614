#include "app/park/zodovodi/ZodOvodiActionTask.h"

#include "app/park/zodovodi/ZodOvodiAction.h"

namespace Verant::Pomlet::Park {

namespace {

/// Activates the trick and disposes it when it is over, however it ends.
Task<> ActivateAndDispose(Ref<ZodOvodiAction> action, CancellationToken token)
{
    try {
        co_await action->Activate(token);
    } catch (...) {
        action->Dispose();
        throw;
    }
    action->Dispose();
}

/// Disposes what a preparation makes once it is ready, for a task that will never run it.
Task<> DisposeWhenPrepared(Task<Ref<ZodOvodiAction>> creation)
{
    if (const Ref<ZodOvodiAction> action = co_await creation)
        action->Dispose();
}

} // namespace

ZodOvodiActionTask::ZodOvodiActionTask(Task<Ref<ZodOvodiAction>> creation, Callback<> onFinish)
    : ParkTaskBase(std::move(onFinish)), zodOvodiActionTask(std::move(creation))
{}

ZodOvodiActionTask::~ZodOvodiActionTask()
{
    if (!started)
        DisposeWhenPrepared(std::move(zodOvodiActionTask)).Forget();
}

Task<> ZodOvodiActionTask::RunInternal(CancellationToken token)
{
    started = true;
    const Ref<ZodOvodiAction> action = co_await zodOvodiActionTask;
    if (!action)
        co_return;
    if (action->BlockNextAction())
        co_await ActivateAndDispose(action, token);
    else
        ActivateAndDispose(action, token).Forget();
}

} // namespace Verant::Pomlet::Park
