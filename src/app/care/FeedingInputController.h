#pragma once

#include "app/care/FoodListInputHandler.h"

namespace Engine {
class Camera;
}

namespace Verant::Pomlet {

class FeedingLayer;
class FeedingView;
class IslandFeedingController;

/// Runs the drag of a food out of one creature's food list: the picture under the finger, and at the release either
/// the drop onto the island, for that creature wherever it lands, or the flight back to the list.
class FeedingInputController final : public IFoodListInputReceiver {
public:
    explicit FeedingInputController(std::string pomletUid) : pomletUid(std::move(pomletUid)) {}

    void Setup(Weak<FeedingLayer> layer, Weak<IslandFeedingController> islandFeedingController);

    void Init(Vec3 beginDragPosition, const ClientFoodData& foodData, bool isHaving) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool IsDragging() const override;

    const std::string& PomletUid() const { return pomletUid; }

private:
    Task<> Release(Vec2 screenPosition);
    /// The screen point moved by an offset in the island's world units.
    Vec3 AddWorldOffset(Vec2 screenPosition, Vec2 worldOffset) const;
    Ref<FeedingView> View() const;
    Ref<Camera> MainCamera() const;

    Weak<FeedingLayer> feedingLayer;
    Weak<IslandFeedingController> islandFeedingController;
    std::optional<ClientFoodData> foodData;
    std::string pomletUid;
};

} // namespace Verant::Pomlet
