#pragma once

#include "support/game/GameJourney.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

namespace Park {
class ParkHandlerBase;
class ParkHom;
class ParkPlayer;
class ParkPomlet;
class ParkScene;
} // namespace Park

class ParkRoomGuest;

/// Stops the wandering of the room's avatars and creatures, the own pair's too unless `own` is false, so that none
/// walks in front of what a journey taps next.
void StandStill(const Park::ParkHandlerBase& room, bool own = true);

/// Whether an avatar or a creature of the room stands at that point of the screen, where it takes a tap first.
bool FigureAt(const Park::ParkHandlerBase& room, Vec2 at);
/// Whether a figure stands at that point or within a step of it, where its pose or its walk may reach during a tap.
bool FigureNear(const Park::ParkHandlerBase& room, Vec2 at);

/// A point where a player sees one of the room's objects and a tap takes it, as `ParkGameJourney::TapObject` taps it,
/// with the room's other figures stood still; none where it shows nowhere clear of them.
std::optional<Vec2> ObjectPoint(const Park::ParkHandlerBase& room, std::string_view itemId);

/// Whether a tap at that point of the screen reaches the room: no screen, curtain or connecting mark lies over it.
bool ReachesTheRoom(Vec2 at);

/// A point of the room's ground where a tap lands on the ground itself: no screen lies over it, and no figure or
/// object of the room stands at it or a step from it. Searched from the lower left up; none if there is no such point.
std::optional<Vec2> OpenGround(const Park::ParkHandlerBase& room);

/// Expects each object of the room that stands on the ground by a fixed order to be drawn as the cells at its foot
/// are, whatever height its picture rises to: a figure standing just behind its foot is hidden by it, and one just
/// before it is drawn over it. The objects named in `inFront` are drawn before their neighbours on purpose.
void ExpectStandingObjectsDrawnFromTheirFoot(const Park::ParkHandlerBase& room,
                                             std::initializer_list<std::string_view> inFront = {});

/// Whether the room's player of that code shows words with these in them over its avatar, as once what the player
/// said has come over the room's streams.
bool Says(const Park::ParkHandlerBase& room, const std::string& mycode, std::string_view words);

/// How much of an avatar the room shows: of the points on its figure, in a grid of 10 by 10 over the screen from its
/// feet up, how many there are, how many of them no object of the room is drawn over, and which objects cover others.
struct AvatarCover {
    int hits = 0;
    int seen = 0;
    std::vector<std::string> covers;

    /// Whether a good part of the figure shows, as over its legs behind a table.
    bool Shows() const { return seen > hits / 4; }
};
AvatarCover CoverOf(const Park::ParkHandlerBase& room, const Park::ParkHom& avatar);

/// A journey that plays in the park.
class ParkGameJourney : public GameJourney {
protected:
    /// Comes in through the title as a new player and walks from the island's visit menu into the park's gate, until
    /// the player's pair stands in it.
    Ref<Park::ParkScene> EnterThePark();
    /// Waits for the park's scene once its load is over and the pair stands in its room. The room answers as ready
    /// before the load has ended, while the curtain still covers it and takes every tap.
    Ref<Park::ParkScene> WaitForRoom(std::string_view what);
    /// Waits for the room that a move from `left` leads to, once its load is over and the pair stands in it. The park's
    /// scene stays through a move and keeps the room being left until the next one takes its place, and that room
    /// answers as ready meanwhile, so a wait for any ready room could take the one that goes.
    Ref<Park::ParkScene> WaitForNextRoom(const Ref<Park::ParkHandlerBase>& left, std::string_view what);
    /// Taps a creature of the room on its own touch area, where no avatar, no creature in front of it and no object
    /// of the park behind it takes the tap first: the room's figures are stood still, and the creature is put a few
    /// steps aside where something stands in its way, as a player would tap it once it stood clear. The tap waits
    /// until no screen lies over that point.
    void TapCreature(const Park::ParkHandlerBase& room, Park::ParkPomlet& pomlet);
    /// Taps a player's avatar where no object of the room is drawn over it or takes the tap behind it, and no other
    /// avatar stands within a step of the point: an avatar's pose swings an arm out by a step between the frames of a
    /// tap, and the one in front takes it. The room's figures are stood still, and the avatar is put a few steps aside
    /// where it shows nowhere clear, as a player would tap it once it stood clear.
    void TapAvatar(const Park::ParkHandlerBase& room, const Park::ParkPlayer& player);
    /// Has the other player's pair stand in the gate, the avatar at (30, 26) and the creature beside it, and waits
    /// until the room shows the avatar arrived and ready.
    Ref<Park::ParkPlayer> StandInTheGate(ParkRoomGuest& other, const Park::ParkHandlerBase& room);
    /// Taps one of the room's objects where a player sees it: the point of its touch area nearest to the middle where
    /// it is drawn over every other object and every figure near, once no screen lies over it. The other figures of
    /// the room are stood still first, and where the object shows nowhere they step aside from it.
    void TapObject(const Park::ParkHandlerBase& room, std::string_view itemId);
    /// Taps the room at a point of its own once no screen lies over it, as a player waits for the curtain of its load
    /// or a screen that closes to go before tapping the ground or a figure.
    void TapTheRoom(Vec2 at);
    /// Stands every figure of the room, and has those in front of one of its objects stand a few steps aside, as a
    /// player walks the own pair away from what it hides before tapping it.
    void StepAsideFrom(const Park::ParkHandlerBase& room, std::string_view itemId);
    /// The other player, who sits beside the game's player, blocks it, and hears it go as its room hears anyone: gives
    /// how the room was told, "/exit" as for a player whom the server seats elsewhere.
    std::string BlockedBy(ParkRoomGuest& other);
    /// The room that the server seats the game's player in; empty for none.
    std::string SeatedOnTheServer();
    /// Taps a shop among the park's objects as the room's goodbye fails by a failure that sends the game to the title,
    /// and answers its popup while the shop's scene still waits for its shop's detail, which comes once the title has
    /// taken over. Ends with the title at rest, and shows its picture "title".
    void LeaveForTheTitleAsAShopLoads(Park::ParkScene& park, std::string_view shop);

private:
    /// Stops the room's figures and waits until each has ended the step it was in and the camera that follows the
    /// pair has come to rest.
    void StandStillAndSettle(const Park::ParkHandlerBase& room);
};

} // namespace Verant::Pomlet
