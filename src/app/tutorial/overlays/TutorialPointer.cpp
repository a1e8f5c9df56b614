/*
 * Puts a captioned marker on the point where the main camera shows a world position, then checks
 * every frame whether balloon words cover it. Three icons stand for the layouts above, left and
 * right; MoveAside switches between them, and place tells Shown which one MarkerBounds has to
 * measure. OnOpen must come before Setup, because Setup converts pixels with the scale computed
 * there.
 */
#include "app/tutorial/overlays/TutorialPointer.h"

#include "app/tutorial/overlays/ClearOfBalloons.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialPointer);

void TutorialPointer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, icon, caption, leftIcon, leftCaption, rightIcon, rightCaption);
}

Task<> TutorialPointer::OnOpen()
{
    SafeAreaExpansion(*bg);
    // Canvas units per pixel: a background 540 wide on a screen 1080 wide gives 0.5, so pixel 400
    // lands at 200. A screen without size would divide by zero, and the scale then stays 1.
    if (const Vec2 screen = Screen::Size(); screen.x > 0 && screen.y > 0)
        screenScale = bg->Size() / screen;
    co_await AbstractSubLayer::OnOpen();
}

void TutorialPointer::Setup(Vec3 worldPosition, Vec3 offset, std::string text)
{
    leftCaption->SetText(text);
    rightCaption->SetText(text);
    // Moved last, since the two side captions still need the text.
    caption->SetText(std::move(text));
    if (const Ref<Camera> camera = Camera::Main())
        icon->SetAnchoredPosition(Vec2(camera->WorldToScreen(worldPosition + offset)) * screenScale);
    // Read after the icon is placed; every later move is measured from this point, not from where
    // the marker has gone.
    spot = icon->GetNode().WorldPosition();
    // A repeated Setup ends the earlier frame step before it starts another.
    frames.Dispose();
    frames = Streams::EveryFrame().Subscribe(this, [this](Unit) { KeepClearOfBalloons(); });
}

Rect TutorialPointer::MarkerBounds() const
{
    return Shown().WorldBounds();
}

RectTransform& TutorialPointer::Shown() const
{
    switch (place) {
    case Place::Left:
        return *leftIcon;
    case Place::Right:
        return *rightIcon;
    default:
        return *icon;
    }
}

void TutorialPointer::KeepClearOfBalloons()
{
    if (!spot)
        return;
    // The bounds are read anew for each balloon, so a marker moved by one is tested against the
    // next where it now stands.
    for (const Rect& balloon : ShownBalloonWords())
        if (MarkerBounds().Overlaps(balloon))
            MoveAside(balloon);
}

void TutorialPointer::MoveAside(const Rect& balloon)
{
    // Sizes in canvas units, from the marker laid out above its spot; the world's units for one of them.
    const Rect above = icon->WorldBounds();
    // The height is the divisor of the unit below; without one the marker stays put.
    if (icon->Size().y <= 0)
        return;
    const float unit = above.height / icon->Size().y;
    const Vec2 captionSize = caption->GetNode().Get<RectTransform>()->Size();
    // The arrow adds to the width but only sets a minimum height: a caption of 100 by 30 needs 148
    // by 48 units.
    const Vec2 size = Vec2(captionSize.x + ArrowSize, std::max(captionSize.y, ArrowSize)) * unit;
    // Beside the spot its top is level with the spot, unless the balloon reaches lower.
    const std::optional<MarkerBeside> beside =
        PlaceBeside(Rect{spot->x, spot->y, 0, 0}, size, SideGap * unit, spot->y - size.y / 2, balloon,
                    BalloonGap * unit, bg->WorldBounds());
    // Exactly one of the three icons is active after these lines.
    icon->GetNode().SetActive(!beside);
    leftIcon->GetNode().SetActive(beside && beside->left);
    rightIcon->GetNode().SetActive(beside && !beside->left);
    if (!beside) {
        // Nowhere beside it: the marker stands under the balloon, pointing down at what it can.
        place = Place::Under;
        icon->GetNode().SetWorldPosition({spot->x, balloon.y - BalloonGap * unit - above.height, spot->z});
        return;
    }
    place = beside->left ? Place::Left : Place::Right;
    const Rect& box = beside->box;
    // A left marker is positioned by the right edge of its box and a right one by the left edge,
    // so the arrow's side faces the spot; both at half height.
    Shown().GetNode().SetWorldPosition({beside->left ? box.Max().x : box.x, box.y + box.height / 2, spot->z});
}

} // namespace Verant::Pomlet::Tutorial
