#include "app/core/layer/TapLock.h"

#include "app/Prelude.h"
#include "engine/async/Wait.h"
#include "engine/core/Global.h"

#include <utility>

namespace Verant::Pomlet {

namespace {

/// The timer belongs to no button, so that the lock ends even when the button that took it is destroyed at once.
struct TapLockState {
    void Shutdown() { timerOwner->Destroy(); }

    bool held = false;
    Ref<Object> timerOwner = Make<Object>();
    Subscription timer;
};

TapLockState& State()
{
    return Global<TapLockState>();
}

} // namespace

void TapLock::HoldFor(float seconds)
{
    Hold();
    TapLockState& lock = State();
    lock.timer = After(seconds, lock.timerOwner, [] { Release(); });
}

void TapLock::Hold()
{
    TapLockState& lock = State();
    lock.held = true;
    std::exchange(lock.timer, {}).Dispose();
}

void TapLock::Release()
{
    // The timer runs on; its end releases once more, which is harmless.
    TapLockState& lock = State();
    lock.timer = {};
    lock.held = false;
}

bool TapLock::Held()
{
    return State().held;
}

void TapLock::SetHeld(bool locked)
{
    State().held = locked;
}

} // namespace Verant::Pomlet
