#pragma once

#include "engine/scene/Node.h"

#include <concepts>

namespace Engine {

class Fields;

/// A behaviour on a node. Its hooks run in this order: attached; once the node is active, created and enabled; started,
/// before its first update; update and late update each frame; disabled; destroyed. An exception from a hook is
/// reported and stops nothing else. `Destroy` removes only the component; `GetNode().Destroy()` removes the node.
class Component : public Object {
public:
    /// Its node, which stays valid memory for as long as the component does.
    Node& GetNode() const { return *node; }
    const std::string& Name() const { return node->Name(); }
    /// Shows or hides its node.
    void SetActive(bool active) { node->SetActive(active); }
    bool IsActiveSelf() const { return node->IsActiveSelf(); }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool enable);
    /// Whether it is between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return isRunning; }

    /// Another component of the same node.
    template<typename T>
    Ref<T> Get() const
    {
        return node->Get<T>();
    }

    /// Names the fields that templates fill, copies take over and clips animate. See Fields.h.
    virtual void Describe(Fields&) {}
    /// A clip has written to described fields.
    virtual void OnFieldsChanged() {}
    /// The template that it is part of has been read and all its fields are filled. Called on the original only, active
    /// or not: the place to work out once what all copies share. An exception makes the template malformed.
    virtual void OnBuilt() {}

protected:
    /// Notes that what it shows has changed, for what keeps a recording of its node and those above it.
    void MarkChanged() const
    {
        if (node.Get())
            node->MarkChanged();
    }

    /// It has been put on a node and its fields are not filled yet: the place to add the components it needs.
    /// A copy gets those from its original, and no call.
    virtual void OnAttached() {}
    /// Its node is active for the first time. The fields of everything that was made with it are filled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Its node, or one above it, has another parent. Only for components that have been created.
    virtual void OnParentChanged() {}
    /// Its node has gained, lost or reordered children. Only for components that have been created.
    virtual void OnChildrenChanged() {}

private:
    friend class Node;
    friend class NodeCloner;
    friend class ComponentScheduler;

    // A component that does not override one of these is dropped from that list the first time it is called.
    virtual void Update() { wantsUpdate = false; }
    virtual void LateUpdate() { wantsLateUpdate = false; }

    void OnMarkedDestroyed() final { RefreshActivity(); }
    void Dismantle() final;
    void RefreshActivity();

    Ref<Node> node;
    bool enabled = true;
    bool isCreated = false;
    bool isRunning = false;
    bool isStarted = false;
    bool wantsUpdate = true;
    bool wantsLateUpdate = true;
    bool isInUpdateList = false;
    bool isInLateUpdateList = false;
};

/// Copies the component's node and returns the copy's component.
template<std::derived_from<Component> T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<Node>& parent = nullptr)
{
    return Instantiate(Ref<Node>(original->GetNode()), parent)->template Get<T>();
}

} // namespace Engine
