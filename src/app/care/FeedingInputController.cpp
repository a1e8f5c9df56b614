/*
 * Turns the pointer events of a food drag into moves of the picture on the feeding layer and, at
 * the release, into a drop on the island. Init shows the picture and keeps the food, OnDrag moves
 * it, and OnEndDrag starts Release, which uses the kept food to choose between the drop and the
 * flight back. Setup has to run first: the layer, island and camera are looked up through weak
 * references at each use, so a step ends early or does less when one of them is gone.
 */
#include "app/care/FeedingInputController.h"

#include "app/care/FeedingLayer.h"
#include "app/care/IslandFeedingController.h"
#include "engine/render/Camera.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

void FeedingInputController::Setup(Weak<FeedingLayer> layer, Weak<IslandFeedingController> island)
{
    feedingLayer = std::move(layer);
    islandFeedingController = std::move(island);
}

Ref<FeedingView> FeedingInputController::View() const
{
    const Ref<FeedingLayer> layer = feedingLayer.Lock();
    return layer && !layer->HasBegunClosing() ? layer->View() : nullptr;
}

Ref<Camera> FeedingInputController::MainCamera() const
{
    const Ref<IslandFeedingController> island = islandFeedingController.Lock();
    return island ? island->MainCamera() : nullptr;
}

bool FeedingInputController::IsDragging() const
{
    const Ref<FeedingView> view = View();
    return view && view->IsActive();
}

void FeedingInputController::Init(Vec3 beginDragPosition, const ClientFoodData& data, bool isHaving)
{
    const Ref<FeedingView> view = View();
    if (!view || !data.itemMst)
        return;
    view->Init(data.itemMst->id(), Vec2(beginDragPosition));
    foodData = data;
    if (const Ref<FeedingLayer> layer = feedingLayer.Lock())
        layer->PlayFeedingSe();
    if (isHaving)
        if (const Ref<IslandFeedingController> island = islandFeedingController.Lock())
            island->OpenBalloonIfNeeded(pomletUid);
}

// The offset is added in world space, so the picture keeps its distance on the island at any zoom:
// where one world unit spans 100 pixels, an offset of 0.6 lifts it 60 pixels above the finger, and
// at 200 pixels it lifts it 120. Without a camera the offset is left out.
Vec3 FeedingInputController::AddWorldOffset(Vec2 screenPosition, Vec2 worldOffset) const
{
    const Ref<FeedingView> view = View();
    const Ref<Camera> camera = MainCamera();
    if (!view)
        return {};
    if (!camera)
        return view->ToLocalPosition(screenPosition);
    const Vec3 world = camera->ScreenToWorld(screenPosition);
    const Vec3 moved = camera->WorldToScreen(world + Vec3(worldOffset, 0));
    return view->ToLocalPosition(Vec2(moved));
}

void FeedingInputController::OnDrag(const PointerEvent& event)
{
    if (const Ref<FeedingView> view = View(); view && view->IsActive())
        view->MoveTo(AddWorldOffset(event.position, view->ImagePositionOffset()));
}

void FeedingInputController::OnEndDrag(const PointerEvent& event)
{
    Release(event.position).Forget();
}

Task<> FeedingInputController::Release(Vec2 screenPosition)
{
    const Ref<FeedingView> view = View();
    if (!view || !view->IsActive() || !foodData)
        co_return;
    const Ref<IslandFeedingController> island = islandFeedingController.Lock();
    const Ref<Camera> camera = MainCamera();
    const std::string itemId = foodData->itemMst->id();
    // The finger itself is judged here, not the lifted picture. The test of island has to stand
    // before CanDrop, which is called through it.
    if (!view->IsDropArea(screenPosition) || !island || !camera || !island->CanDrop(pomletUid, itemId)) {
        view->BackToList();
        co_return;
    }
    const Vec2 dropPosition = view->DropPosition();
    const Vec3 endPosition = AddWorldOffset(screenPosition, dropPosition);
    const Vec3 world = camera->ScreenToWorld(screenPosition) + Vec3(dropPosition, 0);
    const Ref<FeedingIslandItem> item =
        co_await island->OnDropFeed(world, view->AssetPositionOffset(), *foodData, pomletUid);
    // The list, and the layer with it, may have closed meanwhile; the food still lands.
    const Weak<IslandFeedingController> weakIsland = island;
    const Callback<> landed{island, [weakIsland, item] {
                                if (const Ref<IslandFeedingController> target = weakIsland.Lock(); target && item)
                                    target->ShowFeed(item);
                            }};
    // Asked again after the wait: with the layer still open the picture falls first and landed
    // runs at its end, otherwise landed runs at once.
    if (const Ref<FeedingView> shown = View()) {
        shown->Drop(endPosition, landed);
        co_return;
    }
    landed();
}

} // namespace Verant::Pomlet
