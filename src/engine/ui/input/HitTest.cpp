/*
 * Finds the frontmost node that takes a touch at a point of the screen, in two ways. `HitTest`
 * walks the live tree for one point. `TouchMap` goes over the tree once, copies the rectangles,
 * transforms and painting order into flat lists, and then answers `At` for many points, for the
 * tree as it was when the map was built. Both treat each canvas that sorts itself as a layer of
 * its own and rank these by `PaintingKey`, so a change to the rules of one must be made in the
 * other too.
 */
#include "engine/ui/input/HitTest.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InFront.h"
#include "engine/ui/input/PointerEvent.h"

#include <functional>
#include <utility>

namespace Engine {

namespace {

bool TakesTouches(const Ref<Component>& component)
{
    if (!component->IsActiveAndEnabled())
        return false;
    // For a graphic the raycast flag alone decides, even if it also handles pointer events.
    // Another component on the same node can still make the node take touches.
    if (const auto graphic = component.As<Graphic>())
        return graphic->IsRaycastTarget();
    return component.As<IPointerHandler>() || component.As<IDragHandler>() || component.As<IWheelHandler>() ||
           component.As<IPointerObserver>();
}

/// Whether a touch may reach the node and what is below it.
bool LetsIn(const Node& node, Vec2 screen)
{
    const auto group = node.Get<CanvasGroup>();
    const auto canvas = node.Get<Canvas>();
    const auto rectangle = node.Get<RectTransform>();
    // The two switches work in opposite ways: a disabled group is ignored and lets touches in,
    // while a disabled canvas shuts out all below it.
    return !(group && group->IsEnabled() && !group->BlocksRaycasts()) && !(canvas && !canvas->IsEnabled()) &&
           !(rectangle && rectangle->Clips() && !rectangle->ClipRect().Contains(rectangle->ScreenToLocal(screen)));
}

Node* FindHit(Node& node, Vec2 screen)
{
    const auto rectangle = node.IsActiveInHierarchy() ? node.Get<RectTransform>() : nullptr;
    if (!rectangle || !LetsIn(node, screen))
        return nullptr;
    Node* hit = nullptr;
    InFront::VisitChildren(node, InFront::Order::Touching, [&](Node& child) {
        // A nested canvas with a sorting of its own is skipped, since its rank comes from its key
        // and not from its place among its siblings.
        if (const auto nested = child.Get<Canvas>(); !nested || !nested->OverridesSorting())
            hit = FindHit(child, screen);
        return !hit;
    });
    if (hit)
        return hit;
    // The node's own rectangle is tested only after its children, so a child that sticks out of
    // its parent can still be hit, unless the parent clips.
    const bool isHit = std::ranges::any_of(node.Components(), TakesTouches) && rectangle->ContainsScreenPoint(screen);
    return isHit ? &node : nullptr;
}

bool IsTouchable(const Canvas& canvas, Vec2 screen)
{
    const Ref<Camera> camera = canvas.GetCamera();
    const bool isOnScreen = canvas.IsOverlay() || (camera && camera->IsActiveAndEnabled() && canvas.IsSeenBy(*camera));
    if (!isOnScreen || !canvas.SortsItself())
        return false;
    // `FindHit` starts at the canvas's own node, so what shuts or clips it from above has to be
    // checked here.
    for (const Node* above = canvas.GetNode().ParentPointer(); above; above = above->ParentPointer()) {
        if (!LetsIn(*above, screen))
            return false;
    }
    return true;
}

/// The indices that lead from the list of all scenes' roots down to the node.
std::vector<int> PlaceInHierarchy(const Node& node)
{
    // A node with sibling index 2 under the root at index 1 gives {1, 2}. Vectors compare element
    // by element and a shorter one goes before its extensions, so a parent ranks before all below
    // it and the order is that of the hierarchy.
    if (const Node* parent = node.ParentPointer()) {
        std::vector<int> place = PlaceInHierarchy(*parent);
        place.push_back(node.SiblingIndex());
        return place;
    }
    std::vector<const Node*> roots;
    Scenes::ForEachRoot([&](Node& root) { roots.push_back(&root); });
    return {static_cast<int>(std::ranges::find(roots, &node) - roots.begin())};
}

/// Of two canvases, the one with the greater key is painted later.
auto PaintingKey(const Canvas& canvas)
{
    const Ref<Camera> camera = canvas.GetCamera();
    // The members are compared from left to right, each deciding only where those before it tie.
    // An overlay thus ranks above every canvas that is not one, and the depth is negated so that
    // the smaller depth is painted later.
    return std::tuple(canvas.IsOverlay(), camera ? camera->Order() : 0, canvas.GetSortingLayer(), canvas.SortingOrder(),
                      -canvas.Depth(), PlaceInHierarchy(canvas.GetNode()));
}

} // namespace

Ref<Node> HitTest(Vec2 screen)
{
    const Canvas* front = nullptr;
    Node* frontHit = nullptr;
    for (const Canvas* canvas : Canvas::All()) {
        Node* hit = IsTouchable(*canvas, screen) ? FindHit(canvas->GetNode(), screen) : nullptr;
        // The comparison is strict, so of two canvases that tie the one met first stays in front.
        if (hit && (!front || PaintingKey(*canvas) > PaintingKey(*front))) {
            front = canvas;
            frontHit = hit;
        }
    }
    return frontHit;
}

TouchMap::TouchMap()
{
    std::vector<std::pair<decltype(PaintingKey(std::declval<const Canvas&>())), Layer>> found;
    for (const Canvas* canvas : Canvas::All()) {
        const Ref<Camera> camera = canvas->GetCamera();
        const bool isOnScreen =
            canvas->IsOverlay() || (camera && camera->IsActiveAndEnabled() && canvas->IsSeenBy(*camera));
        if (!isOnScreen || !canvas->SortsItself())
            continue;
        // The switches above the canvas are settled now, but whether a clipping rectangle above it
        // lets a touch in depends on the point. Those are kept as gates for `At` to test.
        Layer layer;
        bool isOpen = true;
        for (Node* above = canvas->GetNode().ParentPointer(); above && isOpen; above = above->ParentPointer()) {
            const auto group = above->Get<CanvasGroup>();
            const auto own = above->Get<Canvas>();
            isOpen = !(group && group->IsEnabled() && !group->BlocksRaycasts()) && !(own && !own->IsEnabled());
            if (const auto rectangle = above->Get<RectTransform>(); rectangle && rectangle->Clips()) {
                const Ref<Canvas> space = rectangle->GetCanvas();
                layer.gates.push_back(MakeSpot(*above, space ? CanvasIndex(*space) : -1));
                layer.gates.back().clips = true;
            }
        }
        if (!isOpen)
            continue;
        // The layer owns the spots from `first` up to but not including `end`, and is dropped if
        // its canvas added none.
        layer.first = static_cast<int>(spots.size());
        Add(canvas->GetNode(), CanvasIndex(*canvas));
        layer.end = static_cast<int>(spots.size());
        if (layer.end > layer.first)
            found.emplace_back(PaintingKey(*canvas), std::move(layer));
    }
    // The canvas painted last takes a touch first; of two that tie, the one met first.
    std::ranges::stable_sort(found, std::greater(), [](const auto& entry) -> const auto& { return entry.first; });
    for (auto& [key, layer] : found)
        layers.push_back(std::move(layer));
}

int TouchMap::CanvasIndex(const Canvas& canvas)
{
    // Canvases are numbered so that `At` can keep one converted point for each.
    const auto known = std::ranges::find(canvases, &canvas);
    if (known != canvases.end())
        return static_cast<int>(known - canvases.begin());
    canvases.push_back(&canvas);
    return static_cast<int>(canvases.size()) - 1;
}

TouchMap::Spot TouchMap::MakeSpot(Node& node, int canvas) const
{
    RectTransform& rectangle = *node.Get<RectTransform>();
    Spot spot{.node = &node, .canvas = canvas, .local = rectangle.LocalRect(), .clipArea = rectangle.ClipRect()};
    // As the rectangle itself turns a point of its canvas's world into one of its own plane.
    const Matrix& matrix = node.WorldMatrix();
    const glm::dmat2 axes(matrix);
    // Axes with a determinant of 0, as with a scale of 0, have no inverse. Such a spot is marked,
    // and `Contains` turns every point away.
    spot.isFlat = glm::determinant(axes) == 0;
    spot.toPlane = spot.isFlat ? axes : glm::inverse(axes);
    spot.origin = glm::dvec2(matrix[3]);
    return spot;
}

/// Leaves out what can take no touch: a rectangle that neither takes touches nor clips only passes on its children,
/// and one with nothing below it that takes touches is dropped.
void TouchMap::Add(Node& node, int canvas)
{
    const auto rectangle = node.IsActiveInHierarchy() ? node.Get<RectTransform>() : nullptr;
    if (!rectangle)
        return;
    const auto group = node.Get<CanvasGroup>();
    const auto own = node.Get<Canvas>();
    if ((group && group->IsEnabled() && !group->BlocksRaycasts()) || (own && !own->IsEnabled()))
        return;
    // From here down, points are converted by this canvas.
    if (own)
        canvas = CanvasIndex(*own);
    const bool clips = rectangle->Clips();
    const bool takesTouches = std::ranges::any_of(node.Components(), TakesTouches);
    // The spot is added before its children but learns its `end` after them. It is reached by
    // index, because the vector may move its elements as it grows.
    const auto index = static_cast<int>(spots.size());
    if (clips || takesTouches) {
        spots.push_back(MakeSpot(node, canvas));
        spots.back().clips = clips;
        spots.back().takesTouches = takesTouches;
    }
    InFront::VisitChildren(node, InFront::Order::Touching, [&](Node& child) {
        if (const auto nested = child.Get<Canvas>(); !nested || !nested->OverridesSorting())
            Add(child, canvas);
        return true;
    });
    if (!clips && !takesTouches)
        return;
    // Nothing was added after the spot, so it would only clip an empty subtree.
    if (!takesTouches && static_cast<int>(spots.size()) == index + 1)
        spots.pop_back();
    else
        spots[static_cast<std::size_t>(index)].end = static_cast<int>(spots.size());
}

bool TouchMap::Contains(const Spot& spot, Vec2 screen, std::vector<std::optional<glm::dvec2>>& worlds, Area area) const
{
    if (spot.isFlat)
        return false;
    glm::dvec2 world(screen);
    // A spot without a canvas takes the point of the screen as it is. Otherwise the point is
    // converted once per canvas and call, and shared by all its spots.
    if (spot.canvas >= 0) {
        std::optional<glm::dvec2>& known = worlds[static_cast<std::size_t>(spot.canvas)];
        if (!known)
            known = glm::dvec2(canvases[static_cast<std::size_t>(spot.canvas)]->ScreenToWorld(screen));
        world = *known;
    }
    // Undoes the node's transform: with a scale of 2 and an origin of (100, 50), the world point
    // (120, 60) becomes (10, 5).
    const Vec2 point(spot.toPlane * (world - spot.origin));
    return (area == Area::Clip ? spot.clipArea : spot.local).Contains(point);
}

Node* TouchMap::Find(int first, int end, Vec2 screen, std::vector<std::optional<glm::dvec2>>& worlds) const
{
    // The spots lie parent first, each with the `end` of its subtree. A parent at 0 with two
    // leaves has the end 3, and the leaves have 2 and 3. Going on at `end` passes over the whole
    // subtree, so a point outside a clipping spot skips all below it in one step.
    for (int index = first; index < end;) {
        const Spot& spot = spots[static_cast<std::size_t>(index)];
        const bool isWithin = Contains(spot, screen, worlds, Area::Touch);
        if (!spot.clips || Contains(spot, screen, worlds, Area::Clip)) {
            // What lies below is asked before the spot itself, as in `FindHit`.
            if (Node* below = Find(index + 1, spot.end, screen, worlds))
                return below;
            if (spot.takesTouches && isWithin)
                return spot.node;
        }
        index = spot.end;
    }
    return nullptr;
}

Ref<Node> TouchMap::At(Vec2 screen) const
{
    // The converted points hold for this one point of the screen, so they start empty on each
    // call.
    std::vector<std::optional<glm::dvec2>> worlds(canvases.size());
    for (const Layer& layer : layers) {
        const bool isOpen = std::ranges::all_of(
            layer.gates, [&](const Spot& gate) { return Contains(gate, screen, worlds, Area::Clip); });
        // The layers are sorted front to back, so the first hit is the answer and the rest need no
        // search.
        if (Node* hit = isOpen ? Find(layer.first, layer.end, screen, worlds) : nullptr)
            return hit;
    }
    return nullptr;
}

} // namespace Engine
