#pragma once

#include "app/core/AbstractHandler.h"

#include <string>

namespace island {
class VisitorHomeReply;
}

namespace Verant::Pomlet {

class RunawayFoundPopup;
class VisitHandler;

/// On the home island: tells the player that a hungry creature has wandered off to someone's island, explains how to
/// fetch it and takes the player there, and tells of a creature that stayed here and has left.
class PotRunawayHandler final : public AbstractHandler {
public:
    /// Sends the player's avatar off the island alone, and calls back once it has gone.
    using JumpHom = Callback<void(Callback<>)>;

    /// Without a visit handler it makes its own, which sends the avatar off only once the island has answered.
    PotRunawayHandler(IAppHandlers& handlers, Ref<VisitHandler> visitHandler, JumpHom jumpHom);

    /// The player's own creature stays on another island and can be fetched.
    bool ExistsPickupableRunawayPomlet() const;
    /// A creature that stayed on this island has left it since the player last looked.
    bool ExistsDepartedPomletInfo() const;
    /// Where the creature is, with the way there and a hint on how fetching works.
    Task<> OpenRunawayPickupPopup();
    Task<> OpenRunawayHowToPopup();
    /// Asks for the island where the creature stays; once it answers the avatar leaves and the player goes there.
    /// When it refuses, the avatar stays and the player is asked again.
    void VisitIslandForPickup();
    /// Tells that the creature that stayed here went home (`isBack`) or on to someone else; `onClose` after OK.
    Task<> OpenDepartedPopup(bool isBack, std::string pomletName, Callback<> onClose);

private:
    Task<> OpenWanderingHelp();
    Task<> VisitForPickupAsync();
    Ref<VisitHandler> PickupVisitHandler();

    Ref<VisitHandler> visitHandler;
    JumpHom jumpHom;
    /// Set once the island to visit has answered and the avatar is on its way.
    bool departing = false;
};

/// On a visited island where the player's runaway stays: the player finds it, may thank the host, and takes it home.
class PotVisitRunawayHandler final : public AbstractHandler {
public:
    /// Sends a friend request to the player of that code and name; success or failure is told back.
    using RequestFriendAction =
        Callback<void(std::string mycode, std::string nickname, Callback<> onSuccess, Callback<> onFailure)>;
    /// Opens that player's board with a comment ready to post.
    using OpenBbsAction = Callback<void(std::string mycode, std::string comment)>;

    PotVisitRunawayHandler(IAppHandlers& handlers, bool pickupPomlet, Callback<> returnPotScene,
                           Ref<const ::island::VisitorHomeReply> otherInfo = {}, RequestFriendAction requestFriend = {},
                           OpenBbsAction openBbs = {});

    /// This visit is to fetch the player's creature.
    bool ExistsPickupableRunawayPomlet() const { return pickupPomlet; }
    bool PickupPomlet() const { return pickupPomlet; }
    /// The player found the creature: it may come home now.
    Task<> OpenRunawayFoundPopup(std::string pomletName);

    void RequestFriend();
    void OpenBbs();
    Task<> GoToMyIsland();

private:
    bool pickupPomlet;
    Ref<const ::island::VisitorHomeReply> otherInfo;
    Callback<> returnPotScene;
    RequestFriendAction requestFriend;
    OpenBbsAction openBbs;
    Weak<RunawayFoundPopup> foundPopup;
};

} // namespace Verant::Pomlet
