#pragma once

#include "app/Prelude.h"
#include "app/core/ServiceAccess.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/field/Cell.h"
#include "app/rigs/AvatarDef.h"
#include "engine/reactive/Subject.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace chatuser {
class ChatUser;
class PomletStatus;
} // namespace chatuser

namespace Verant::Pomlet {
class BioRecordPomletOwnerData;
}

namespace Verant::Pomlet::Park {

class ParkChatRoomMessageData;
class ParkHandlerBase;
class ParkPlayer;

/// Who stands in a park room: the own player, the others seated with it, and the characters of the room's island,
/// each a `ParkPlayer` listed by its user's code; and those taken out whose leave still plays, who go with the room if
/// it ends first. Every player comes in and goes out through here. How a player of the room is made, where its figures
/// start, how they are built and how a player leaves are the room's own operations, which a kind of room may do
/// otherwise: the part reaches them through links bound to the room.
class ParkRoomPlayers final : public Object, public ServiceAccess {
public:
    /// What only the room does with its players.
    struct Links {
        /// Makes a player of the room's kind: the own one or another, jumping in or standing there already.
        Callback<Ref<ParkPlayer>(bool, std::string, bool)> make;
        /// The cell the own avatar starts on, as the room draws it.
        Callback<CellPosition()> selfStart;
        /// Sets the first cells and facings of a player's avatar and creature, as the room places them.
        Callback<void(ParkPlayer&, CellPosition, AvatarDef::Direction, CellPosition, AvatarDef::Direction)> place;
        /// Builds the figures of the player of that code from their looks.
        Callback<Task<>(std::string, IslandHom::CreateParameter, IslandPomlet::CreateParameter)> build;
        /// Plays the leave of a player taken out, then calls back; one who came in anew replaces its old self.
        Callback<void(Ref<ParkPlayer>, Callback<>, bool)> leave;
        /// Who is in the room has changed: someone came, or someone's leave has ended.
        Callback<> changed;
        /// Someone was taken out of the room.
        Callback<> removed;
    };

    ParkRoomPlayers(ParkHandlerBase& room, Links links);
    ~ParkRoomPlayers() override;

    /// Every player in the room, in the order they came.
    const std::vector<Ref<ParkPlayer>>& All() const { return players; }
    std::vector<Ref<ParkPlayer>>::const_iterator begin() const { return players.begin(); }
    std::vector<Ref<ParkPlayer>>::const_iterator end() const { return players.end(); }
    /// The own player; none before it is made and after it has gone.
    const Ref<ParkPlayer>& Self() const { return self; }
    /// Whether the own player stands in the room and its figures are built.
    bool IsSelfReady() const;
    /// The player of that user, or of the user a message comes from; none when the user is not in the room.
    Ref<ParkPlayer> Get(const std::string& mycode) const;
    Ref<ParkPlayer> Get(const ParkChatRoomMessageData& message) const;
    bool Exists(const std::string& mycode) const;
    bool Exists(const ParkChatRoomMessageData& message) const;
    /// Whether the user's figures have come into view.
    bool IsAppeared(const std::string& mycode) const;
    /// The player whose creature it is; none for a creature of nobody in the room.
    Ref<ParkPlayer> WithPomlet(const IslandPomlet& pomlet) const;
    /// Who owns the creature, for its record: the player, or another user as the chat server told of them.
    Ref<BioRecordPomletOwnerData> OwnerData(const IslandPomlet& pomlet) const;
    /// The creature's state as its user's look tells it; none for a creature of nobody in the room.
    Ref<const ::chatuser::PomletStatus> StatusOf(const IslandPomlet& pomlet) const;
    /// Emits each player who leaves the room.
    const Observable<Ref<ParkPlayer>>& Leaves() const { return leaves; }

    /// The start cells of the own avatar and creature that the dress-up scene handed back, for the own player's first
    /// placing in the room.
    void SetStartCells(std::optional<CellPosition> hom, std::optional<CellPosition> pomlet);
    /// Makes the own player, once, and builds its figures where it starts.
    Task<> AddSelf(Ref<const ::chatuser::ChatUser> user);
    /// Where the own avatar has only just landed, while it still stands there or has yet to come into view: the others
    /// in the room tell where they stand only once it is there, so that it may have landed on one of them.
    std::optional<CellPosition> SelfJustLanded() const;
    /// The own avatar lands on another cell before it comes into view, having stepped aside from a player there; or,
    /// with none, it has jumped aside once it stood there and stays where it went.
    void MoveSelfLanding(std::optional<CellPosition> hom) { selfLanding = hom; }
    /// Where the own creature starts beside an avatar that starts on the given cell.
    CellPosition CompanionStart(CellPosition hom) const;
    /// Adds another player whose look may still be on its way; the one there already when the user is in the room.
    Ref<ParkPlayer> AddOther(const std::string& mycode, bool jumpIn);
    /// Adds another user, unless it is the player, and builds its figures from its look.
    Task<> SetUpOther(Ref<const ::chatuser::ChatUser> user, bool jumpIn);
    /// Puts the characters of the room's island where the island says, shown while their time runs.
    void PlaceCharacters();
    /// Shows the level and experience of a creature in the room as a message tells them.
    void UpdateExperience(IslandPomlet& pomlet, int level, int lifetimeTotal);
    /// Takes the user's player out of the room: its figures leave the map and play their leave, after which the dolls
    /// of that ids stand where the figures stood, when both are given and both figures were there.
    void Remove(const std::string& mycode, bool removeDuplicate);
    void Remove(const std::string& mycode, int homDollId, int pomletDollId, bool removeDuplicate);
    /// Disposes of every player at once, those still leaving too.
    void DisposeAll();
    /// Whether two looks of a user show alike: the avatar's outfit, name and level, and the main creature as it is
    /// drawn. What the room's messages tell as it changes, a creature's belly and experience, is left out.
    static bool LooksAlike(const ::chatuser::ChatUser& shown, const ::chatuser::ChatUser& told);
    /// The user's figures stand where the room last heard, which may no longer be so: the next place that the user
    /// tells is where they go.
    void ExpectPlaceTold(const std::string& mycode);
    /// Whether the user's next place told is where its figures go, once.
    bool TakePlaceTold(const std::string& mycode);

private:
    /// Which way the own pair faces on coming in: back the way it came along the same street.
    AvatarDef::Direction SelfFacing() const;

    Weak<ParkHandlerBase> room;
    Links links;
    std::vector<Ref<ParkPlayer>> players;
    Ref<ParkPlayer> self;
    /// Players taken out of the room whose leave still plays; they go with the room if it ends first.
    std::vector<Ref<ParkPlayer>> leaving;
    Subject<Ref<ParkPlayer>> leaves;
    /// The users whose figures go where they next tell, as `ExpectPlaceTold` says.
    std::set<std::string> placesToBeTold;
    std::optional<CellPosition> homStart;
    std::optional<CellPosition> pomletStart;
    /// Where the own avatar landed, and when, on the game's clock in seconds.
    std::optional<CellPosition> selfLanding;
    double selfLandedAt = 0;
};

} // namespace Verant::Pomlet::Park
