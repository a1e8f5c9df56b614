/*
 * Pairs a running action with the caller waiting on it, so that finish, cancel and cut share one
 * flag and the first of them silences the rest.
 */
#include "app/creatures/OperatedAction.h"

#include <utility>

namespace Verant::Pomlet {

void OperatedAction::Start(const Ref<IAction>& started, Callback<> onFinish, Callback<> onCancel)
{
    const Ref<Call> caller = Make<Call>();
    caller->onCancel = onCancel;
    // Stored before the action starts, so an end or a `Cut` that comes during `Start` already
    // finds the operation.
    action = started;
    call = caller;
    // The caller hears one end: the one that comes first.
    const auto firstEnd = [&caller](Callback<> end) -> Callback<> {
        if (!end)
            return {};
        return {caller, [caller, end = std::move(end)] {
                    if (std::exchange(caller->over, true))
                        return;
                    // The flag is already set here, so an `end` that leads back into `Cut` gets
                    // nothing.
                    caller->onCancel = {};
                    end();
                }};
    };
    started->Start(firstEnd(std::move(onFinish)), firstEnd(std::move(onCancel)));
}

Callback<> OperatedAction::Cut(const Ref<IAction>& running)
{
    // The flag is exchanged last: a call for some other action leaves this operation's end still
    // to be heard.
    if (!running || running != action || !call || std::exchange(call->over, true))
        return {};
    return std::move(call->onCancel);
}

void OperatedAction::Clear()
{
    action = nullptr;
    call = nullptr;
}

} // namespace Verant::Pomlet
