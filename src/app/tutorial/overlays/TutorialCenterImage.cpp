/*
 * Unfolds a guide picture vertically while fading it in, folds it away on closing, and each frame
 * lowers it as far as balloon words require. OnOpen records the frame's anchored position before
 * it subscribes to frames. The frame step measures from that record, not from the current
 * position, so the picture rises again once the words no longer reach it.
 */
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

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialCenterImage);

namespace {

constexpr float OpenSeconds = 0.2f;
constexpr float CloseSeconds = 0.3f;
/// The room between a balloon's words and the picture below them, in canvas units.
constexpr float WordsGap = 20;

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
    // Only y starts at zero, so the picture opens like a blind at its full width.
    node.SetLocalScale(Vec3(1, 0, 1));
    canvasGroup->SetAlpha(0);
    Tweens::Scale(node, Vec3(1), OpenSeconds, Ease::OutCirc).BoundTo(this);
    Tweens::Fade(canvasGroup, 1, OpenSeconds, Ease::OutCirc).BoundTo(this);
    co_await AbstractSubLayer::OnOpen();
}

Task<> TutorialCenterImage::OnClose(CloseMode mode)
{
    // A forced close skips the animation and goes straight to the base class.
    if (mode != CloseMode::Force) {
        Node& node = frame->GetNode();
        // Starts from the fully open state, even if the opening tweens were cut short.
        node.SetLocalScale(Vec3(1));
        canvasGroup->SetAlpha(1);
        Tweens::Fade(canvasGroup, 0, CloseSeconds, Ease::OutCirc).BoundTo(this);
        // Only the scale tween is awaited; the fade started above has the same length, so both end
        // together.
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
    // Each balloon may only lower y, so the lowest demand wins. With place at 0, top at 100 and
    // words ending at 90, y becomes 0 - (100 + 20 - 90) = -30, which puts the top at 70, the gap
    // below the words. Words ending at 150 would give +30, and min keeps 0.
    for (const Rect& words : ShownBalloonWords()) {
        const float bottom = screen->WorldToLocal({words.x, words.y, 0}).y;
        const float wordsTop = screen->WorldToLocal({words.x, words.Max().y, 0}).y;
        // Words that lie wholly below the frame's top do not push it.
        if (wordsTop > top)
            y = std::min(y, place->y - (top + WordsGap - bottom));
    }
    if (y != frame->AnchoredPosition().y)
        frame->SetAnchoredY(y);
}

void TutorialCenterImage::Setup(GuideImageType type)
{
    guideImage->SetSprite(guideImageSpriteHolder->Get(type));
    guideImage->SetNativeSize();
}

} // namespace Verant::Pomlet::Tutorial
