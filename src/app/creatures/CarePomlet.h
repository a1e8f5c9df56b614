#pragma once

#include "app/creatures/IslandPomlet.h"

namespace Verant::Pomlet {

class CarePomletAgent;

/// One of the visiting researcher's creatures on the player's island: a creature that walks about among the player's
/// own, never uses a toy twice in a row, and belongs to nobody on the island.
class CarePomlet final : public IslandPomlet {
public:
    /// Null when the species has no rig. The maker hands it its sound service next.
    static Task<Ref<CarePomlet>> CreateSelfAsync(CreateParameter param, float creatureDefaultScale, Ref<Node> parent);

    void SetupAgent(ICellMap& map, IsShownBioRecord isShownBioRecord, GetActionItem getActionItem,
                    ParkDefines::ScreenType screenType) override;
    bool IsCarePomlet() const override { return true; }
    bool CanMove() const override;

    /// Its agent, none before `SetupAgent`.
    CarePomletAgent* GetAgent() const;
};

} // namespace Verant::Pomlet
