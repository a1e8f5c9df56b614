#pragma once

#include "app/creatures/IAction.h"

namespace Verant::Pomlet {

/// The operation that an agent runs for a caller, who hears its end once: the finish, or the cancel of the operation
/// or of a fresh start that cuts it short.
class OperatedAction {
public:
    /// Starts the action for its caller, who hears whichever of its ends comes first.
    void Start(const Ref<IAction>& started, Callback<> onFinish, Callback<> onCancel);
    /// The caller's cancel, once, when the running action is the operation and it has not ended; nothing otherwise.
    Callback<> Cut(const Ref<IAction>& running);
    /// Forgets the operation: its caller hears nothing more of it.
    void Clear();

private:
    struct Call : Object {
        Callback<> onCancel;
        bool over = false;
    };

    Ref<IAction> action;
    Ref<Call> call;
};

} // namespace Verant::Pomlet
