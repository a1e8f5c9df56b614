#include "engine/ui/input/HitTest.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/input/PointerEvent.h"

namespace Engine {

namespace {

bool TakesTouches(const Ref<Component>& component)
{
    if (!component->IsActiveAndEnabled())
        return false;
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
    return !(group && group->IsEnabled() && !group->BlocksRaycasts()) && !(canvas && !canvas->IsEnabled()) &&
           !(rectangle && rectangle->Clips() && !rectangle->ContainsScreenPoint(screen));
}

Node* FindHit(Node& node, Vec2 screen)
{
    const auto rectangle = node.IsActiveInHierarchy() ? node.Get<RectTransform>() : nullptr;
    if (!rectangle || !LetsIn(node, screen))
        return nullptr;
    for (auto child = node.Children().rbegin(); child != node.Children().rend(); ++child) {
        if (const auto nested = (*child)->Get<Canvas>(); nested && nested->OverridesSorting())
            continue;
        if (Node* hit = FindHit(**child, screen))
            return hit;
    }
    const bool isHit = std::ranges::any_of(node.Components(), TakesTouches) && rectangle->ContainsScreenPoint(screen);
    return isHit ? &node : nullptr;
}

bool IsTouchable(const Canvas& canvas, Vec2 screen)
{
    const Ref<Camera> camera = canvas.GetCamera();
    const bool isOnScreen = canvas.IsOverlay() || (camera && camera->IsActiveAndEnabled() && canvas.IsSeenBy(*camera));
    if (!isOnScreen || !canvas.SortsItself())
        return false;
    for (const Node* above = canvas.GetNode().ParentPointer(); above; above = above->ParentPointer()) {
        if (!LetsIn(*above, screen))
            return false;
    }
    return true;
}

/// The indices that lead from the list of all scenes' roots down to the node.
std::vector<int> PlaceInHierarchy(const Node& node)
{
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
        if (hit && (!front || PaintingKey(*canvas) > PaintingKey(*front))) {
            front = canvas;
            frontHit = hit;
        }
    }
    return frontHit;
}

} // namespace Engine
