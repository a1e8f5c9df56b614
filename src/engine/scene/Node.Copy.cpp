/*
 * Copies a node with everything below it in two passes. The first builds the new nodes and bare
 * components and maps each original to its copy; the second copies the described fields through
 * that map. A handle to something inside the copied tree thus ends up at its copy, while a handle
 * to anything outside keeps its target. Instantiate puts the finished tree under its parent last.
 */
#include "engine/scene/Node.h"
#include "engine/scene/Fields.h"

#include <unordered_map>

namespace Engine {

/// Makes one deep copy: first the nodes and components, then, when every copy is known, their fields.
class NodeCloner final : public CopyMap {
public:
    Ref<Node> Clone(const Node& original)
    {
        const auto root = Make<Node>();
        try {
            CloneInto(*root, original);
            for (const auto& [copy, source] : components)
                Fields::Of(*copy).CopyFrom(Fields::Of(*source), *this);
        } catch (...) {
            root->Visit([](Node& node) { node.isPrototype = true; });
            root->Destroy();
            throw;
        }
        return root;
    }

    Object* CopyOf(const Object* original) const override
    {
        // Null makes a handle field keep the original's target, so an outside object ends up
        // shared, not lost.
        const auto found = copies.find(original);
        return found == copies.end() ? nullptr : found->second;
    }

private:
    void CloneInto(Node& copy, const Node& original)
    {
        copy.name = original.name;
        copy.localPosition = original.localPosition;
        copy.localRotation = original.localRotation;
        copy.localScale = original.localScale;
        copy.layer = original.layer;
        copy.activeSelf = original.activeSelf;
        copies.emplace(&original, &copy);

        for (const auto& component : original.components) {
            if (component)
                CloneComponent(copy, *component);
        }
        for (const auto& child : original.children) {
            if (!child)
                continue;
            Node& childCopy = *copy.children.emplace_back(Make<Node>());
            childCopy.parent = &copy;
            // Skipped children leave no gap here: with the second of three gone, the third gets
            // slot 1.
            childCopy.slot = static_cast<std::uint32_t>(copy.children.size() - 1);
            CloneInto(childCopy, *child);
        }
    }

    void CloneComponent(Node& node, Component& original)
    {
        const ComponentType* type = ComponentType::Find(original);
        if (!type) {
            throw Error("\"{0}\" cannot be copied: {1} lacks REGISTER_COMPONENT.", original.GetNode().Path(),
                        typeid(original).name());
        }
        // The component bypasses Attach, so OnAttached does not run here; its fields wait until
        // the whole tree is mapped.
        Component& copy = *node.components.emplace_back(type->create());
        copy.node = &node;
        copy.enabled = original.enabled;
        copies.emplace(&original, &copy);
        components.emplace_back(&copy, &original);
    }

    std::unordered_map<const Object*, Object*> copies;
    std::vector<std::pair<Component*, Component*>> components;
};

Ref<Node> Instantiate(const Ref<Node>& original, const Ref<Node>& parent)
{
    if (original->IsDestroyed())
        throw Error("\"{0}\" cannot be copied: it is destroyed.", original->Name());
    const Ref<Node> copy = NodeCloner().Clone(*original);
    // Hooks set off by the move see components whose fields are already filled.
    copy->SetParent(parent);
    return copy;
}

} // namespace Engine
