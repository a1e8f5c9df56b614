#pragma once

#include "app/park/player/ParkTaskProcessor.h"

namespace Verant::Pomlet::Park {

class ZodOvodiAction;

/// Plays one trick on a task queue: it awaits the trick's preparation, which began when the message came, so that a
/// queue starts its tricks in the order they came even when a later one is ready first. A trick that holds its
/// caster's queue (`BlockNextAction`) keeps the task until it is over; any other plays on while the queue goes on. A
/// task dropped unrun, by a player who takes no more tasks or a queue that is emptied, disposes what its preparation
/// made, so that no effect is left behind.
class ZodOvodiActionTask final : public ParkTaskBase {
public:
    ZodOvodiActionTask(Task<Ref<ZodOvodiAction>> creation, Callback<> onFinish = {});
    ~ZodOvodiActionTask() override;

    std::string_view TypeName() const override { return "ZodOvodiActionTask"; }

protected:
    Task<> RunInternal(CancellationToken token) override;

private:
    Task<Ref<ZodOvodiAction>> zodOvodiActionTask;
    bool started = false;
};

} // namespace Verant::Pomlet::Park
