#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/animation/Ease.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class Graphic;
class RectTransform;
} // namespace Engine

namespace Verant::Pomlet {

class FeedingInputController;
class ILayerHandler;
class IslandFeedingController;
class Q7Image;

/// The picture of a food that the player drags out of a food list: it follows the finger, flies back to the list or
/// drops onto the island. Positions are in the layer's rectangle; offsets are in world units of the island.
class FeedingView : public UiComponent {
public:
    static constexpr float BackAnimationDuration = 0.2f;

    /// Shows the food's picture where the drag began (screen pixels) and blocks other touches.
    void Init(const std::string& itemId, Vec2 beginDragScreenPosition);
    void MoveTo(Vec3 localPosition);
    /// Flies the picture back to where the drag began and hides it.
    void BackToList();
    /// Drops the picture onto the island at the release point; `onFinish` runs as it lands.
    void Drop(Vec3 endLocalPosition, Callback<> onFinish);
    void Hide();
    /// Whether the release point is high enough above where the drag began.
    bool IsDropArea(Vec2 screenPosition);
    Vec3 ToLocalPosition(Vec2 screenPosition);

    Vec2 ImagePositionOffset() const { return imagePositionOffset; }
    Vec2 DropPosition() const { return imagePositionOffset + dropDistance; }
    Vec3 AssetPositionOffset() const { return assetPositionOffset; }
    bool IsActive() const;

    void Describe(Fields& fields) override;

protected:
    void OnStart() override;

private:
    Ref<RectTransform> rectTransform;
    Ref<Q7Image> image;
    Ref<Graphic> tapBlocker;
    float canDropDistanceY = 120;
    Vec2 imagePositionOffset{0, 0.6f};
    float imageScale = 1;
    Ease dropMoveEase = Ease::OutQuad;
    Ease dropScaleEase = Ease::InQuart;
    float dropScale = 0.6f;
    float dropDuration = 0.3f;
    Vec2 dropDistance{0, -0.6f};
    Vec3 assetPositionOffset{};
    Vec2 beginDragPosition{};
};

/// A full-screen layer above a food list that draws the dragged food. It ignores the back key and comes and goes
/// without a transition.
class FeedingLayer : public AbstractSubLayer {
public:
    /// Adds the layer and sets the controller up with its view.
    static Task<Ref<FeedingLayer>> Open(ILayerHandler& layerHandler, Ref<FeedingInputController> feedingInputController,
                                        Weak<IslandFeedingController> islandFeedingController);
    /// Only the wiring of `Open`.
    void Init(FeedingInputController& feedingInputController, Weak<IslandFeedingController> islandFeedingController);
    void PlayFeedingSe();

    const Ref<FeedingView>& View() const { return feedingView; }

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    static Task<Ref<FeedingLayer>> SetupOpened(Task<Ref<FeedingLayer>> opening,
                                               Ref<FeedingInputController> feedingInputController,
                                               Weak<IslandFeedingController> islandFeedingController);
    Task<> OnOpen() override;

private:
    Ref<FeedingView> feedingView;
};

} // namespace Verant::Pomlet
