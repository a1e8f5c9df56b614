#include "app/tutorial/overlays/TutorialCenterImage.h"

#include "app/tutorial/overlays/ClearOfBalloons.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialCenterImage);

namespace {

constexpr float OpenSeconds = 0.2f;
constexpr float CloseSeconds = 0.3f;
/// The room between a balloon's card and the picture below it, in canvas units.
constexpr float BalloonGap = 20;
/// The room between the frame and an area below that it keeps clear of.
constexpr float FloorGap = 16;

} // namespace

void TutorialCenterImage::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(frame, canvasGroup, guideImage, guideImageSpriteHolder);
}

Task<> TutorialCenterImage::OnOpen()
{
    place = frame->AnchoredPosition();
    frames = Streams::EveryFrame().Subscribe(this, [this](Unit) { KeepBelowBalloons(); });
    Node& node = frame->GetNode();
    node.SetLocalScale(Vec3(1, 0, 1));
    canvasGroup->SetAlpha(0);
    Tweens::Scale(node, Vec3(1), OpenSeconds, Ease::OutCirc).BoundTo(this);
    Tweens::Fade(canvasGroup, 1, OpenSeconds, Ease::OutCirc).BoundTo(this);
    co_await AbstractSubLayer::OnOpen();
}

Task<> TutorialCenterImage::OnClose(CloseMode mode)
{
    if (mode != CloseMode::Force) {
        Node& node = frame->GetNode();
        node.SetLocalScale(Vec3(1));
        canvasGroup->SetAlpha(1);
        Tweens::Fade(canvasGroup, 0, CloseSeconds, Ease::OutCirc).BoundTo(this);
        co_await Tweens::Scale(node, Vec3(1, 0, 1), CloseSeconds, Ease::OutCirc).BoundTo(this);
    }
    co_await AbstractSubLayer::OnClose(mode);
}

void TutorialCenterImage::KeepBelowBalloons()
{
    const Ref<Node> screen = frame->GetNode().Parent();
    if (!place || !screen)
        return;
    // In the screen's units, and without the frame's own scale, which its unfolding changes: where the frame's top
    // lies at the template's place.
    const float top =
        frame->GetNode().LocalPosition().y - frame->AnchoredPosition().y + place->y + frame->LocalRect().Max().y;
    float y = place->y;
    for (const Rect& balloon : ShownBalloonCards()) {
        const float bottom = screen->WorldToLocal({balloon.x, balloon.y, 0}).y;
        const float balloonTop = screen->WorldToLocal({balloon.x, balloon.Max().y, 0}).y;
        if (balloonTop > top)
            y = std::min(y, place->y - (top + BalloonGap - bottom));
    }
    if (y != frame->AnchoredPosition().y)
        frame->SetAnchoredY(y);
    const Ref<RectTransform> below = floor.Lock();
    const Ref<RectTransform> picture = guideImage->GetNode().Get<RectTransform>();
    if (!below || !nativeSize || nativeSize->y <= 0 || !picture)
        return;
    // The frame's padding stays; the picture takes the height left between the frame's top and the area, up to its own.
    const float padding = frame->LocalRect().height - picture->Height();
    const float frameTop = top + (y - place->y);
    const float floorTop = screen->WorldToLocal({0, below->WorldBounds().Max().y, 0}).y + FloorGap;
    const float height = std::clamp(frameTop - floorTop - padding, 0.0f, nativeSize->y);
    if (std::abs(height - picture->Height()) > 0.5f)
        picture->SetSize({nativeSize->x * height / nativeSize->y, height});
}

void TutorialCenterImage::KeepAbove(Ref<RectTransform> area)
{
    floor = area;
}

void TutorialCenterImage::Setup(GuideImageType type)
{
    guideImage->SetSprite(guideImageSpriteHolder->Get(type));
    guideImage->SetNativeSize();
    if (const Ref<RectTransform> picture = guideImage->GetNode().Get<RectTransform>())
        nativeSize = picture->Size();
}

} // namespace Verant::Pomlet::Tutorial
