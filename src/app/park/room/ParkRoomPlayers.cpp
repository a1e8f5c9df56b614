/*
 * Keeps the list of players in a park room, the own one among them, and takes a player from being
 * listed through getting figures to leaving. Adding lists a player before any figures exist, and
 * the figures are built afterwards through the functions the room hands in as links, so code that
 * looks a player up may meet one with nothing to show yet. Removal takes the player off the list
 * at once but holds it in a second list until its leave ends, when dolls may be put up where the
 * figures stood. The room is held weakly, so it is locked anew in each method that works on it,
 * and again in the callback that ends a leave.
 */
#include "app/park/room/ParkRoomPlayers.h"
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/core/TimeUtility.h"
#include "app/field/CellMap.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/chat/ParkMapMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkLayouter.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/room/ParkRoomDolls.h"
#include "app/park/room/ParkRoomInterface.h"
#include "app/park/room/ParkRoomLooks.h"
#include "chatgen1/chatuser/chatuser.pb.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

namespace {

/// How far from its avatar the own creature starts.
constexpr int CompanionDistance = 10;
/// How long after landing the own avatar still learns where the others in the room stand.
constexpr double JustLandedSeconds = 20;

/// The areas of the maps that list this area, in the master's order.
std::vector<std::string> AreasBesides(const ChatMasterHandler& chatMaster, const std::string& areaId)
{
    std::vector<std::string> areas;
    for (const auto& group : chatMaster.ParkMap().GetAll()) {
        for (const ::roadmap::LoadMapInfo& map : group->load_map_list()) {
            const bool lists = std::ranges::any_of(
                map.ar_list(), [&](const ::roadmap::LoadMapAreaInfo& area) { return area.cr_ty_id() == areaId; });
            if (!lists)
                continue;
            // The whole list of the map goes in, the area itself included. With maps A, B, C and
            // D, B, asking for B gives A, B, C, D, B.
            for (const ::roadmap::LoadMapAreaInfo& area : map.ar_list())
                areas.push_back(area.cr_ty_id());
        }
    }
    return areas;
}

// The first position counts when an area is listed twice. An unlisted area gives -1, which
// compares as lying before every listed one.
int IndexOf(const std::vector<std::string>& areas, const std::string& areaId)
{
    const auto found = std::ranges::find(areas, areaId);
    return found == areas.end() ? -1 : static_cast<int>(found - areas.begin());
}

/// Where a character's figure stands and whether it shows, now.
struct NpcPlacement {
    CellPosition cell{0};
    AvatarDef::Direction direction = AvatarDef::Direction::LEFT_DOWN;
    bool shown = false;
};

// A bound of 0 leaves that side open, and both bounds are exclusive: from 1000 to 2000 the status
// holds at 1001 and 1999, but not at 1000 or 2000. Outside that time, or without a status, the
// result is the default placement, which is not shown.
NpcPlacement PlaceNpc(const ::roadmap::NPCStatus* status, std::int64_t now)
{
    if (!status || (status->start_at() != 0 && now <= status->start_at()) ||
        (status->end_at() != 0 && now >= status->end_at()))
        return {};
    return {{status->pos_x(), status->pos_y(), 0},
            status->looking_right() ? AvatarDef::Direction::RIGHT_DOWN : AvatarDef::Direction::LEFT_DOWN,
            status->showable()};
}

} // namespace

// In the body, room is the parameter, not the weak member of the same name, so it can be used
// without a lock.
ParkRoomPlayers::ParkRoomPlayers(ParkHandlerBase& room, Links links) : room(&room), links(std::move(links))
{
    BindServices(room.AppHandlers());
}

ParkRoomPlayers::~ParkRoomPlayers() = default;

bool ParkRoomPlayers::IsSelfReady() const
{
    return self && self->Ready();
}

// Searches listed players only: one that is still jumping away after Remove is not found, so its
// code is free for a newcomer.
Ref<ParkPlayer> ParkRoomPlayers::Get(const std::string& mycode) const
{
    const auto found = std::ranges::find(players, mycode, &ParkPlayer::MyCode);
    return found == players.end() ? nullptr : *found;
}

Ref<ParkPlayer> ParkRoomPlayers::Get(const ParkChatRoomMessageData& message) const
{
    return Get(message.Mycode);
}

bool ParkRoomPlayers::Exists(const std::string& mycode) const
{
    return static_cast<bool>(Get(mycode));
}

bool ParkRoomPlayers::Exists(const ParkChatRoomMessageData& message) const
{
    return Exists(message.Mycode);
}

bool ParkRoomPlayers::IsAppeared(const std::string& mycode) const
{
    const Ref<ParkPlayer> player = Get(mycode);
    return player && player->Appeared().Value();
}

Ref<ParkPlayer> ParkRoomPlayers::WithPomlet(const IslandPomlet& pomlet) const
{
    // Compares by address, so the very same creature object is needed. A player without a creature
    // holds null here and never matches.
    const auto owner = std::ranges::find_if(
        players, [&pomlet](const Ref<ParkPlayer>& player) { return player->Pomlet().Get() == &pomlet; });
    return owner == players.end() ? nullptr : *owner;
}

Ref<BioRecordPomletOwnerData> ParkRoomPlayers::OwnerData(const IslandPomlet& pomlet) const
{
    // The own creature is answered from the account, so it needs neither a listed player nor a
    // user record.
    if (pomlet.Self())
        return Make<BioRecordPomletOwnerData>(UserModel().Account());
    const Ref<ParkPlayer> player = WithPomlet(pomlet);
    return player && player->UserData() ? Make<BioRecordPomletOwnerData>(*player->UserData()) : nullptr;
}

Ref<const ::chatuser::PomletStatus> ParkRoomPlayers::StatusOf(const IslandPomlet& pomlet) const
{
    const Ref<ParkPlayer> player = WithPomlet(pomlet);
    if (!player || !player->UserData())
        return nullptr;
    // The status lies inside the user record, so the reference is made with the record's holder.
    // UpdateExperience swaps in a new record, so a status fetched earlier keeps the old level.
    return Ref<const ::chatuser::PomletStatus>(&player->UserData()->pom_sts(), player->UserData().Holder());
}

// The cells wait here until AddSelf takes them, and serve for one entry only.
void ParkRoomPlayers::SetStartCells(std::optional<CellPosition> hom, std::optional<CellPosition> pomlet)
{
    homStart = hom;
    pomletStart = pomlet;
}

AvatarDef::Direction ParkRoomPlayers::SelfFacing() const
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!owner)
        return AvatarDef::Direction::RIGHT_DOWN;
    const RoomData& here = owner->CurrentRoomData();
    const RoomData& before = owner->PrevRoomData();
    // Without a gate shared by both rooms the order of areas tells nothing about the way walked,
    // so the default facing is used.
    if (before.GateId.empty() || before.GateId != here.GateId)
        return AvatarDef::Direction::RIGHT_DOWN;
    // With areas A, B, C, stepping from C into B compares 2 with 1 and faces left; stepping from A
    // into B compares 0 with 1 and faces right. A former area that is not listed counts as -1 and
    // faces right too.
    const std::vector<std::string> areas = AreasBesides(ChatMaster(), here.AreaId);
    return IndexOf(areas, before.AreaId) > IndexOf(areas, here.AreaId) ? AvatarDef::Direction::LEFT_DOWN
                                                                       : AvatarDef::Direction::RIGHT_DOWN;
}

Task<> ParkRoomPlayers::AddSelf(Ref<const ::chatuser::ChatUser> user)
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    // A room lists at most one own player: a second call ends here and leaves the handed start
    // cells untaken.
    if (!owner || std::ranges::any_of(players, [](const Ref<ParkPlayer>& player) { return player->Self(); }))
        co_return;
    self = links.make(true, UserModel().Account().Mycode(), true);
    self->SetUserData(user);
    self->SetScreenType(owner->GetScreenType());
    players.push_back(self);
    const Ref<ParkPlayer> player = self;

    // The start cell is always drawn, also when the dress-up scene handed the pair's own cells back.
    const CellPosition start = links.selfStart();
    // The exchange empties the member, so a later entry does not land on cells handed over for
    // this one.
    const CellPosition hom = std::exchange(homStart, std::nullopt).value_or(start);
    CellPosition pomlet = CompanionStart(hom);
    // A handed cell off the ground falls back to the avatar's cell, not to the companion cell
    // worked out above.
    if (const auto handed = std::exchange(pomletStart, std::nullopt))
        pomlet = owner->PotMap().IsOnGround(handed->x, handed->y) ? *handed : hom;

    // Coming back along the same street from further on, the pair faces the way it came.
    const AvatarDef::Direction facing = SelfFacing();
    // Landing cell and time are noted before the build is awaited, so SelfJustLanded already
    // answers while the figures are still being made.
    links.place(*player, hom, facing, pomlet, facing);
    selfLanding = hom;
    selfLandedAt = Time::Now();
    co_await links.build(player->MyCode(), owner->Looks().SelfHom(), owner->Looks().SelfPomlet());
}

CellPosition ParkRoomPlayers::CompanionStart(CellPosition hom) const
{
    // An avatar at x 30 gets its creature at 40 when its screen position is left of zero, and at
    // 20 otherwise, zero included.
    const CellPosition pomlet{Cell::ToScreenSpace(hom).x < 0 ? hom.x + CompanionDistance : hom.x - CompanionDistance,
                              hom.y, hom.z};
    // Ten cells off may lie beyond the room's ground: the creature then starts beside its avatar.
    const Ref<ParkHandlerBase> owner = room.Lock();
    return owner && owner->PotMap().IsOnGround(pomlet.x, pomlet.y) ? pomlet : hom;
}

// Gives the landing cell for up to 20 seconds after landing, and nothing once the avatar stands on
// another cell.
std::optional<CellPosition> ParkRoomPlayers::SelfJustLanded() const
{
    if (!self || !selfLanding || Time::Now() - selfLandedAt > JustLandedSeconds)
        return std::nullopt;
    // Before the figure appears there is no standing place to compare, so the landing cell is
    // taken as it is.
    if (!self->IsAppeared())
        return selfLanding;
    const Ref<ParkHom> hom = self->Diz();
    return hom && hom->GetCellPosition() == *selfLanding ? selfLanding : std::nullopt;
}

// Calling this again for a listed player returns that same player and ignores jumpIn, so callers
// may add first and set up later.
Ref<ParkPlayer> ParkRoomPlayers::AddOther(const std::string& mycode, bool jumpIn)
{
    if (Ref<ParkPlayer> existing = Get(mycode))
        return existing;
    const Ref<ParkHandlerBase> owner = room.Lock();
    Ref<ParkPlayer> player = links.make(false, mycode, jumpIn);
    if (!player)
        return nullptr;
    if (owner)
        player->SetScreenType(owner->GetScreenType());
    players.push_back(player);
    // Whether the user shows here decides whether the friends' list may still join them elsewhere.
    player->Disposables.Add(player->Appeared().Skip(1).Subscribe(this, [this](bool) { links.changed(); }));
    // The subscription skips the first value, so the adding itself is reported here.
    links.changed();
    return player;
}

Task<> ParkRoomPlayers::SetUpOther(Ref<const ::chatuser::ChatUser> user, bool jumpIn)
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    // The own player has its own way in through AddSelf and is never set up as another.
    if (!owner || !user || user->my_cd() == UserModel().Account().Mycode())
        co_return;
    // Their looks may have changed since their comments were read.
    if (const Ref<ParkChatLogHandler>& log = owner->Interface().ChatLog())
        log->AddRenewThumbnailMycode(user->my_cd());
    const Ref<ParkPlayer> player = AddOther(user->my_cd(), jumpIn);
    if (!player)
        co_return;
    // Set before the check for figures, so that a player who keeps its figures still takes the
    // newer record.
    player->SetUserData(user);
    // A player found again in the room's list keeps the figures it has; the mass field's players have no avatar.
    if (player->HasFigures())
        co_return;
    co_await links.build(user->my_cd(), owner->Looks().OtherHom(*user), owner->Looks().OtherPomlet(*user));
}

void ParkRoomPlayers::PlaceCharacters()
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!owner)
        return;
    // One time for the whole pass, so both figures of a character are judged at the same moment.
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    const auto island = ChatMaster().ParkIsland().Get(owner->CurrentRoomData().IslandId);
    if (!island)
        return;
    using Scale = ParkPlayerCreatureProperties::ScaleStatusType;
    // Walks a copy of the list, so a change to the list during the pass does not upset the loop.
    for (const Ref<ParkPlayer>& player : std::vector(players)) {
        const auto npc = std::ranges::find_if(island->npc_list(), [&](const ::roadmap::NPCInfo& info) {
            return info.user().my_cd() == player->MyCode();
        });
        if (npc == island->npc_list().end())
            continue;
        const NpcPlacement hom = PlaceNpc(npc->has_hom_status() ? &npc->hom_status() : nullptr, now);
        const NpcPlacement pomlet = PlaceNpc(npc->has_pomlet_status() ? &npc->pomlet_status() : nullptr, now);
        if (const Ref<ParkPomlet> figure = player->Pomlet()) {
            figure->isNpc = true;
            // A character without a creature status counts as not movable.
            figure->isMovableNpc = npc->has_pomlet_status() && npc->pomlet_status().pomlet_can_move();
        }
        player->SetInitialPropertiesNpc(ParkPlayerCreatureProperties{hom.cell, hom.direction, Scale::Default,
                                                                     pomlet.cell, pomlet.direction, Scale::Default,
                                                                     ExternalPomletAttachType::None},
                                        hom.shown, pomlet.shown);
    }
    if (const Ref<ParkLayouter>& layouter = owner->Layouter())
        layouter->ShowVirtualCharacterNames();
}

void ParkRoomPlayers::UpdateExperience(IslandPomlet& pomlet, int level, int lifetimeTotal)
{
    const Ref<ParkPlayer> player = WithPomlet(pomlet);
    if (!player || !player->UserData())
        return;
    // The record is shared with whoever read it: the player gets a changed copy.
    auto user = Share(::chatuser::ChatUser(*player->UserData()));
    // Only level and lifetime total change; the rest of the copied record stays as it was.
    user->mutable_pom_sts()->mutable_exp()->set_level(level);
    user->mutable_pom_sts()->mutable_exp()->set_lifetime_total(lifetimeTotal);
    player->SetUserData(user);
}

void ParkRoomPlayers::Remove(const std::string& mycode, bool removeDuplicate)
{
    // Doll ids of -1 fail the test for at least 1 when the leave ends, so no dolls are put up.
    Remove(mycode, -1, -1, removeDuplicate);
}

void ParkRoomPlayers::Remove(const std::string& mycode, int homDollId, int pomletDollId, bool removeDuplicate)
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    const Ref<ParkPlayer> player = Get(mycode);
    if (!owner || !player)
        return;
    // Where the figures stood, before anything is taken away: dolls may stand there once the player has gone.
    const Vec3 homAt = owner->GetHomPosition(*player);
    const Vec3 pomletAt = player->Pomlet() ? player->Pomlet()->GetNode().WorldPosition() : Vec3{0, 0, 0};
    int homOrder = owner->GetHomSortOrder(*player);
    int pomletOrder = player->Pomlet() ? player->Pomlet()->SortOrder() : -1;
    const bool bothExisted = owner->CreatureExists(*player);
    // Remembered to be compared when the leave ends: a different count then means the dolls of
    // this code were taken down meanwhile, and none may follow.
    const int dollsTakenDown = owner->Dolls().TakenDown(mycode);
    if (player->Diz())
        owner->PotMap().RemoveCellObject(*player->Diz());
    if (player->Pomlet())
        owner->PotMap().RemoveCellObject(*player->Pomlet());
    // Ends the subscription made in AddOther, so the figures vanishing during the leave no longer
    // report through it.
    player->Disposables.Clear();
    // An expectation ends with the player. A caller that removes and adds someone again must
    // therefore call ExpectPlaceTold after the removal, as the join does.
    placesToBeTold.erase(mycode);
    std::erase(players, player);
    if (player == self)
        self = nullptr;
    leaves.OnNext(player);
    player->DisposeTask();
    std::erase_if(leaving, [](const Ref<ParkPlayer>& left) { return left->IsDisposed(); });
    // Off the main list, the player is held here until the callback below drops it or DisposeAll
    // disposes of it.
    leaving.push_back(player);
    // The leave ends in the room: nothing comes of it once the room has gone.
    links.leave(player,
                {owner.Get(),
                 [this, mycode, homDollId, pomletDollId, bothExisted, dollsTakenDown, homAt, pomletAt, homOrder,
                  pomletOrder, left = player.Get()]() mutable {
                     // The raw pointer is only compared, never followed, so the callback itself
                     // does not keep the player alive.
                     std::erase_if(leaving, [left](const Ref<ParkPlayer>& other) { return other.Get() == left; });
                     links.changed();
                     const Ref<ParkHandlerBase> here = room.Lock();
                     // A player who came back or gave the place up while its pair jumped away keeps no place here.
                     if (!here || !bothExisted || homDollId < 1 || pomletDollId < 1 ||
                         here->Dolls().TakenDown(mycode) != dollsTakenDown)
                         return;
                     // Two dolls of one order would flicker: the one higher on the screen stands behind.
                     if (homOrder == pomletOrder) {
                         // With both at order 5 and the avatar higher up, the avatar's doll gets 4
                         // and the creature's keeps 5. At equal height the creature's doll goes
                         // behind.
                         if (homAt.y > pomletAt.y)
                             --homOrder;
                         else
                             --pomletOrder;
                     }
                     here->Dolls().AddHom(mycode, homDollId, homAt, homOrder, true);
                     here->Dolls().AddPomlet(mycode, pomletDollId, pomletAt, pomletOrder, true);
                 }},
                removeDuplicate);
    links.removed();
}

bool ParkRoomPlayers::LooksAlike(const ::chatuser::ChatUser& shown, const ::chatuser::ChatUser& told)
{
    // Copies just the parts that count for the look and compares them serialized. Records that
    // differ only in satiation or experience are alike, so what UpdateExperience writes does not
    // change the result.
    const auto drawn = [](const ::chatuser::ChatUser& user) {
        ::chatuser::ChatUser look;
        *look.mutable_hm_eq() = user.hm_eq();
        *look.mutable_user_level() = user.user_level();
        *look.mutable_pom_sts() = user.pom_sts();
        look.mutable_pom_sts()->clear_satiation();
        look.mutable_pom_sts()->clear_exp();
        return look.SerializeAsString();
    };
    return drawn(shown) == drawn(told);
}

void ParkRoomPlayers::ExpectPlaceTold(const std::string& mycode)
{
    placesToBeTold.insert(mycode);
}

bool ParkRoomPlayers::TakePlaceTold(const std::string& mycode)
{
    // Answers true once for each expectation: the first place told makes the player walk there,
    // and a later one finds nothing to take.
    return placesToBeTold.erase(mycode) > 0;
}

void ParkRoomPlayers::DisposeAll()
{
    // The member is emptied before the first Dispose, so whatever a disposal sets off finds no
    // listed players and cannot disturb the loop.
    for (const Ref<ParkPlayer>& player : std::exchange(players, {}))
        player->Dispose();
    // Those who left and still jump away go with the room, as do those who left while it was being left: their jump
    // would hold them until it ends, and no frame may come to end it.
    for (const Ref<ParkPlayer>& player : std::exchange(leaving, {}))
        player->Dispose();
    self = nullptr;
}

} // namespace Verant::Pomlet::Park
