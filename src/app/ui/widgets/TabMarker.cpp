/*
 * Measures the target in the space of the marker's parent, then slides or jumps the marker there;
 * a marker whose parent has no rectangle stays where it is.
 */
#include "app/ui/widgets/TabMarker.h"

#include "engine/animation/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet::TabMarker {

namespace {

constexpr float SlideSeconds = 0.1f;

} // namespace

void MoveTo(RectTransform& marker, RectTransform& target, bool isAnimation)
{
    // A slide still running would go on writing position and width over the new ones.
    Tweens::Kill(&marker.GetNode());
    const Ref<Node> parentNode = marker.GetNode().Parent();
    const Ref<RectTransform> parent = parentNode ? RectTransform::Of(*parentNode) : nullptr;
    if (!parent)
        return;
    const Rect bounds = target.BoundsIn(*parent);
    // Turns the position into a distance from the parent's left edge: with the edge at -200 and
    // the tab at -50, x is 150.
    const float x = bounds.x - parent->LocalRect().x;
    if (isAnimation) {
        Tweens::SlideX(marker.GetNode(), x, SlideSeconds, Ease::OutQuart);
        Tweens::ResizeWidth(marker.GetNode(), bounds.width, SlideSeconds, Ease::OutQuart);
    } else {
        marker.SetAnchoredX(x);
        marker.SetWidth(bounds.width);
    }
}

} // namespace Verant::Pomlet::TabMarker
