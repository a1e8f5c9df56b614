#pragma once

#include "app/care/CareItemCell.h"
#include "app/care/ClientFoodData.h"

namespace Verant::Pomlet {

class FoodListInputHandler;
class IFoodListInputReceiver;

/// One cell of a food list: the food's picture, how many are left and a give button; or, without a food, the cell
/// that opens the food shop. A food that is out of stock plays a balloon instead of being given, and one can be
/// dragged up onto the island.
class FoodItem : public CareItemCell {
public:
    using FeedAction = Callback<void(const std::string& itemId, const Ref<const ::item::FeedEffectData>& effect)>;
    using DetailAction = ItemAction;

    /// Shows the food, or the add cell when there is none. Without a receiver the cell cannot be dragged.
    void Initialize(const std::optional<ClientFoodData>& data, Weak<IFoodListInputReceiver> inputController);
    /// Wires the buttons; call it once, when the cell is made. `detail` and `onDisable` may be empty.
    void SetAction(FeedAction feed, DetailAction detail, Callback<> onDisable);
    /// True when there is stock; otherwise plays the balloon.
    bool PlayBalloonIfNeeded();
    void ActivateGrayOut(bool grayOut);
    void SetFeedButtonInteractable(bool interactable) { SetGiveInteractable(interactable); }

    bool IsPlumpEat() const { return isPlumpEat; }
    bool IsMysteryFeed() const { return isMysteryFeed; }
    bool HasFood() const { return HasItem(); }

    void Describe(Fields& fields) override;

private:
    Ref<FoodListInputHandler> foodListInputHandler;
    Ref<Q7Button> infoDisableButton;
    Ref<Q7Button> feedingDisableButton;
    Ref<Q7Image> countDisableImg;
    Ref<Q7Button> thumbDisableButton;

    bool isPlumpEat = false;
    bool isMysteryFeed = false;
    Ref<const ::item::FeedEffectData> effect;
    FeedAction onFeed;
};

} // namespace Verant::Pomlet
