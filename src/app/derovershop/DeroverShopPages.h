#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/ui/seasonal/SeasonalCommand.h"

namespace Verant::Pomlet {

class Q7Button;
class SeasonalTargetManager;

/// A fixed page of the stand's keeper or its creature, who have no record on the server: all that it tells is in its
/// template, in the season's colours. It rises from the bottom over the park, which stays in sight around it; a tap
/// there or the back key closes it.
class DeroverShopPageLayer : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    /// The season's look of the keeper's pages, which the park reads under `SeasonalType`.
    void ApplySeasonal(const SeasonalCommands& commands);
    static constexpr const char* SeasonalType = "DeroverShopProfile";

protected:
    bool UseCurtain() const override { return true; }
    Color CurtainColor() const override { return Color{0, 0, 0, 0}; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<RectTransform> background;
    Ref<SeasonalTargetManager> seasonalManager;
};

/// The record of the stand's own creature, in place of a creature's record.
class DeroverShopBioRecordLayer final : public DeroverShopPageLayer {};

/// The small profile of the stand's keeper, in place of a player's.
class DeroverShopMiniProfileLayer final : public DeroverShopPageLayer {};

} // namespace Verant::Pomlet
