#pragma once

#include "app/core/AbstractHandler.h"

namespace island {
class VisitorHomeReply;
}

namespace Verant::Pomlet {

class VisitHandler;

/// On the home island: tells the player that a hungry creature has wandered off to someone's island, and takes the
/// player there to fetch it.
class PotRunawayHandler final : public AbstractHandler {
public:
    PotRunawayHandler(IAppHandlers& handlers, Ref<VisitHandler> visitHandler);

    /// The player's own creature stays on another island and can be fetched.
    bool ExistsPickupableRunawayPomlet() const;
    /// Asks whether to go and fetch it; `onClose` when the player stays.
    Task<> OpenRunawayPickupPopup(Callback<> onClose);

private:
    void VisitIslandForPickup();

    Ref<VisitHandler> visitHandler;
};

/// On a visited island where the player's runaway stays: the player finds it and takes it home.
class PotVisitRunawayHandler final : public AbstractHandler {
public:
    PotVisitRunawayHandler(IAppHandlers& handlers, bool pickupPomlet, Callback<> returnPotScene);

    bool PickupPomlet() const { return pickupPomlet; }
    /// The player found the creature: it may come home now.
    Task<> OpenRunawayFoundPopup(std::string pomletName);

private:
    Task<> GoToMyIsland();

    bool pickupPomlet;
    Callback<> returnPotScene;
};

} // namespace Verant::Pomlet
