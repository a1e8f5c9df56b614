/*
 * Answers a test's questions about the screen: which nodes a target names and shows, what texts
 * can be read, and where a touch would reach a node. A target is split at its slashes and followed
 * step by step from the scene roots. AccessTo then cuts a found node down to its visible part and
 * tries points on it against a Touches object, which holds one hit map and remembers the controls
 * found through it. That object must be replaced once ScrollTo has moved something.
 */
#include "support/UiSearch.h"

#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/input/HitTest.h"
#include "engine/ui/input/PointerRouter.h"

namespace Engine::UiSearch {

namespace {

// Shared by the groups above a node and a label's own alpha; only values below it count as faded
// out.
constexpr float FaintestAlpha = 0.01f;
/// The fractions of a target's sides at which a touch is tried, the middle first.
constexpr float Spots[] = {0.5f, 0.25f, 0.75f, 0.05f, 0.95f};

bool IsShown(const Node& node)
{
    // A node outside any canvas passes; on a nested canvas, both that one and its root must be
    // enabled.
    const Ref<Canvas> canvas = node.GetInParents<Canvas>();
    const bool isCanvasOn = !canvas || (canvas->IsEnabled() && canvas->Root().IsEnabled());
    return node.IsActiveInHierarchy() && isCanvasOn && CanvasGroup::AlphaOf(node) >= FaintestAlpha;
}

/// The nodes that one step of a target, "name" or "name[index]", finds on and below `roots`.
std::vector<Ref<Node>> FindStep(const std::vector<Ref<Node>>& roots, std::string_view step, Search search)
{
    // For "foodItem[2]" the bracket is at 8, so the name is the first 8 characters and the index
    // the 1 character from 9. Without an index, npos makes substr keep the whole step.
    const std::size_t bracket = step.ends_with(']') ? step.rfind('[') : step.npos;
    std::vector<Ref<Node>> found;
    const auto collect = [&](Node& node) {
        const bool counts = node.Name() == step.substr(0, bracket) && (search != Search::ActiveOnly || IsShown(node));
        // One root may lie below another, so a node can be visited twice; counting it twice would
        // shift the indexes after it.
        if (counts && std::ranges::find(found, &node, &Ref<Node>::Get) == found.end())
            found.emplace_back(node);
    };
    for (const Ref<Node>& root : roots)
        root->Visit(collect, search);
    if (bracket == step.npos)
        return found;
    // The index counts through the finds below all roots together, not anew for each parent. One
    // that is no number becomes -1 and, like one past the end, finds nothing.
    const int index = ParseInt(step.substr(bracket + 1, step.size() - bracket - 2)).value_or(-1);
    return index >= 0 && index < std::ssize(found) ? std::vector{found[index]} : std::vector<Ref<Node>>();
}

std::vector<Ref<Node>> FindNodes(std::string_view target, Search search)
{
    std::vector<Ref<Node>> nodes;
    Scenes::ForEachRoot([&](Node& root) { nodes.emplace_back(root); });
    for (const std::string& step : Split(target, "/"))
        nodes = FindStep(nodes, step, search);
    return nodes;
}

/// A touch reaches a node when it lands on it or below it, on something that it lies on, or on its own control.
bool Reaches(Vec2 point, const Node& node, Touches& touches)
{
    const Ref<Node> hit = touches.HitAt(point);
    const Ref<Node> control = touches.ControlAt(point);
    const Ref<IPointerHandler> ownControl = node.GetInParents<IPointerHandler>();
    // A hit on or below the node fails in one case: the node handles presses itself, but the press
    // goes to a control that it does not lie within, such as a button nested in it.
    if (hit && hit->IsWithin(node))
        return !control || !ownControl || node.IsWithin(*control) || !node.Get<IPointerHandler>();
    // The hit may be beside the node and still count, as when a label's button is pressed through
    // another of its parts.
    if (ownControl && control)
        return control->Get<IPointerHandler>() == ownControl;
    return hit && node.IsWithin(*hit) && !node.Get<IPointerHandler>();
}

/// What the screen and the clipping rectangles above leave of a rectangle.
Rect VisiblePart(RectTransform& rectangle)
{
    // Each clipping ancestor can only shrink this: a row from y 900 to 1000 in a viewport that
    // ends at 950 keeps 50 of its 100.
    Rect part = rectangle.ScreenBounds().Intersection({0, 0, Screen::Width, Screen::Height});
    for (RectTransform* above = rectangle.Parent(); above; above = above->Parent()) {
        if (above->Clips())
            part = part.Intersection(above->ScreenBounds());
    }
    return part;
}

} // namespace

std::vector<Ref<Node>> ShownNodes(std::string_view target)
{
    return FindNodes(target, Search::ActiveOnly);
}

std::string ExplainAbsence(std::string_view target)
{
    const std::vector<Ref<Node>> hidden = FindNodes(target, Search::IncludeInactive);
    if (hidden.empty())
        return "There is no such node.";
    // Climbs from the last match, so the inactive node nearest to it is the one named.
    for (const Node* node = hidden.back().Get(); node; node = node->ParentPointer()) {
        if (!node->IsActiveSelf())
            return Format("{0} is inactive.", node->Path());
    }
    return Format("{0} is faded out, or its canvas is off.", hidden.back()->Path());
}

std::vector<ShownText> ShownTexts(const Node& root)
{
    std::vector<ShownText> texts;
    for (const Ref<Text>& label : root.GetAllInChildren<Text>()) {
        const bool isShown = label->IsEnabled() && label->Alpha() >= FaintestAlpha && IsShown(label->GetNode());
        if (std::string text = isShown ? label->PlainText() : ""; !text.empty())
            texts.push_back({label->GetNode(), std::move(text)});
    }
    return texts;
}

std::vector<ShownText> ShownTexts()
{
    std::vector<ShownText> texts;
    Scenes::ForEachRoot([&](Node& root) { std::ranges::move(ShownTexts(root), std::back_inserter(texts)); });
    return texts;
}

Ref<Node> Touches::ControlAt(Vec2 screen)
{
    const Ref<Node> hit = map.At(screen);
    // Spots that hit the same node share one lookup; those that hit nothing share the entry of the
    // null pointer.
    const auto known = controls.find(hit.Get());
    if (known != controls.end())
        return known->second;
    return controls[hit.Get()] = PointerRouter::PressTargetOf(hit);
}

Access AccessTo(const Node& node)
{
    Touches touches;
    return AccessTo(node, touches);
}

Access AccessTo(const Node& node, Touches& touches)
{
    const Ref<RectTransform> rectangle = node.Get<RectTransform>();
    if (!rectangle || !IsShown(node))
        return {{}, Format("{0} is not shown as part of the interface.", node.Path())};
    const Rect part = VisiblePart(*rectangle);
    if (const Rect box = rectangle->ScreenBounds(); part.IsEmpty())
        return {{},
                Format("{0} is out of view: {1} x {2} at {3}, {4}.", node.Path(), box.width, box.height, box.x, box.y)};
    if (const Ref<CanvasGroup> lock = CanvasGroup::LockOf(node))
        return {{}, Format("The group of {0} is not interactable.", lock->GetNode().Path())};

    // Up to 25 points, the centre first and then the rest of the middle row: on a part 200 wide, x
    // runs 100, 50, 150, 10, 190 from its left edge.
    for (const float y : Spots) {
        for (const float x : Spots) {
            if (const Vec2 point = part.Min() + part.Size() * Vec2(x, y); Reaches(point, node, touches))
                return {point, {}};
        }
    }
    const Ref<Node> cover = touches.HitAt(part.Center());
    if (cover && !node.IsWithin(*cover))
        return {{}, Format("{0} is covered by {1}.", node.Path(), cover->Path())};
    return {{}, Format("Touches pass through {0}.", node.Path())};
}

bool ScrollTo(const Node& node)
{
    const Ref<RectTransform> rectangle = node.Get<RectTransform>();
    // A node that is partly in view is not scrolled; its visible strip is enough for AccessTo.
    if (!rectangle || !VisiblePart(*rectangle).IsEmpty())
        return false;
    bool scrolled = false;
    // Goes from the innermost scroll view outwards, as a list inside a scrolled page needs both to
    // move.
    for (const Node* above = node.ParentPointer(); above; above = above->ParentPointer()) {
        if (const Ref<ScrollView> scroll = above->Get<ScrollView>(); scroll && scroll->IsEnabled()) {
            scroll->Reveal(*rectangle);
            scrolled = true;
        }
    }
    return scrolled;
}

} // namespace Engine::UiSearch
