#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;

/// Which values a node keeps when it gets another parent.
enum class Keep { Local, World };
/// Whether a search looks at inactive nodes.
enum class Search { ActiveOnly, IncludeInactive };

using Rotation = glm::dquat;

/// A rotation from angles in degrees, applied in the order z, x, y. Half turns are exact.
Rotation RotationFromEuler(Vec3 degrees);
/// The angles of a rotation, each in [0, 360).
Vec3 EulerOf(const Rotation& rotation);
/// The index (0 to 31) of the render layer with this name, which is added if it is new. "Default" is 0.
int RenderLayer(std::string_view name);

/// A place in a scene: a name, a transform, ordered children and the components that give it behaviour.
/// Its parent owns it, and it lives until it is destroyed. Searches never find what is destroyed.
class Node final : public Object {
public:
    /// A new, active node under `parent`, or at the root of the active scene.
    static Ref<Node> Create(std::string name = {}, const Ref<Node>& parent = nullptr);
    /// A node outside every scene. Nothing in it runs until it is given a parent; its maker must destroy it.
    static Ref<Node> CreateDetached(std::string name = {});
    ~Node() override;

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    /// The names from the root down, joined by "/".
    std::string Path() const;

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return layer; }
    void SetLayer(int newLayer);
    void SetLayerRecursively(int newLayer);

    // Hierarchy

    /// Empty for a root of a scene.
    Ref<Node> Parent() const { return ParentPointer(); }
    /// `Parent` without the counting, for walks that run every frame.
    Node* ParentPointer() const { return parent && !parent->isSceneRoot ? parent : nullptr; }
    /// Makes it the last child of `newParent`, or a root of the active scene when that is empty.
    void SetParent(const Ref<Node>& newParent, Keep keep = Keep::Local);
    /// The live list, in which a destroyed child stays until the end of the frame. Copy it to change it on the way.
    const std::vector<Ref<Node>>& Children() const
    {
        CloseGaps();
        return children;
    }
    int ChildCount() const
    {
        CloseGaps();
        return static_cast<int>(children.size());
    }
    /// Empty when the index is out of range.
    Ref<Node> Child(int index) const;
    void DestroyChildren();
    /// Whether it is `ancestor` or lies below it.
    bool IsWithin(const Node& ancestor) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    /// The child with this name, or the node at a path such as "bone/b_face"; active or not.
    Ref<Node> Find(std::string_view path) const;
    /// The first node with this name anywhere below, depth first.
    Ref<Node> FindDescendant(std::string_view wanted, Search search = Search::IncludeInactive) const;
    /// Visits this node and all below it, parents first. The visitor must not change the hierarchy.
    void Visit(FunctionRef<void(Node&)> visit, Search search = Search::IncludeInactive);
    /// Changes whenever any node is added, removed, moved, shown or hidden, or a component comes or goes.
    static std::uint64_t HierarchyVersion();
    /// The hierarchy's version when that last happened to this node or below it: a node added, removed, moved among
    /// its siblings, shown or hidden, or a component that came, went or was switched.
    std::uint64_t HierarchyVersionBelow() const { return hierarchyVersionBelow; }
    /// How many times a child has moved up or down its parent's list, for finding what shifts long lists.
    static std::uint64_t ChildMoveCount();

    /// A count that grows whenever something changes at this node or below it that may change how they are drawn:
    /// a transform, an activity, the children or their order, a component that comes, goes or is switched, or what a
    /// component says it shows. While it stays as it was, so do they, and a recording of them may be taken again.
    std::uint64_t SubtreeVersion() const
    {
        // What changes from now on counts anew, so that a version once read is never given to a later change.
        if (subtreeVersion == versionClock)
            ++versionClock;
        return subtreeVersion;
    }
    /// Notes a change at this node for it and every node above it. The engine's components call it for what they
    /// show; nothing else needs to.
    void MarkChanged()
    {
        // A node marked since the clock last moved has all above it marked too.
        if (subtreeVersion != versionClock)
            MarkChangedUpwards();
    }

    // Transform

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 position) { SetPreciseLocalPosition(position); }
    const Vec3Precise& PreciseLocalPosition() const { return localPosition; }
    void SetPreciseLocalPosition(const Vec3Precise& position);
    const Rotation& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Rotation& rotation);
    Vec3 LocalEuler() const { return EulerOf(localRotation); }
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(RotationFromEuler(degrees)); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }

    Vec3 WorldPosition() const { return PreciseWorldPosition(); }
    void SetWorldPosition(Vec3 position) { SetPreciseWorldPosition(position); }
    Vec3Precise PreciseWorldPosition() const { return WorldMatrix()[3]; }
    void SetPreciseWorldPosition(const Vec3Precise& position);
    Rotation WorldRotation() const;
    void SetWorldRotation(const Rotation& rotation);
    Vec3 WorldEuler() const { return EulerOf(WorldRotation()); }
    void SetWorldEuler(Vec3 degrees) { SetWorldRotation(RotationFromEuler(degrees)); }
    /// The scale along each of its own axes, with its sign.
    Vec3 WorldScale() const;

    const Matrix& WorldMatrix() const
    {
        if (isWorldStale)
            ComposeWorld();
        return world;
    }
    /// Changes whenever the world matrix may have, so that what depends on it can be cached.
    std::uint32_t TransformVersion() const
    {
        WorldMatrix();
        return transformVersion;
    }
    Vec3 LocalToWorld(Vec3 point) const;
    Vec3 WorldToLocal(Vec3 point) const;

    // Components. `T` may also be an interface that a component implements.

    template<typename T, typename... Arguments>
    Ref<T> Add(Arguments&&... arguments)
    {
        const Ref<T> component = Make<T>(std::forward<Arguments>(arguments)...);
        Attach(component);
        return component;
    }
    void Attach(const Ref<Component>& component);
    const std::vector<Ref<Component>>& Components() const { return components; }

    template<typename T>
    Ref<T> Get() const
    {
        return Typed<T>(FindComponent(&Cast<T>));
    }
    template<typename T>
    Ref<T> GetOrAdd()
    {
        const Ref<T> found = Get<T>();
        return found ? found : Add<T>();
    }
    /// The first one on this node or below, depth first.
    template<typename T>
    Ref<T> GetInChildren(Search search = Search::ActiveOnly) const
    {
        return Typed<T>(FindComponentBelow(&Cast<T>, search));
    }
    /// The nearest one on this node or above, active or not.
    template<typename T>
    Ref<T> GetInParents() const
    {
        return Typed<T>(FindComponentAbove(&Cast<T>));
    }
    /// All on this node and below, depth first.
    template<typename T>
    std::vector<Ref<T>> GetAllInChildren(Search search = Search::ActiveOnly) const
    {
        std::vector<Ref<T>> all;
        CollectComponents(&Cast<T>, search, [&](Match match) { all.push_back(Typed<T>(match)); });
        return all;
    }

private:
    friend class Component;
    friend class Scene;
    friend class NodeCloner;
    using Caster = void* (*)(Component*);
    struct Match {
        void* target = nullptr;
        const Object* holder = nullptr;
    };

    template<typename T>
    static void* Cast(Component* component)
    {
        return dynamic_cast<T*>(component);
    }
    template<typename T>
    static Ref<T> Typed(Match match)
    {
        return Ref<T>(static_cast<T*>(match.target), match.holder);
    }

    void OnMarkedDestroyed() override;
    void OnDestroy() override;

    Match FindComponent(Caster cast) const;
    Match FindComponentBelow(Caster cast, Search search) const;
    Match FindComponentAbove(Caster cast) const;
    void CollectComponents(Caster cast, Search search, FunctionRef<void(Match)> collect) const;
    bool IsSearched(Search search) const { return !IsDestroyed() && (activeSelf || search == Search::IncludeInactive); }

    void LeaveParent();
    /// Where the child is in the list, which may have gaps.
    std::size_t SlotOf(const Node& child) const;
    void CloseGaps() const
    {
        if (gapCount > 0)
            CompactChildren();
    }
    void CompactChildren() const;
    void Renumber(std::size_t from, std::size_t to) const;
    void RefreshActivity();
    void PropagateActivity(std::vector<Ref<Component>>& changed);
    void SetWorldMatrix(const Matrix& matrix, const Rotation& rotation);
    void NotifyChildrenChanged();
    void NotifyParentChanged();
    void InvalidateWorld();
    void ComposeWorld() const;
    /// Counts a change of the hierarchy at this node.
    void TouchHierarchy();
    void MarkChangedUpwards();

    /// The version that the next change is given.
    static inline std::uint64_t versionClock = 1;

    // What moving a node touches lies together, and then what composing its world matrix reads: thousands of nodes
    // moved in a frame wait on memory more than on arithmetic.
    Node* parent = nullptr;
    mutable std::uint32_t transformVersion = 0;
    int layer = 0;
    /// A child that leaves empties its slot, and the gaps are closed all at once when the list is next looked at, so
    /// that siblings torn down one by one do not shift the rest each time. Walks inside the node skip the gaps.
    mutable std::vector<Ref<Node>> children;
    mutable std::uint32_t gapCount = 0;
    /// Its index in the parent's list, kept up to date wherever the list is rearranged.
    mutable std::uint32_t slot = 0;
    Vec3Precise localPosition{0};
    std::uint64_t subtreeVersion = 0;
    std::uint64_t hierarchyVersionBelow = 0;
    mutable bool isWorldStale = true;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool isSceneRoot = false;
    bool isPrototype = false;
    /// While the node tears down its children, they stay in the list and it is emptied once at the end.
    bool childrenLeaving = false;
    Rotation localRotation{1, 0, 0, 0};
    Vec3Precise localScale{1};
    mutable Matrix world{1};
    std::vector<Ref<Component>> components;
    std::string name;
};

/// A deep copy under `parent`, or at the root of the active scene. The fields that components
/// describe are copied, and those that point inside the original point inside the copy.
Ref<Node> Instantiate(const Ref<Node>& original, const Ref<Node>& parent = nullptr);

} // namespace Engine
