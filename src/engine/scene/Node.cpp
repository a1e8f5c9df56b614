/*
 * Holds the tree of nodes: who is whose child, which components a node has, whether it is active,
 * and how it is torn down. A parent owns its children through a list of handles, while a child has
 * a plain pointer back and remembers its slot in that list. A child that leaves puts a null gap in
 * the list, which is closed later, so loops over children have to skip nulls. Structural changes
 * stamp version numbers up the tree, and activity is worked out for a whole subtree before the
 * components hear of it.
 */
#include "engine/scene/Node.h"

#include "engine/core/Error.h"
#include "engine/core/Global.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr std::size_t RenderLayerCount = 32;

std::uint64_t hierarchyVersion = 1;
std::uint64_t childMoveCount = 0;

} // namespace

int RenderLayer(std::string_view name)
{
    static std::vector<std::string> names{"Default"};
    const auto index = static_cast<std::size_t>(std::ranges::find(names, name) - names.begin());
    // A name not found gives the list's size, so this is reached when a new name meets 32 known
    // ones. Otherwise a new name takes the next index: the first after "Default" gets 1.
    if (index == RenderLayerCount)
        throw Error("There is no room for the render layer \"{0}\".", name);
    if (index == names.size())
        names.emplace_back(name);
    return static_cast<int>(index);
}

Ref<Node> Node::Create(std::string name, const Ref<Node>& parent)
{
    const auto node = Make<Node>();
    node->name = std::move(name);
    // Without a parent the node goes under the active scene's root, yet its layer is 0, not the
    // root's.
    node->layer = parent ? parent->layer : 0;
    node->isPrototype = parent && parent->isPrototype;
    node->SetParent(parent);
    return node;
}

Ref<Node> Node::CreateDetached(std::string name)
{
    const auto node = Make<Node>();
    node->name = std::move(name);
    // Without a parent the node counts as inactive. SetParent clears this flag once the tree goes
    // under a node that is no prototype.
    node->isPrototype = true;
    return node;
}

Node::~Node()
{
    // A child that someone else still holds outlives this node, and its plain parent pointer would
    // dangle.
    for (const auto& child : children) {
        if (child.Get())
            child->parent = nullptr;
    }
}

std::string Node::Path() const
{
    return ParentPointer() ? parent->Path() + '/' + name : name;
}

void Node::SetActive(bool active)
{
    if (std::exchange(activeSelf, active) == active)
        return;
    // Hooks run by RefreshActivity may drop the last other handle to this node.
    const Ref self(this);
    TouchHierarchy();
    MarkChanged();
    RefreshActivity();
}

void Node::SetLayer(int newLayer)
{
    if (std::exchange(layer, newLayer) != newLayer) {
        TouchHierarchy();
        MarkChanged();
    }
}

void Node::SetLayerRecursively(int newLayer)
{
    Visit([newLayer](Node& node) { node.SetLayer(newLayer); });
}

void Node::SetParent(const Ref<Node>& newParent, Keep keep)
{
    // A destroyed parent still counts: what is put under it goes with it.
    const Ref<Node> target = newParent.Get() ? newParent : Scenes::Active().root;
    if (IsDestroyed() || target == parent)
        return;
    // Tested before anything is changed, so a refused move leaves the tree as it was. A node
    // counts as within itself, which also rules out self-parenting.
    if (target->IsWithin(*this))
        throw Error("\"{0}\" cannot become a child of \"{1}\", which is part of it.", name, target->name);

    // LeaveParent clears the old list's handle, which may be the last one.
    const Ref self(this);
    const Ref<Node> oldParent = parent;
    // Must be measured while the old parent is still in place.
    const Matrix oldWorld = keep == Keep::World ? WorldMatrix() : Matrix(1);
    const Rotation oldRotation = keep == Keep::World ? WorldRotation() : localRotation;
    LeaveParent();
    parent = target.Get();
    slot = static_cast<std::uint32_t>(parent->children.size());
    parent->children.push_back(self);
    TouchHierarchy();
    InvalidateWorld();
    // Marked itself before, it would not mark its new parent.
    MarkChangedUpwards();
    // Done after the new parent is set, since the local values are worked out against it.
    if (keep == Keep::World)
        SetWorldMatrix(oldWorld, oldRotation);
    if (isPrototype && !target->isPrototype)
        Visit([](Node& node) { node.isPrototype = false; });
    if (target->IsDestroyed())
        Destroy();

    // Hooks come last, when links, slots and transforms are settled.
    NotifyParentChanged();
    RefreshActivity();
    if (oldParent)
        oldParent->NotifyChildrenChanged();
    target->NotifyChildrenChanged();
}

Ref<Node> Node::Child(int index) const
{
    CloseGaps();
    return index >= 0 && index < ChildCount() ? children[static_cast<std::size_t>(index)] : nullptr;
}

void Node::DestroyChildren()
{
    // Walks a snapshot, as destroying a child may change the list.
    for (const auto& child : std::vector(children)) {
        if (child.Get())
            child->Destroy();
    }
}

bool Node::IsWithin(const Node& ancestor) const
{
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

int Node::SiblingIndex() const
{
    if (!parent)
        return 0;
    parent->CloseGaps();
    return static_cast<int>(parent->SlotOf(*this));
}

void Node::SetSiblingIndex(int index)
{
    if (!parent)
        return;
    parent->CloseGaps();
    const auto from = parent->children.begin() + SiblingIndex();
    const auto to = parent->children.begin() + std::clamp(index, 0, parent->ChildCount() - 1);
    if (from == to)
        return;
    // Moving A to index 2 in A B C D gives B C A D; moving D to index 1 gives A D B C. The
    // siblings between shift by one.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    const auto first = static_cast<std::size_t>(std::min(from, to) - parent->children.begin());
    const auto last = static_cast<std::size_t>(std::max(from, to) - parent->children.begin());
    // Counts each child whose index changed: moving index 0 to 2 adds 3, and slots 0 to 2 are
    // renumbered.
    childMoveCount += last - first + 1;
    parent->Renumber(first, last + 1);
    TouchHierarchy();
    parent->MarkChanged();
    parent->NotifyChildrenChanged();
}

Ref<Node> Node::Find(std::string_view path) const
{
    const auto slash = path.find('/');
    for (const auto& child : children) {
        if (!child || child->name != path.substr(0, slash))
            continue;
        // If the rest of the path is not below this child, the search goes on: with two children
        // named "Row", "Row/Icon" is found even when just the second has an "Icon".
        if (Ref<Node> found = slash == path.npos ? child : child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

Ref<Node> Node::FindDescendant(std::string_view wanted, Search search) const
{
    for (const auto& child : children) {
        if (!child.Get() || !child->IsSearched(search))
            continue;
        if (Ref<Node> found = child->name == wanted ? child : child->FindDescendant(wanted, search))
            return found;
    }
    return nullptr;
}

void Node::Visit(FunctionRef<void(Node&)> visit, Search search)
{
    if (!IsSearched(search))
        return;
    visit(*this);
    // This walks the live list, so the visitor must not add or remove children of a node being
    // visited.
    for (const auto& child : children) {
        if (child.Get())
            child->Visit(visit, search);
    }
}

std::uint64_t Node::HierarchyVersion()
{
    return hierarchyVersion;
}

std::uint64_t Node::ChildMoveCount()
{
    return childMoveCount;
}

void Node::TouchHierarchy()
{
    ++hierarchyVersion;
    // Stamps this node and its ancestors, so a node's stamp moves when something in its subtree
    // changes.
    for (Node* node = this; node; node = node->parent)
        node->hierarchyVersionBelow = hierarchyVersion;
}

void Node::MarkChangedUpwards()
{
    subtreeVersion = versionClock;
    // Stops at the first ancestor that already has the current clock value, on the rule that those
    // above it have it too.
    for (Node* above = parent; above && above->subtreeVersion != versionClock; above = above->parent)
        above->subtreeVersion = versionClock;
}

void Node::Attach(const Ref<Component>& component)
{
    component->node = this;
    components.push_back(component);
    TouchHierarchy();
    MarkChanged();
    component->OnAttached();
    // Tested after the hook, so that it covers a node destroyed earlier as well as one that
    // OnAttached destroyed.
    if (IsDestroyed())
        component->Destroy();
    component->RefreshActivity();
}

Node::Match Node::FindComponent(Caster cast) const
{
    for (const auto& component : components) {
        // A destroyed node still shows its components, so that they can reach each other while they are torn down.
        if (void* target = component || IsDestroyed() ? cast(component.Get()) : nullptr)
            return {target, component.Get()};
    }
    return {};
}

Node::Match Node::FindComponentBelow(Caster cast, Search search) const
{
    Match match = FindComponent(cast);
    for (auto child = children.begin(); !match.target && child != children.end(); ++child) {
        if (child->Get() && (*child)->IsSearched(search))
            match = (*child)->FindComponentBelow(cast, search);
    }
    return match;
}

Node::Match Node::FindComponentAbove(Caster cast) const
{
    const Match match = FindComponent(cast);
    return match.target || !parent ? match : parent->FindComponentAbove(cast);
}

void Node::CollectComponents(Caster cast, Search search, FunctionRef<void(Match)> collect) const
{
    for (const auto& component : components) {
        // Unlike FindComponent, this passes over destroyed components even on a destroyed node.
        if (void* target = component ? cast(component.Get()) : nullptr)
            collect({target, component.Get()});
    }
    for (const auto& child : children) {
        if (child.Get() && child->IsSearched(search))
            child->CollectComponents(cast, search, collect);
    }
}

void Node::OnMarkedDestroyed()
{
    // Cleared before the components are told, so that they already find the node inactive.
    activeInHierarchy = false;
    TouchHierarchy();
    MarkChanged();
    for (const auto& component : std::vector(components))
        component->Destroy();
    DestroyChildren();
}

void Node::OnDestroy()
{
    for (const auto& component : std::vector(components))
        component->DestroyImmediately();
    // The children stay in the list while they go, so that each still sees its parent, and leave it together.
    childrenLeaving = true;
    for (const auto& child : std::vector(children)) {
        if (child.Get())
            child->DestroyImmediately();
    }
    childrenLeaving = false;
    // While childrenLeaving is set, LeaveParent leaves the slots alone, so they are cleared here.
    // A child that still has this node as its parent, such as one added meanwhile, stays.
    for (Ref<Node>& child : children) {
        if (child.Get() && child->parent != this) {
            child = nullptr;
            ++gapCount;
        }
    }
    CloseGaps();

    // LeaveParent resets the pointer, and the handle keeps the old parent alive for the
    // notification.
    const Ref<Node> oldParent = parent;
    LeaveParent();
    if (oldParent)
        oldParent->NotifyChildrenChanged();
}

void Node::LeaveParent()
{
    if (parent)
        parent->MarkChanged();
    if (parent && !parent->childrenLeaving) {
        if (const std::size_t index = parent->SlotOf(*this); index < parent->children.size()) {
            // The others keep their slots until the gap is closed: when B leaves A B C, C stays at
            // slot 2 and CompactChildren later moves it to 1, adding one to childMoveCount.
            parent->children[index] = nullptr;
            ++parent->gapCount;
        }
    }
    Node* const oldParent = std::exchange(parent, nullptr);
    (oldParent ? *oldParent : *this).TouchHierarchy();
}

std::size_t Node::SlotOf(const Node& child) const
{
    // The remembered slot is checked before use; if it does not match, the list is searched. The
    // list's size means the child is not in it.
    if (child.slot < children.size() && children[child.slot].Get() == &child)
        return child.slot;
    return static_cast<std::size_t>(std::ranges::find(children, &child, &Ref<Node>::Get) - children.begin());
}

void Node::CompactChildren() const
{
    std::size_t kept = 0;
    for (std::size_t index = 0; index < children.size(); ++index) {
        if (!children[index].Get())
            continue;
        if (index != kept) {
            children[kept] = std::move(children[index]);
            ++childMoveCount;
        }
        children[kept]->slot = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    children.resize(kept);
    gapCount = 0;
}

void Node::Renumber(std::size_t from, std::size_t to) const
{
    for (std::size_t index = from; index < to; ++index)
        children[index]->slot = static_cast<std::uint32_t>(index);
}

namespace {

/// Lists of components kept for `Node::RefreshActivity`, which a row of a list that comes into sight fills with a
/// hundred or more: a list grown anew each time spent more on growing than on the hooks. A hook that changes another
/// node's activity takes a list of its own.
struct ActivityLists {
    std::vector<std::vector<Ref<Component>>> spare;
};
constexpr std::size_t MaxSpareActivityLists = 8;

} // namespace

void Node::RefreshActivity()
{
    ActivityLists* lists = IsResetting() ? nullptr : &Global<ActivityLists>();
    std::vector<Ref<Component>> changed;
    if (lists && !lists->spare.empty()) {
        // Taken out of the pool while in use, so a nested call from a hook cannot get the same
        // list.
        changed = std::move(lists->spare.back());
        lists->spare.pop_back();
    }
    // All flags are right before the first hook runs, since hooks look at other nodes and change them.
    PropagateActivity(changed);
    for (const auto& component : changed)
        component->RefreshActivity();
    // Lets go of the components but keeps the vector's capacity for the next use.
    changed.clear();
    // The hooks may have ended the run, or kept lists of their own.
    if (ActivityLists* kept = IsResetting() ? nullptr : FindGlobal<ActivityLists>();
        kept && kept->spare.size() < MaxSpareActivityLists)
        kept->spare.push_back(std::move(changed));
}

void Node::PropagateActivity(std::vector<Ref<Component>>& changed)
{
    const bool active = activeSelf && !IsDestroyed() && parent && parent->activeInHierarchy;
    // If this node's flag stays the same, nothing below it can change either: switching a child on
    // under an inactive parent ends here. Otherwise its components are listed ahead of its
    // children's.
    if (std::exchange(activeInHierarchy, active) == active)
        return;
    changed.insert(changed.end(), components.begin(), components.end());
    for (const auto& child : children) {
        if (child.Get())
            child->PropagateActivity(changed);
    }
}

void Node::NotifyChildrenChanged()
{
    // Goes by index with a handle of its own, because a hook may attach components and so
    // reallocate the list.
    for (std::size_t index = 0; index < components.size(); ++index) {
        if (const Ref<Component> component = components[index]; component && component->isCreated)
            Guarded([&] { component->OnChildrenChanged(); });
    }
}

void Node::NotifyParentChanged()
{
    // Gathered before any hook runs, since a hook may change the tree being visited; each is
    // tested again below, as an earlier hook may have destroyed it.
    std::vector<Ref<Component>> created;
    Visit([&](Node& node) {
        std::ranges::copy_if(node.components, std::back_inserter(created),
                             [](const Ref<Component>& component) { return component->isCreated; });
    });
    for (const auto& component : created) {
        if (component)
            Guarded([&] { component->OnParentChanged(); });
    }
}

} // namespace Engine
