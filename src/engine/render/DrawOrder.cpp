#include "engine/render/DrawOrder.h"

#include "engine/scene/Scenes.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Engine {

namespace {

/// How many members ahead the sorting asks for a component's memory.
constexpr std::size_t PrefetchDistance = 12;

template<typename T>
T* AsRunning(const Ref<Component>& component)
{
    return component && component->IsActiveAndEnabled() ? dynamic_cast<T*>(component.Get()) : nullptr;
}

/// Asks for the memory that reading a member's keys touches: the start of its component, where they are, and the
/// transform of its node, which may be composed on the way.
void Prefetch(const Sortable* sortable, const Node* transform)
{
    constexpr std::size_t Line = 64;
    constexpr std::size_t ComponentReach = sizeof(Sortable) + Line;
    const auto* const component = reinterpret_cast<const char*>(sortable);
    for (std::size_t offset = 0; offset < ComponentReach; offset += Line)
        __builtin_prefetch(component + offset);
    const auto* const node = reinterpret_cast<const char*>(transform);
    for (std::size_t offset = 0; offset < sizeof(Node); offset += Line)
        __builtin_prefetch(node + offset);
}

/// What the sort compares of a place, in its order: the layer, the order within it, then the far before the near.
auto KeyOf(const DrawOrder::Place& place)
{
    return std::tuple(place.layer, place.order, -place.depth);
}

} // namespace

DrawOrder::Place DrawOrder::PlaceOf(const Sortable& sortable)
{
    const double depth = sortable.Depth();
    return {sortable.GetSortingLayer(), sortable.SortingOrder(), std::isnan(depth) ? 0 : depth};
}

DrawOrder::Place DrawOrder::OuterPlaceOf(const Renderer& renderer)
{
    const Sortable* outer = &renderer;
    for (const Node* node = &renderer.GetNode(); node; node = node->ParentPointer())
        for (const Ref<Component>& component : node->Components())
            if (const auto* group = AsRunning<SortingGroup>(component))
                outer = group;
    return PlaceOf(*outer);
}

bool DrawOrder::PaintsBefore(const Place& back, const Place& front)
{
    return KeyOf(back) < KeyOf(front);
}

std::span<const DrawOrder::Item> DrawOrder::Sort()
{
    if (knownVersion != Node::HierarchyVersion())
        Collect();
    items.clear();
    Append(0);
    return items;
}

/// A member that is a group names it by its index, so that what is kept of a walk counts its groups from its first.
DrawOrder::Member DrawOrder::Shifted(Member member, std::ptrdiff_t groupShift)
{
    if (!member.renderer)
        member.group = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(member.group) + groupShift);
    return member;
}

void DrawOrder::Collect()
{
    groupCount = 0;
    const std::size_t top = OpenGroup();
    Parts known = std::exchange(parts, {});
    Scenes::ForEachRoot([&](Node& root) { CollectKept(root, top, KeptLevels, known); });
    knownVersion = Node::HierarchyVersion();
}

void DrawOrder::CollectKept(Node& node, std::size_t group, int levels, Parts& known)
{
    const std::uint64_t version = node.HierarchyVersionBelow();
    if (const auto same = known.find(&node);
        same != known.end() && same->second.node.Get() == &node && same->second.version == version) {
        TakeAgain(same->second, group);
        parts.insert(known.extract(same));
        return;
    }

    const std::size_t firstMember = groups[group].size();
    const std::size_t firstGroup = groupCount;
    if (const std::optional<std::size_t> inner = CollectOwn(node, group)) {
        for (const Ref<Node>& child : node.Children()) {
            if (levels > 1)
                CollectKept(*child, *inner, levels - 1, known);
            else
                Collect(*child, *inner);
        }
    }

    Part& part = parts[&node];
    part = {node, version, {}, {}};
    const auto groupShift = -static_cast<std::ptrdiff_t>(firstGroup);
    for (const Member& member : std::span(groups[group]).subspan(firstMember))
        part.members.push_back(Shifted(member, groupShift));
    for (std::size_t index = firstGroup; index < groupCount; ++index) {
        std::vector<Member>& kept = part.groups.emplace_back();
        for (const Member& member : groups[index])
            kept.push_back(Shifted(member, groupShift));
    }
}

void DrawOrder::TakeAgain(const Part& part, std::size_t group)
{
    const auto firstGroup = static_cast<std::ptrdiff_t>(groupCount);
    for (const std::vector<Member>& kept : part.groups) {
        std::vector<Member>& inner = groups[OpenGroup()];
        for (const Member& member : kept)
            inner.push_back(Shifted(member, firstGroup));
    }
    // Each member has its place among those of its level in the hierarchy's order, which others may have shifted.
    for (const Member& member : part.members) {
        Member& added = groups[group].emplace_back(Shifted(member, firstGroup));
        added.hierarchyIndex = groups[group].size() - 1;
    }
}

void DrawOrder::Collect(const Node& node, std::size_t group)
{
    if (const std::optional<std::size_t> inner = CollectOwn(node, group)) {
        for (const Ref<Node>& child : node.Children())
            Collect(*child, *inner);
    }
}

std::optional<std::size_t> DrawOrder::CollectOwn(const Node& node, std::size_t group)
{
    if (!node.IsActiveSelf() || node.IsDestroyed())
        return std::nullopt;

    for (const Ref<Component>& component : node.Components()) {
        if (auto* const sortingGroup = AsRunning<SortingGroup>(component)) {
            const std::size_t inner = OpenGroup();
            groups[group].push_back({sortingGroup, nullptr, &node, inner, groups[group].size()});
            group = inner;
        }
    }
    for (const Ref<Component>& component : node.Components()) {
        if (auto* const renderer = AsRunning<Renderer>(component))
            groups[group].push_back({renderer, renderer, &node, 0, groups[group].size()});
    }
    return group;
}

std::size_t DrawOrder::OpenGroup()
{
    if (groupCount == groups.size())
        groups.emplace_back();
    groups[groupCount].clear();
    return groupCount++;
}

void DrawOrder::Append(std::size_t group)
{
    std::vector<Member>& members = groups[group];
    for (std::size_t index = 0; index < members.size(); ++index) {
        // The components and their nodes lie apart in memory, and waiting for each in turn was most of the sorting's
        // time.
        if (index + PrefetchDistance < members.size())
            Prefetch(members[index + PrefetchDistance].component, members[index + PrefetchDistance].node);
        Member& member = members[index];
        member.place = PlaceOf(*member.component);
    }

    // The members stay as the last frame left them, which is mostly still right.
    const auto key = [](const Member& member) { return std::tuple(KeyOf(member.place), member.hierarchyIndex); };
    if (!std::ranges::is_sorted(members, {}, key))
        std::ranges::sort(members, {}, key);

    for (const Member& member : members) {
        // A component that is destroyed stays in the hierarchy until the end of the frame.
        if (member.renderer && member.renderer->IsDestroyed())
            continue;
        if (member.renderer)
            items.push_back({member.renderer, member.place.depth});
        else
            Append(member.group);
    }
}

} // namespace Engine
