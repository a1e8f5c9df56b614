/*
 * Decides for each drag on a food cell whether the list scrolls or the food comes out. The handler
 * passes the begin to the scroll view in any case, because the direction is not known yet, and
 * lets the model look at each move. Once the model reports a feeding drag, the moves go to the
 * receiver alone until the end of the drag resets the model.
 */
#include "app/care/FoodListInputHandler.h"

#include "app/care/FoodItem.h"
#include "engine/scene/Fields.h"
#include "engine/ui/controls/ScrollView.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FoodListInputHandler);

void FoodListInputModel::Begin(Vec2 position)
{
    isBegin = true;
    beginPosition = position;
}

// True at most once per drag, since isFeeding blocks later calls. A move of (40, 50) has a squared
// length of 4100, over 64 * 64 = 4096, and is steeper than wide, so it feeds. A move of (50, 45)
// passes the distance but is too flat and scrolls; a later (10, 20) then feeds without passing the
// distance again.
bool FoodListInputModel::ValidatePosition(Vec2 position)
{
    if (!isBegin)
        return false;
    const Vec2 moved = position - beginPosition;
    // Once past the threshold the drag stays a drag, even when the finger comes back.
    if (glm::dot(moved, moved) > MovementThreshold * MovementThreshold)
        isDragging = true;
    const bool upward = std::abs(moved.x) <= std::abs(moved.y) && moved.y >= 0;
    if (!isDragging || !upward || isFeeding)
        return false;
    isFeeding = true;
    return true;
}

void FoodListInputModel::Reset()
{
    isDragging = false;
    isFeeding = false;
    beginPosition = {};
}

void FoodListInputHandler::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    OPTIONAL_FIELDS(scroll);
}

void FoodListInputHandler::Init(Weak<IFoodListInputReceiver> newReceiver, const Ref<FoodItem>& cell,
                                std::optional<ClientFoodData> foodData)
{
    receiver = std::move(newReceiver);
    foodItem = cell;
    // A cell made from its own template finds the list's scroll view above it.
    if (!scroll)
        scroll = GetNode().GetInParents<ScrollView>();
    inputModel.emplace(std::move(foodData));
}

bool FoodListInputHandler::HasFood() const
{
    // A master row with an empty id does not count as food.
    return inputModel && inputModel->FoodData() && inputModel->FoodData()->itemMst &&
           !inputModel->FoodData()->itemMst->id().empty();
}

void FoodListInputHandler::OnBeginDrag(PointerEvent& event)
{
    const Ref<IFoodListInputReceiver> taker = receiver.Lock();
    if (taker && !taker->IsDragging() && HasFood()) {
        // The cell's buttons must not fire at the end of a drag.
        event.CancelClick();
        inputModel->Begin(event.position);
    }
    if (scroll)
        scroll->OnBeginDrag(event);
}

void FoodListInputHandler::OnDrag(PointerEvent& event)
{
    const Ref<IFoodListInputReceiver> taker = receiver.Lock();
    if (taker && inputModel && inputModel->IsFeeding()) {
        taker->OnDrag(event);
        return;
    }
    if (taker && inputModel && inputModel->ValidatePosition(event.position)) {
        bool isHaving = true;
        if (const Ref<FoodItem> cell = foodItem.Lock())
            isHaving = cell->PlayBalloonIfNeeded();
        const Vec2 begin = inputModel->BeginPosition();
        // FoodData holds a value here: the model accepts a move only after Begin, which
        // OnBeginDrag calls only when HasFood is true.
        taker->Init(Vec3(begin.x, begin.y, 0), *inputModel->FoodData(), isHaving);
        return;
    }
    if (scroll)
        scroll->OnDrag(event);
}

void FoodListInputHandler::OnEndDrag(PointerEvent& event)
{
    if (inputModel) {
        // The receiver is told before Reset, which clears the very flag that is tested here.
        if (const Ref<IFoodListInputReceiver> taker = receiver.Lock(); taker && inputModel->IsFeeding())
            taker->OnEndDrag(event);
        inputModel->Reset();
    }
    if (scroll)
        scroll->OnEndDrag(event);
}

} // namespace Verant::Pomlet
