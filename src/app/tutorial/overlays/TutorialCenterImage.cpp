#include "app/tutorial/overlays/TutorialCenterImage.h"

#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialCenterImage);

namespace {

constexpr float OpenSeconds = 0.2f;
constexpr float CloseSeconds = 0.3f;

} // namespace

void TutorialCenterImage::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(frame, canvasGroup, guideImage, guideImageSpriteHolder);
}

Task<> TutorialCenterImage::OnOpen()
{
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

void TutorialCenterImage::Setup(GuideImageType type)
{
    guideImage->SetSprite(guideImageSpriteHolder->Get(type));
    guideImage->SetNativeSize();
}

} // namespace Verant::Pomlet::Tutorial
