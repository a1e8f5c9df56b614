/*
 * Puts the tutorial's toasts, images, arrows and pointers on screen and takes them off again. The
 * Add functions start a coroutine and return without waiting, so the overlay may not be there yet
 * when the caller goes on; the coroutine waits for the layer and then sets it up. Removal goes by
 * sublayer type, so callers need no reference to what they added.
 */
#include "app/tutorial/TutorialPotScene.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/tutorial/TutorialProgress.h"
#include "app/tutorial/overlays/TutorialArrow.h"
#include "app/tutorial/overlays/TutorialCenterImage.h"
#include "app/tutorial/overlays/TutorialPointer.h"
#include "app/tutorial/overlays/TutorialTipsImage.h"
#include "app/tutorial/overlays/TutorialToast.h"
#include "app/ui/items/SpriteHolder.h"

namespace Verant::Pomlet {

using namespace Tutorial;

void TutorialPotScene::AddTutorialToast(Callback<> onFinish, std::vector<std::string> messages)
{
    OpenToast(std::move(onFinish), std::move(messages), false).Forget();
}

void TutorialPotScene::AddTutorialToastGray(Callback<> onFinish, std::vector<std::string> messages)
{
    OpenToast(std::move(onFinish), std::move(messages), true).Forget();
}

// The callback and the messages are taken by value, because they are used after the layer has
// opened, when the caller has already returned. An empty onFinish is allowed and leaves the toast
// without a next step.
Task<> TutorialPotScene::OpenToast(Callback<> onFinish, std::vector<std::string> messages, bool gray)
{
    const Ref<TutorialToast> toast =
        co_await LayerHandler().AddLayerAsync<TutorialToast>(LayerType::Middle, SubLayerType::TutorialToast);
    // SetProgressTrackerAsync uses this reference to move a toast that was there before the
    // progress line.
    tutorialToast = toast;
    // A balloon that the scene's end closes starts no next step in a scene that is going.
    toast->Setup({this,
                  [token = cancellationTokenSource.Token(), onFinish] {
                      if (!token.IsCancelled() && onFinish)
                          onFinish();
                  }},
                 std::move(messages));
    if (gray)
        toast->EnableGray();
    // Over the opening's progress line the balloon stands under it, so that the stages' names stay readable.
    if (const Ref<TutorialProgress> progress = tutorialProgress.Lock(); progress && !progress->HasBegunClosing())
        toast->StandBelow(progress->BottomFromTop());
}

void TutorialPotScene::AddTipsImage(GuideImageType type, Vec2 position, Vec2 pivot)
{
    OpenTipsImage(type, position, pivot).Forget();
}

Task<> TutorialPotScene::OpenTipsImage(GuideImageType type, Vec2 position, Vec2 pivot)
{
    const auto tips =
        co_await LayerHandler().AddLayerAsync<TutorialTipsImage>(LayerType::Front, SubLayerType::TutorialTipsImage);
    tips->SetPivot(pivot);
    tips->Setup(type, false);
    tips->SetPosition(position);
}

void TutorialPotScene::AddCenterImage(GuideImageType type)
{
    OpenCenterImage(type).Forget();
}

Task<> TutorialPotScene::OpenCenterImage(GuideImageType type)
{
    const auto image =
        co_await LayerHandler().AddLayerAsync<TutorialCenterImage>(LayerType::Front, SubLayerType::TutorialCenterImage);
    image->Setup(type);
}

void TutorialPotScene::RemoveImage()
{
    CloseImages().Forget();
}

// Both kinds of image are asked to go, one after the other, whichever was shown, so RemoveImage
// needs no argument.
Task<> TutorialPotScene::CloseImages()
{
    co_await LayerHandler().RemoveLayerAsync(LayerType::Front, {SubLayerType::TutorialCenterImage});
    co_await LayerHandler().RemoveLayerAsync(LayerType::Front, {SubLayerType::TutorialTipsImage});
}

void TutorialPotScene::AddArrow(Vec3 worldPosition, Vec3 offset)
{
    OpenArrow(worldPosition, offset).Forget();
}

Task<> TutorialPotScene::OpenArrow(Vec3 worldPosition, Vec3 offset)
{
    const auto arrow =
        co_await LayerHandler().AddLayerAsync<TutorialArrow>(LayerType::Front, SubLayerType::TutorialArrow);
    arrow->Setup(worldPosition, offset);
}

// Takes a position in the interface, such as the button positions from RunMenuGuide, whereas
// AddArrow takes one in the world.
void TutorialPotScene::AddArrowRectTransform(Vec2 rectTransformPosition, Vec2 offset)
{
    OpenArrowAt(rectTransformPosition, offset, false).Forget();
}

void TutorialPotScene::AddUpArrow(Vec2 rectTransformPosition, Vec2 offset)
{
    OpenArrowAt(rectTransformPosition, offset, true).Forget();
}

Task<> TutorialPotScene::OpenArrowAt(Vec2 position, Vec2 offset, bool swipe)
{
    const auto arrow =
        co_await LayerHandler().AddLayerAsync<TutorialArrow>(LayerType::Front, SubLayerType::TutorialArrow);
    arrow->SetupRectTransformPosition(position, offset);
    // AddUpArrow sets swipe; the animation starts once the arrow has its position.
    if (swipe)
        arrow->PlayUpAnimation();
}

// Covers the arrows from AddArrow, AddArrowRectTransform and AddUpArrow alike, since they share
// this sublayer.
void TutorialPotScene::RemoveArrow()
{
    LayerHandler().RemoveLayerAsync(LayerType::Front, {SubLayerType::TutorialArrow}).Forget();
}

void TutorialPotScene::AddPointer(Vec3 worldPosition, Vec3 offset, std::string caption)
{
    OpenPointer(worldPosition, offset, std::move(caption)).Forget();
}

Task<> TutorialPotScene::OpenPointer(Vec3 worldPosition, Vec3 offset, std::string caption)
{
    // Pointers are added with the overlapping call, unlike the other overlays here, and
    // RemoveAllPointer names their shared sublayer to remove them.
    const auto pointer = co_await LayerHandler().AddLayerOverlappingAsync<TutorialPointer>(
        LayerType::Front, SubLayerType::TutorialPointer);
    pointer->Setup(worldPosition, offset, std::move(caption));
}

void TutorialPotScene::RemoveAllPointer()
{
    LayerHandler().RemoveLayerAsync(LayerType::Front, {SubLayerType::TutorialPointer}).Forget();
}

} // namespace Verant::Pomlet
