/*
 * Lists the globals in the order their constructors finished and ends the run by freeing them from
 * the back. ResetGlobals settles before each free and once more at the end, since a destructor may
 * start flows or make globals.
 */
#include "engine/core/Global.h"

#include "engine/async/Task.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Workers.h"

#include <vector>

namespace Engine {

namespace {

struct Entry {
    Detail::GlobalHooks hooks;
    bool isShutDown = false;
};

bool isResetting = false;

std::vector<Entry>& Entries()
{
    static auto& entries = *new std::vector<Entry>;
    return entries;
}

/// Lets go of everything that may still use a global. Doing so can start flows and make globals, hence the loop.
void Settle()
{
    for (bool changed = true; changed;) {
        changed = false;
        for (auto index = Entries().size(); index-- > 0;) {
            // Marked before the hook runs, so each shutdown is called once even if the hook adds
            // entries.
            if (!std::exchange(Entries()[index].isShutDown, true)) {
                Guarded([index] { Entries()[index].hooks.shutdown(); });
                changed = true;
            }
        }
        changed |= Detail::FreeAllFlows();
        Object::TearDownDestroyed();
    }
}

} // namespace

void Detail::RegisterGlobal(GlobalHooks hooks)
{
    Entries().push_back({hooks});
}

void ResetGlobals()
{
    const auto resetting = RaiseFlag(isResetting);
    for (Settle(); !Entries().empty(); Settle()) {
        const Entry newest = Entries().back();
        // Removed before it is freed, so that a global registered by its destructor is not popped
        // instead.
        Entries().pop_back();
        newest.hooks.free();
    }
    Workers::Stop();
}

bool IsResetting()
{
    return isResetting;
}

} // namespace Engine
