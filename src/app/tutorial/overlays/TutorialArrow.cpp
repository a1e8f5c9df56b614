#include "app/tutorial/overlays/TutorialArrow.h"

#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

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
    const Vec2 screen(camera->WorldToScreen(worldPosition + offset));
    arrow->SetAnchoredPosition(screen * screenScale);
}

void TutorialArrow::SetupRectTransformPosition(Vec2 position, Vec2 offset)
{
    MeasureScreen();
    arrow->GetNode().SetWorldPosition(
        {position.x + offset.x / screenScale.x, position.y + offset.y / screenScale.y, 0});
}

void TutorialArrow::PlayUpAnimation()
{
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

Vec2 TutorialArrow::ScreenPosition() const
{
    return Vec2(arrow->GetNode().WorldPosition());
}

} // namespace Verant::Pomlet::Tutorial
