/*
 * Moves components through their life cycle and runs their frame hooks. RefreshActivity compares
 * what a component should be doing with what it was doing and calls the hooks for the difference;
 * one that begins to run goes to the global ComponentScheduler. A component that stops is silenced
 * at once by its isRunning flag, but leaves the update lists only in the sweep at the end of Run.
 */
#include "engine/scene/Component.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"

namespace Engine {

/// Calls the start and update hooks of the running components, in the order they were enabled.
class ComponentScheduler final : public Object {
public:
    ComponentScheduler()
    {
        FrameLoop::On(Phase::Update).Connect(this, [this] { Run(updates); });
        FrameLoop::On(Phase::LateUpdate).Connect(this, [this] { Run(lateUpdates); });
    }

    void Add(Component& component)
    {
        if (!component.isStarted)
            starting.emplace_back(component);
        for (List* list : {&updates, &lateUpdates}) {
            // The flag stays set until the sweep, so a component switched off and on within a
            // frame keeps its place and is not listed twice.
            if (component.*list->wanted && !std::exchange(component.*list->listed, true))
                list->components.emplace_back(component);
        }
    }

    void Shutdown()
    {
        starting.clear();
        updates.components.clear();
        lateUpdates.components.clear();
    }

private:
    struct List {
        void (Component::*hook)();
        bool Component::* wanted;
        bool Component::* listed;
        std::vector<Ref<Component>> components;
    };

    void StartPending()
    {
        // OnStart may enable further components, which grows this list, so it is walked by index
        // and the newcomers start in the same pass. A component that has stopped meanwhile is
        // dropped unstarted, and Add queues it again when it next runs.
        for (std::size_t index = 0; index < starting.size(); ++index) {
            Component& component = *starting[index];
            if (component.isRunning && !std::exchange(component.isStarted, true))
                Guarded([&] { component.OnStart(); });
        }
        starting.clear();
    }

    void Run(List& list)
    {
        StartPending();
        // The count is fixed beforehand: components that a hook adds wait for the next run of this
        // list.
        for (std::size_t index = 0, count = list.components.size(); index < count; ++index) {
            Component& component = *list.components[index];
            if (component.isRunning && component.isStarted)
                Guarded([&] { (component.*list.hook)(); });
        }
        // The predicate also stores the new listed flag, so that a dropped component can be added
        // again later.
        std::erase_if(list.components, [&](const Ref<Component>& component) {
            return !((*component).*list.listed = component->isRunning && (*component).*list.wanted);
        });
        StartPending();
    }

    std::vector<Ref<Component>> starting;
    List updates{&Component::Update, &Component::wantsUpdate, &Component::isInUpdateList, {}};
    List lateUpdates{&Component::LateUpdate, &Component::wantsLateUpdate, &Component::isInLateUpdateList, {}};
};

void Component::SetEnabled(bool enable)
{
    if (std::exchange(enabled, enable) == enable || !node)
        return;
    node->TouchHierarchy();
    node->MarkChanged();
    RefreshActivity();
}

void Component::RefreshActivity()
{
    // A hook may destroy the component, so this reference keeps it alive until the end.
    const Ref self(this);
    const auto isLive = [this] { return !IsDestroyed() && node && node->IsActiveInHierarchy(); };
    if (isLive() && !std::exchange(isCreated, true))
        Guarded([this] { OnCreate(); });

    // Asked again because OnCreate may have destroyed the component or deactivated its node.
    const bool shouldRun = enabled && isLive();
    // The state is stored before the hook runs, so a nested call from within the hook sees it and
    // does not repeat the hook.
    if (std::exchange(isRunning, shouldRun) == shouldRun)
        return;
    if (shouldRun)
        Global<ComponentScheduler>().Add(*this);
    Guarded([&] { shouldRun ? OnEnable() : OnDisable(); });
}

void Component::Dismantle()
{
    if (!node.Get())
        return;
    // The originals in a template have never run, so they have nothing to undo.
    if (!node->isPrototype)
        Guarded([this] { OnDestroy(); });
    std::erase(node->components, this);
    node->TouchHierarchy();
    node->MarkChanged();
}

} // namespace Engine
