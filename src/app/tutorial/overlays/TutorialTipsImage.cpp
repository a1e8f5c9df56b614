/*
 * Shows a guide picture that grows from a point while it fades in, and shrinks back on closing.
 * The setters act on the picture's own transform and the animation only on its scale and colour,
 * so placing the picture and animating it do not overwrite each other.
 */
#include "app/tutorial/overlays/TutorialTipsImage.h"

#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialTipsImage);

namespace {

constexpr float TipsOpenSeconds = 0.2f;
constexpr float TipsCloseSeconds = 0.3f;

} // namespace

void TutorialTipsImage::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, guideImage, guideImageRectTransform, guideImageSpriteHolder);
}

Task<> TutorialTipsImage::OnOpen()
{
    SafeAreaExpansion(*bg);
    Node& picture = guideImageRectTransform->GetNode();
    // Scale and alpha are zeroed before the tweens start, so the picture is not seen at full size
    // first.
    picture.SetLocalScale(Vec3(0, 0, 1));
    guideImage->SetColor(Color::White().WithAlpha(0));
    Tweens::Scale(picture, Vec3(1), TipsOpenSeconds, Ease::OutCirc).BoundTo(this);
    Tweens::Fade(guideImage, 1, TipsOpenSeconds, Ease::OutCirc).BoundTo(this);
    co_await AbstractSubLayer::OnOpen();
}

Task<> TutorialTipsImage::OnClose(CloseMode mode)
{
    // A forced close leaves out the shrinking and its wait.
    if (mode != CloseMode::Force) {
        Node& picture = guideImageRectTransform->GetNode();
        // Sets the open state outright, in case closing begins while the picture is still growing.
        picture.SetLocalScale(Vec3(1));
        guideImage->SetColor(Color::White());
        Tweens::Fade(guideImage, 0, TipsCloseSeconds, Ease::OutCirc).BoundTo(this);
        // Awaited so that the base class closes the layer only after the picture has shrunk; the
        // fade runs alongside for the same time.
        co_await Tweens::Scale(picture, Vec3(0, 0, 1), TipsCloseSeconds, Ease::OutCirc).BoundTo(this);
    }
    co_await AbstractSubLayer::OnClose(mode);
}

void TutorialTipsImage::Setup(GuideImageType type, bool)
{
    // The sprite goes in first, because the native size is taken from it.
    guideImage->SetSprite(guideImageSpriteHolder->Get(type));
    guideImage->SetNativeSize();
}

void TutorialTipsImage::SetPosition(Vec2 position)
{
    guideImageRectTransform->GetNode().SetWorldPosition({position.x, position.y, 0});
}

void TutorialTipsImage::SetAnchoredPosition(Vec2 position)
{
    guideImageRectTransform->SetAnchoredPosition(position);
}

void TutorialTipsImage::SetPivot(Vec2 pivot)
{
    guideImageRectTransform->SetPivot(pivot);
}

} // namespace Verant::Pomlet::Tutorial
