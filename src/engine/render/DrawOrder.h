#pragma once

#include "engine/render/Renderer.h"

#include <span>
#include <vector>

namespace Engine {

/// The enabled renderers of all scenes in painting order. The scenes are walked again only after they have changed,
/// and then only their active part, and only below the roots where something changed.
class DrawOrder {
public:
    struct Item {
        Renderer* renderer;
        double depth;
    };

    /// From back to front. The items are good until the scenes next change.
    std::span<const Item> Sort();

private:
    /// A renderer, or a sorting group whose own members are `groups[group]`.
    struct Member {
        Sortable* component = nullptr;
        Renderer* renderer = nullptr;
        /// The component's, kept so that its memory can be asked for ahead without waiting for the component's.
        const Node* node = nullptr;
        std::size_t group = 0;
        std::size_t hierarchyIndex = 0;
        SortingLayer layer{};
        int order = 0;
        double depth = 0;
    };

    /// What the walk found below one root, in the hierarchy's order, kept while nothing below it changes: its
    /// members of the top level and the groups it opened, whose members' `group` count from the first of these.
    struct RootPart {
        Weak<Node> root;
        std::uint64_t version = 0;
        std::vector<Member> members;
        std::vector<std::vector<Member>> groups;
    };

    void Collect();
    void Collect(const Node& node, std::size_t group);
    /// Walks below a root, or takes what the last walk found there while it still holds.
    void CollectRoot(Node& root, std::vector<RootPart>& known);
    std::size_t OpenGroup();
    void Append(std::size_t group);

    std::optional<std::uint64_t> knownVersion;
    /// The first is the top level. Those from `groupCount` on are kept for their storage.
    std::vector<std::vector<Member>> groups;
    std::size_t groupCount = 0;
    std::vector<RootPart> rootParts;
    std::vector<Item> items;
};

} // namespace Engine
