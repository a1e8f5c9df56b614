#pragma once

#include "app/care/FoodListMenuLayer.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "app/ui/seasonal/SeasonalCommand.h"

namespace Verant::Pomlet {
class SeasonalTargetManager;
class TextBalloon;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// The food menu of the park's shared pet: the menu for another player's creature, with the room's free food on its
/// first tab, the feeds left today out of the day's limit, a balloon when the limit is reached, and the foods the pet
/// may not eat greyed out.
class ParkPlumpPygmyFoodListMenu final : public OthersPomletFoodListMenuLayer {
public:
    Task<> SetUp(const BioRecordPomletData& data, const std::pair<std::string, ClientFoodData>& laboFood,
                 const FoodList& foodItemIds, Actions actions, Callback<> showDisableFoodToaster,
                 FoodListHandlers handlers, const PomletSkinSetting* skin) override;
    void UpdateFoodList(const FoodList& foodItemIds) override;
    void SetRemainingFeedCount(int count);
    /// The day's limit, shown as "/3" and told by the balloon.
    void SetMaxFeedCount(int count);
    void PlayFeedCountCautionBalloon();
    void ApplySeasonal(const SeasonalCommands& commands);

    void Describe(Fields& fields) override;

protected:
    // It rises from the bottom of the screen like the room's notice, where a creature's own menus fade in.
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    /// Greys out every food the pet may not eat; the shop's cell counts as edible.
    void GrayOutUneatable();

    Ref<Text> feedCountText;
    Ref<Text> maxFeedCountText;
    Ref<TextBalloon> feedCountCautionBalloon;
    Ref<SeasonalTargetManager> seasonalManager;
    Callback<> onDisableButton;
};

/// What the shared pet's room is for, shown on the first visit and from the room's notice.
class ParkPlumpPygmyDescriptionLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<Q7Button> closeButton;
};

} // namespace Verant::Pomlet::Park
