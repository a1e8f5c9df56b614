#pragma once

#include "app/Prelude.h"

#include <cstdint>

namespace Verant::Pomlet {

/// Why an action runs. An agent takes the player's operations unless its running action is `Fixed` or `Care`.
enum class ActionReason : std::uint8_t {
    /// Arriving, leaving and other scripted steps.
    Fixed = 0,
    /// What an agent plans by itself.
    SoloRandom = 1,
    DuoRandom = 2,
    /// What the player or a scene asked for: a move after a tap, a toy, a walk to food.
    Operate = 3,
    /// Eating, the shower and droppings.
    Care = 4,
};

/// One queued step of an island creature's behaviour: a few animations, or a move over the cells. Its agent starts
/// it once, and it finishes by itself, is cancelled, or is disposed and then stays silent.
class IAction : public Object {
public:
    virtual ActionReason Reason() const = 0;
    /// `onFinish` runs once when it ends by itself; `onCancel` is kept for `Cancel`. Either may be empty.
    virtual void Start(Callback<> onFinish, Callback<> onCancel) = 0;
    /// Ends it at once and calls back, also when it had finished already.
    virtual void Cancel(Callback<> onFinish) = 0;
    /// Ends it without calling back.
    virtual void Dispose() = 0;
};

/// Whether an agent may be operated while an action of this reason runs.
constexpr bool IsOperableReason(ActionReason reason)
{
    return reason != ActionReason::Fixed && reason != ActionReason::Care;
}

} // namespace Verant::Pomlet
