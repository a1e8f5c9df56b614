#pragma once

#include "engine/render/Renderer.h"

#include <optional>
#include <span>
#include <unordered_map>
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

    /// Where a sortable stands in the painting order, as the sort compares it before the hierarchy.
    struct Place {
        SortingLayer layer;
        int order = 0;
        /// The world z, smaller nearer.
        double depth = 0;
    };

    /// From back to front. The items are good until the scenes next change.
    std::span<const Item> Sort();

    static Place PlaceOf(const Sortable& sortable);
    /// The place by which a renderer is sorted against what lies outside its sorting groups: its outermost running
    /// group's, or its own.
    static Place OuterPlaceOf(const Renderer& renderer);
    /// Whether what stands at `back` is painted before what stands at `front` whatever their hierarchy: false for two
    /// at the same place, which the hierarchy orders.
    static bool PaintsBefore(const Place& back, const Place& front);

private:
    /// A renderer, or a sorting group whose own members are `groups[group]`.
    struct Member {
        Sortable* component = nullptr;
        Renderer* renderer = nullptr;
        /// The component's, kept so that its memory can be asked for ahead without waiting for the component's.
        const Node* node = nullptr;
        std::size_t group = 0;
        std::size_t hierarchyIndex = 0;
        Place place{};
    };

    /// What the walk found at a node and below it, in the hierarchy's order, kept while nothing below it changes:
    /// its members of the level it is on and the groups it opened, whose members' `group` count from the first of
    /// these.
    struct Part {
        Weak<Node> node;
        std::uint64_t version = 0;
        std::vector<Member> members;
        std::vector<std::vector<Member>> groups;
    };
    using Parts = std::unordered_map<const Node*, Part>;
    /// How many levels from the roots down keep what was found below them: the roots, the holders of the scenes'
    /// parts and those parts, such as a creature whose face changes.
    static constexpr int KeptLevels = 3;

    static Member Shifted(Member member, std::ptrdiff_t groupShift);
    void Collect();
    /// Walks below a node, or takes what the last walk found there while nothing below it has changed; and so for its
    /// children, down to `levels` levels.
    void CollectKept(Node& node, std::size_t group, int levels, Parts& known);
    void TakeAgain(const Part& part, std::size_t group);
    void Collect(const Node& node, std::size_t group);
    /// Takes in a node's own renderers and groups, and gives the group that its children go to; none for a node that
    /// is not drawn.
    std::optional<std::size_t> CollectOwn(const Node& node, std::size_t group);
    std::size_t OpenGroup();
    void Append(std::size_t group);

    std::optional<std::uint64_t> knownVersion;
    /// The first is the top level. Those from `groupCount` on are kept for their storage.
    std::vector<std::vector<Member>> groups;
    std::size_t groupCount = 0;
    Parts parts;
    std::vector<Item> items;
};

} // namespace Engine
