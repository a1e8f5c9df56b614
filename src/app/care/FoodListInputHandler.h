#pragma once

#include "app/care/ClientFoodData.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/input/PointerEvent.h"

namespace Engine {
class ScrollView;
}

namespace Verant::Pomlet {

class FoodItem;

/// Whoever takes a food that the player drags out of a food list: it shows the food under the finger and drops it.
class IFoodListInputReceiver : public Object {
public:
    /// The drag has become a feeding drag at `beginDragPosition` (screen pixels); `isHaving` is false when the
    /// food is out of stock, in which case the food can only fly back.
    virtual void Init(Vec3 beginDragPosition, const ClientFoodData& foodData, bool isHaving) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
    /// From `Init` until the food has flown back or been dropped.
    virtual bool IsDragging() const = 0;
};

/// Tells a drag that feeds from one that scrolls: a drag becomes a feeding drag once the finger is, or has been,
/// more than 64 pixels from where it began and the line from there to the finger points up.
class FoodListInputModel {
public:
    static constexpr float MovementThreshold = 64.0f;

    explicit FoodListInputModel(std::optional<ClientFoodData> foodData) : foodData(std::move(foodData)) {}

    void Begin(Vec2 position);
    /// Follows the finger; true when this move has just made it a feeding drag.
    bool ValidatePosition(Vec2 position);
    void Reset();

    const std::optional<ClientFoodData>& FoodData() const { return foodData; }
    Vec2 BeginPosition() const { return beginPosition; }
    bool IsFeeding() const { return isFeeding; }

private:
    std::optional<ClientFoodData> foodData;
    Vec2 beginPosition{};
    bool isBegin = false;
    bool isDragging = false;
    bool isFeeding = false;
};

/// On each food cell: hands a scroll of the list on to its scroll view, and a drag upwards to the feeding.
class FoodListInputHandler : public UiComponent, public IDragHandler {
public:
    void Init(Weak<IFoodListInputReceiver> receiver, const Ref<FoodItem>& foodItem,
              std::optional<ClientFoodData> foodData);

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    void Describe(Fields& fields) override;

private:
    bool HasFood() const;

    /// The list's scroll view; a cell outside one has none.
    Ref<ScrollView> scroll;
    Weak<IFoodListInputReceiver> receiver;
    Weak<FoodItem> foodItem;
    std::optional<FoodListInputModel> inputModel;
};

} // namespace Verant::Pomlet
