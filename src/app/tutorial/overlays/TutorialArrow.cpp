#include "app/tutorial/overlays/TutorialArrow.h"

#include "app/core/layer/SubLayerType.h"
#include "app/tutorial/overlays/ClearOfBalloons.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/input/HitTest.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialArrow);

void TutorialArrow::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, arrow, arrowImage, arrowAnimator);
}

Task<> TutorialArrow::OnOpen()
{
    SafeAreaExpansion(*bg);
    MeasureScreen();
    co_await AbstractSubLayer::OnOpen();
}

void TutorialArrow::MeasureScreen()
{
    const Vec2 screen = Screen::Size();
    if (screen.x > 0 && screen.y > 0)
        screenScale = bg->Size() / screen;
}

void TutorialArrow::Setup(Vec3 worldPosition, Vec3 offset)
{
    MeasureScreen();
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return;
    const Vec3 spot = OnCanvas(*camera, worldPosition);
    Aim(OnCanvas(*camera, worldPosition + offset), spot);
}

Vec3 TutorialArrow::OnCanvas(const Camera& camera, Vec3 world)
{
    // The arrow is anchored at the bottom-left corner of the screen, so its anchored position is the screen's point.
    arrow->SetAnchoredPosition(Vec2(camera.WorldToScreen(world)) * screenScale);
    return arrow->GetNode().WorldPosition();
}

void TutorialArrow::SetupRectTransformPosition(Vec2 position, Vec2 offset)
{
    MeasureScreen();
    Aim({position.x + offset.x / screenScale.x, position.y + offset.y / screenScale.y, 0}, {position.x, position.y, 0});
}

void TutorialArrow::SetupBeside(Vec2 position, ArrowSide side)
{
    MeasureScreen();
    const float gap = (side == ArrowSide::Left ? -FromLeftGap : FromLeftGap) / screenScale.x;
    Aim({position.x + gap, position.y, 0}, {position.x, position.y, 0});
    // Turned a quarter about its tip, the arrow lies on its side, a little smaller, so that it fits between a row's
    // caption and what the row shows.
    arrow->GetNode().SetLocalEuler({0, 0, side == ArrowSide::Left ? 90.0f : -90.0f});
    arrow->GetNode().SetLocalScale(Vec3(FromLeftScale));
    RememberAim();
}

void TutorialArrow::Aim(Vec3 tip, Vec3 spot)
{
    arrow->GetNode().SetLocalEuler(Vec3(0));
    arrow->GetNode().SetLocalScale(Vec3(1));
    arrow->GetNode().SetWorldPosition(tip);
    target = spot;
    RememberAim();
    screensAtAim.clear();
    for (const Ref<Trellis::SubLayerCore>& screen : Scenes::FindAll<Trellis::SubLayerCore>(Search::IncludeInactive))
        screensAtAim.insert(screen->GetId());
    frames.Dispose();
    frames = Streams::EveryFrame().Subscribe(this, [this](Unit) {
        HideUnderLaterScreens();
        KeepClearOfBalloons();
    });
}

void TutorialArrow::HideUnderLaterScreens()
{
    const bool covered = target && CoveredByLaterScreen();
    if (bg->GetNode().IsActiveSelf() == covered)
        bg->GetNode().SetActive(!covered);
}

namespace {

/// The lesson's own overlays, which are laid over what the arrow points at on purpose.
bool IsLessonOverlay(const Trellis::SubLayerCore& screen)
{
    const auto* const pomletScreen = dynamic_cast<const AbstractSubLayer*>(&screen);
    if (!pomletScreen)
        return false;
    switch (pomletScreen->Key()) {
    case SubLayerType::TutorialToast:
    case SubLayerType::TutorialPointer:
    case SubLayerType::TutorialArrow:
    case SubLayerType::TutorialCenterImage:
    case SubLayerType::TutorialTipsImage:
    case SubLayerType::TutorialWhite:
    case SubLayerType::TutorialBlocker:
        return true;
    default:
        return false;
    }
}

/// The outermost screen that `node` lies in; for a curtain, the screen that it stands behind, which opened it.
Ref<Trellis::SubLayerCore> ScreenOf(const Ref<Node>& node)
{
    Ref<Trellis::SubLayerCore> screen;
    for (Ref<Node> at = node; at; at = at->Parent())
        if (const auto found = at->Get<Trellis::SubLayerCore>())
            screen = found;
    const Ref<Node> parent = node->Parent();
    if (screen || node->Name() != "curtain" || !parent)
        return screen;
    const Ref<Node> next = parent->Child(node->SiblingIndex() + 1);
    return next ? next->Get<Trellis::SubLayerCore>() : nullptr;
}

} // namespace

bool TutorialArrow::CoveredByLaterScreen() const
{
    const Ref<Node> hit = HitTest(Vec2(*target));
    if (!hit)
        return false;
    const Ref<Trellis::SubLayerCore> screen = ScreenOf(hit);
    return screen && !screensAtAim.contains(screen->GetId()) && !IsLessonOverlay(*screen);
}

void TutorialArrow::RememberAim()
{
    const Node& node = arrow->GetNode();
    aimed = {.position = node.WorldPosition(), .euler = node.LocalEuler(), .scale = node.LocalScale()};
    aside = false;
}

void TutorialArrow::KeepClearOfBalloons()
{
    if (!target)
        return;
    // Moved aside for a balloon that has gone, the arrow stands where it was aimed again.
    if (std::exchange(aside, false)) {
        Node& node = arrow->GetNode();
        node.SetLocalEuler(aimed.euler);
        node.SetLocalScale(aimed.scale);
        node.SetWorldPosition(aimed.position);
    }
    for (const Rect& balloon : ShownBalloonWords())
        if (Bounds().Overlaps(balloon)) {
            MoveAside(balloon);
            aside = true;
        }
}

void TutorialArrow::MoveAside(const Rect& balloon)
{
    if (PlaceAside(balloon))
        return;
    const Vec2 size = arrow->Size();
    const Rect box = arrow->WorldBounds();
    if (size.y <= 0)
        return;
    const float unit = std::max(box.width, box.height) / std::max(size.x, size.y);
    Node& node = arrow->GetNode();
    node.SetLocalEuler(Vec3(0));
    node.SetWorldPosition({target->x, balloon.y - BalloonGap * unit - size.y * unit, target->z});
}

bool TutorialArrow::PlaceAside(const std::optional<Rect>& balloon)
{
    const Vec2 size = arrow->Size();
    const Rect box = arrow->WorldBounds();
    if (size.y <= 0 || !target)
        return false;
    const float unit = std::max(box.width, box.height) / std::max(size.x, size.y);
    Node& node = arrow->GetNode();
    // Turned a quarter about its tip, the arrow lies on its side: pointing right from the left of the spot, or left
    // from the right of it.
    const std::optional<MarkerBeside> beside =
        PlaceBeside(Rect{target->x, target->y, 0, 0}, Vec2(size.y, size.x) * unit, SideGap * unit, target->y, balloon,
                    BalloonGap * unit, bg->WorldBounds());
    if (!beside)
        return false;
    const Rect& place = beside->box;
    node.SetLocalEuler({0, 0, beside->left ? 90.0f : -90.0f});
    node.SetWorldPosition({beside->left ? place.Max().x : place.x, place.y + place.height / 2, target->z});
    return true;
}

void TutorialArrow::PlayUpAnimation()
{
    // A swipe is shown where it is, whatever lies over it.
    target.reset();
    frames.Dispose();
    arrow->GetNode().SetLocalEuler(Vec3(0));
    arrowAnimator->SetEnabled(false);
    Node& node = arrow->GetNode();
    node.SetLocalScale({1, -1, 1});
    const Vec3 start = node.LocalPosition();
    // Each pass starts again where the arrow stood, fully drawn.
    Tweens::NewSequence()
        .Append(Tweens::MoveLocalY(node, start.y + AnimationDistance, AnimationDuration, Ease::Linear))
        .Join(Tweens::Fade(arrowImage, 0, AnimationDuration, Ease::OutSine))
        .Wait(AnimationDelay)
        .Call(this,
              [this, start] {
                  arrow->GetNode().SetLocalPosition(start);
                  arrowImage->SetColor(arrowImage->GetColor().WithAlpha(1));
              })
        .Repeat()
        .BoundTo(this);
}

Rect TutorialArrow::Bounds() const
{
    return arrow->WorldBounds();
}

Vec2 TutorialArrow::ScreenPosition() const
{
    return Vec2(arrow->GetNode().WorldPosition());
}

} // namespace Verant::Pomlet::Tutorial
