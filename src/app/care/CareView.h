#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <optional>
#include <utility>

namespace Engine {
class Camera;
}

namespace Verant::Pomlet {

class IslandPomlet;
class PotCameraHandler;

/// Keeps a creature in sight while its record or food list covers the lower half of the screen: the view slides so
/// that the creature stands between the care screens and the header, closing in near the island's lower edge, and
/// goes back where the player left it once the care screens have all closed.
///
///     careView.BringAbove(*this, cameraHandler, *mainCamera, pomlet, [this] { return RecordOpen(); });
class CareView {
public:
    /// Moves the view for the creature unless it stands in sight already. The first move of a visit to the care
    /// screens remembers the view, which comes back once `careScreensOpen` answers false.
    void BringAbove(Owner owner, const Ref<PotCameraHandler>& cameraHandler, const Camera& camera,
                    const IslandPomlet& pomlet, std::function<bool()> careScreensOpen);

private:
    std::optional<std::pair<Vec3, float>> viewBefore;
    Subscription watch;
};

} // namespace Verant::Pomlet
