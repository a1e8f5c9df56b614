/*
 * Draws the dragged food on its own layer and animates how it leaves. Init places and shows the
 * picture, MoveTo follows the finger, and then BackToList or Drop plays a tween that ends in Hide.
 * The picture's active flag is the state of the whole drag: it stays set while such a tween runs,
 * so IsActive turns false only with Hide. Opening the layer also wires the controller, which has
 * no view to draw on before that.
 */
#include "app/care/FeedingLayer.h"

#include "app/care/FeedingInputController.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FeedingView);
REGISTER_COMPONENT(FeedingLayer);

void FeedingView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(rectTransform, image, tapBlocker);
    OPTIONAL_FIELDS(canDropDistanceY, imagePositionOffset, imageScale, dropMoveEase, dropScaleEase, dropScale,
                    dropDuration, dropDistance, assetPositionOffset);
}

void FeedingView::OnStart()
{
    tapBlocker->SetEnabled(false);
}

bool FeedingView::IsActive() const
{
    return image->GetNode().IsActiveSelf();
}

Vec3 FeedingView::ToLocalPosition(Vec2 screenPosition)
{
    const Vec2 local = rectTransform->ScreenToLocal(screenPosition);
    return {local.x, local.y, 0};
}

void FeedingView::Init(const std::string& itemId, Vec2 beginDragScreenPosition)
{
    Node& icon = image->GetNode();
    // A tween left on the node or the image would go on moving, scaling or fading the new picture.
    Tweens::Kill(icon);
    Tweens::Kill(image);
    // Drawn within its rectangle: the picture's own size is larger than a screen wants.
    image->SetItemThumbnailAsync(IconType::TrimmedFood, IconSize::M, itemId, false);
    icon.SetLocalScale(imageScale);
    // BackToList fades the image out and Hide restores only scale and position, so the colour has
    // to be reset here.
    image->SetColor(Color::White());
    icon.SetActive(true);
    // Kept in the layer's own coordinates, since both the height test in IsDropArea and the flight
    // in BackToList work in them.
    beginDragPosition = Vec2(ToLocalPosition(beginDragScreenPosition));
    icon.SetLocalPosition(Vec3(beginDragPosition, 0));
    tapBlocker->SetEnabled(true);
}

void FeedingView::MoveTo(Vec3 localPosition)
{
    image->GetNode().SetLocalPosition(localPosition);
}

bool FeedingView::IsDropArea(Vec2 screenPosition)
{
    // Only the height counts, sideways movement does not. With a limit of 120 and a drag begun at
    // y = -300, a release at -170 is 130 above and drops, while one at exactly -180 still goes
    // back.
    return ToLocalPosition(screenPosition).y - beginDragPosition.y > canDropDistanceY;
}

void FeedingView::BackToList()
{
    Node& icon = image->GetNode();
    Tweens::NewSequence()
        .Append(Tweens::MoveLocal(icon, Vec3(beginDragPosition, 0), BackAnimationDuration, Ease::OutSine))
        .Join(Tweens::Scale(icon, 0.0f, BackAnimationDuration, Ease::OutSine))
        .Join(Tweens::Fade(image, 0, BackAnimationDuration, Ease::OutSine))
        .OnComplete(this, [this] { Hide(); });
}

void FeedingView::Drop(Vec3 endLocalPosition, Callback<> onFinish)
{
    Node& icon = image->GetNode();
    Tweens::NewSequence()
        .Append(Tweens::MoveLocal(icon, endLocalPosition, dropDuration, dropMoveEase))
        .Join(Tweens::Scale(icon, dropScale, dropDuration, dropScaleEase))
        .OnComplete(this, [this, onFinish] {
            // Called before Hide, so that what the callback shows is already there when the
            // picture disappears.
            onFinish();
            Hide();
        });
}

void FeedingView::Hide()
{
    Node& icon = image->GetNode();
    icon.SetActive(false);
    icon.SetLocalScale(imageScale);
    icon.SetLocalPosition(Vec3(0));
    tapBlocker->SetEnabled(false);
}

Task<Ref<FeedingLayer>> FeedingLayer::Open(ILayerHandler& layerHandler,
                                           Ref<FeedingInputController> feedingInputController,
                                           Weak<IslandFeedingController> islandFeedingController)
{
    return SetupOpened(layerHandler.AddLayerAsync<FeedingLayer>(LayerType::Middle, SubLayerType::FeedingLayer),
                       std::move(feedingInputController), std::move(islandFeedingController));
}

Task<Ref<FeedingLayer>> FeedingLayer::SetupOpened(Task<Ref<FeedingLayer>> opening,
                                                  Ref<FeedingInputController> feedingInputController,
                                                  Weak<IslandFeedingController> islandFeedingController)
{
    const Ref<FeedingLayer> layer = co_await std::move(opening);
    // The opening may yield no layer; the controller then stays without a view and null is handed
    // on to the caller.
    if (layer)
        layer->Init(*feedingInputController, std::move(islandFeedingController));
    co_return layer;
}

void FeedingLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(feedingView);
}

void FeedingLayer::Init(FeedingInputController& feedingInputController,
                        Weak<IslandFeedingController> islandFeedingController)
{
    feedingInputController.Setup(Weak<FeedingLayer>(this), std::move(islandFeedingController));
}

Task<> FeedingLayer::OnOpen()
{
    SafeAreaExpansion(*feedingView);
    co_await AbstractSubLayer::OnOpen();
}

void FeedingLayer::PlayFeedingSe()
{
    PlaySe(SeType::Feeding);
}

} // namespace Verant::Pomlet
