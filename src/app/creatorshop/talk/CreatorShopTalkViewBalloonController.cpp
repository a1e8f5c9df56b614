/*
 * Puts one talk balloon over a head and reports when it has appeared. The controller's Init passes
 * a head's place to the position fitter, which turns picture pixels into a world point, sets the
 * balloon there and then sets its tail. Show fills the view, starts the animation and the sound,
 * and waits in Appear before calling back. Show and Hide share a serial number, so a wait that was
 * overtaken by a later call ends without calling back. The tap mark stays off during the wait;
 * whoever is called back switches it on.
 */
#include "app/creatorshop/talk/CreatorShopTalkViewBalloonController.h"

#include "app/creatorshop/CreatorShopColorSettings.h"
#include "app/ui/OthersText.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopTalkViewClickMarker);
REGISTER_COMPONENT(CreatorShopViewTalkBalloonView);
REGISTER_COMPONENT(CreatorShopTalkViewBalloonPositionFitter);
REGISTER_COMPONENT(CreatorShopTalkViewBalloonController);

void CreatorShopTalkViewClickMarker::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(image);
    OPTIONAL_FIELDS(duration, basePosition, distance);
}

void CreatorShopTalkViewClickMarker::SetColor(const Color& color)
{
    image->SetColor(color);
}

void CreatorShopTalkViewClickMarker::SetVisible(bool visible)
{
    // The running slide is stopped first, so a repeated call never leaves two of them moving the
    // same image.
    if (tween)
        tween->Kill();
    tween.reset();
    GetNode().SetActive(visible);
    image->GetNode().SetActive(visible);
    if (!visible)
        return;
    // A stopped slide leaves the image wherever it was, so both nodes go back to basePosition
    // first. With the defaults the image then swings between 0 and 8, half a second each way.
    RectTransform::Of(GetNode())->SetAnchoredY(basePosition);
    RectTransform::Of(image->GetNode())->SetAnchoredY(basePosition);
    tween = Tweens::SlideY(image->GetNode(), basePosition + distance, duration, Ease::InCubic).Yoyo().BoundTo(this);
}

void CreatorShopViewTalkBalloonView::Describe(Fields& fields)
{
    CreatorShopViewBalloonView::Describe(fields);
    OPTIONAL_FIELDS(clickMarker);
}

void CreatorShopViewTalkBalloonView::SetColor(const CreatorShopColorSettings& colors)
{
    CreatorShopViewBalloonView::SetColor(colors);
    if (clickMarker)
        clickMarker->SetColor(colors.Balloon().Text);
}

void CreatorShopViewTalkBalloonView::SetVisibleMarker(bool visible)
{
    if (clickMarker)
        clickMarker->SetVisible(visible);
}

void CreatorShopTalkViewBalloonPositionFitter::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    // The code below uses target and frame without a null check; tail may be missing and is
    // tested.
    FIELDS(target, frame);
    OPTIONAL_FIELDS(tail, offset, xMin, xMax, tailMargin);
}

// The balloon has to move first: the tail is measured from the balloon's new anchored position.
void CreatorShopTalkViewBalloonPositionFitter::SetPosition(Vec3 screen)
{
    UpdateBalloonPosition(screen);
    UpdateTailPosition(screen);
}

// Scales texture pixels to the frame's rectangle. With a texture 1000 wide on a rectangle from
// -250 to 250, x = 600 gives -250 + 600 * 500 / 1000 = 50. Without a texture a pixel counts as one
// unit; a size of zero gives the rectangle's edge instead of a division by zero. The incoming z is
// dropped.
Vec3 CreatorShopTalkViewBalloonPositionFitter::RenderTexturePositionToWorld(Vec3 screen) const
{
    // The picture shows the whole texture over its rectangle.
    const Rect rect = RectTransform::Of(frame->GetNode())->LocalRect();
    const Ref<Texture>& texture = frame->GetTexture();
    const Vec2 pixels = texture ? texture->Size() : Vec2(rect.width, rect.height);
    const float x = pixels.x > 0 ? rect.x + screen.x * rect.width / pixels.x : rect.x;
    const float y = pixels.y > 0 ? rect.y + screen.y * rect.height / pixels.y : rect.y;
    return frame->GetNode().LocalToWorld({x, y, 0});
}

// An anchored position counts from the anchor point, not from the parent's origin, so that point
// is subtracted. A node without a parent gets the world x and y as they are.
Vec2 CreatorShopTalkViewBalloonPositionFitter::AnchoredPositionOf(Node& node, Vec3 world)
{
    const Ref<RectTransform> rectangle = RectTransform::Of(node);
    const Ref<Node> parent = node.Parent();
    if (!parent)
        return Vec2(world);
    const Vec3 local = parent->WorldToLocal(world);
    return Vec2(local) - AnchorPoint(*rectangle, RectTransform::Of(*parent)->LocalRect());
}

// For a parent area from -375 to 375, anchors 0 and 1 with pivot 0.5 give a share of 0.5 and so x
// = 0; both anchors at 0 give -375.
Vec2 CreatorShopTalkViewBalloonPositionFitter::AnchorPoint(RectTransform& rectangle, const Rect& parentArea)
{
    // On an axis whose anchors span an edge the pivot chooses the point between them.
    const Vec2 share = glm::mix(rectangle.AnchorMin(), rectangle.AnchorMax(), rectangle.Pivot());
    return parentArea.Min() + parentArea.Size() * share;
}

void CreatorShopTalkViewBalloonPositionFitter::UpdateBalloonPosition(Vec3 screen)
{
    // The offset is in the picture's pixels, so it is added before the conversion and scales with
    // the frame.
    const Vec3 world = RenderTexturePositionToWorld({screen.x + offset.x, screen.y + offset.y, screen.z});
    Vec2 position = AnchoredPositionOf(*target, world);
    // std::clamp needs its lower bound to be no greater than its upper one; the inner max keeps
    // that true when xMax is set below xMin. Only x is limited.
    position.x = std::clamp(position.x, xMin, std::max(xMin, xMax));
    RectTransform::Of(*target)->SetAnchoredPosition(position);
}

void CreatorShopTalkViewBalloonPositionFitter::UpdateTailPosition(Vec3 screen)
{
    if (!tail)
        return;
    const Ref<RectTransform> balloon = RectTransform::Of(*target);
    const Ref<RectTransform> tailRect = RectTransform::Of(*tail);
    // The tail points at the head itself: its x in the balloon's own space, measured from its anchor there.
    const Vec2 head = AnchoredPositionOf(*target, RenderTexturePositionToWorld(screen));
    const Rect area = balloon->LocalRect();
    // Both values count from the same anchor point, so their difference is the head's distance
    // from the balloon's pivot. When the balloon was held back at xMin or xMax, this is what still
    // leads the tail towards the head.
    const float fromPivot = head.x - balloon->AnchoredPosition().x;
    const float anchorX = AnchorPoint(*tailRect, area).x;
    // For a balloon from -150 to 150 and a margin of 40 the tail stays within -110 and 110, so a
    // head at 130 puts it at 110. A balloon narrower than two margins gets the lower bound alone.
    const float inside =
        std::clamp(fromPivot, area.x + tailMargin, std::max(area.x + tailMargin, area.Max().x - tailMargin));
    tailRect->SetAnchoredX(inside - anchorX);
}

void CreatorShopTalkViewBalloonController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(view);
    OPTIONAL_FIELDS(positionFitter, animator, durationMilliSecond);
}

void CreatorShopTalkViewBalloonController::Init(Callback<> playSound, const std::optional<Vec3>& headOnScreen)
{
    soundHandler = std::move(playSound);
    if (headOnScreen && positionFitter)
        positionFitter->SetPosition(*headOnScreen);
}

void CreatorShopTalkViewBalloonController::Show(const std::optional<std::string>& name, const std::string& text,
                                                Callback<> onComplete)
{
    // Each Show keeps its own number. If Show takes 1 and Hide then raises serial to 2, the
    // waiting Appear finds 1 against 2 and drops its callback.
    const int shown = ++serial;
    GetNode().SetActive(true);
    // Without a name the view is not touched here and keeps the one it had.
    if (name)
        view->SetName(*name);
    view->SetText(text);
    view->SetVisibleMarker(false);
    // Appear waits for durationMilliSecond and does not ask the animator, so a change to the
    // length of the animation needs the same change there.
    if (animator)
        animator->Play(AppearState, 0);
    if (soundHandler)
        soundHandler();
    Appear(shown, std::move(onComplete)).Forget();
}

Task<> CreatorShopTalkViewBalloonController::Appear(int shown, Callback<> onComplete)
{
    // Bound to the balloon: a talk that closes meanwhile hears nothing more.
    co_await DelayMilliseconds(durationMilliSecond, Lifetime());
    // The second test covers a balloon whose node was switched off without a call to Hide.
    if (shown != serial || !GetNode().IsActiveSelf())
        co_return;
    onComplete();
}

void CreatorShopTalkViewBalloonController::Hide()
{
    ++serial;
    view->SetVisibleMarker(false);
    GetNode().SetActive(false);
}

bool CreatorShopTalkViewBalloonController::IsShown() const
{
    return GetNode().IsActiveSelf();
}

void CreatorShopTalkViewBalloonController::SetColor(const CreatorShopColorSettings& colors)
{
    view->SetColor(colors);
}

void CreatorShopTalkViewBalloonController::SetVisibleClickMarker(bool visible)
{
    view->SetVisibleMarker(visible);
}

} // namespace Verant::Pomlet
