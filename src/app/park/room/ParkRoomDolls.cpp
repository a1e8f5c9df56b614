#include "app/park/room/ParkRoomDolls.h"
#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/player/ParkDollHolder.h"
#include "app/park/player/ParkDollObject.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/zodovodi/ZodOvodiActionParameters.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "chatgen1/chatarea/chatarea.pb.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include <cstdlib>
#include <utility>

namespace Verant::Pomlet::Park {

namespace {

using DollMap = std::map<std::string, ParkRoomDolls::Placed>;

constexpr float DollEnterDelaySeconds = 0.1f;

/// Destroys the doll of that code at once and forgets it.
void DestroyDoll(DollMap& dolls, const std::string& mycode)
{
    const auto found = dolls.find(mycode);
    if (found == dolls.end())
        return;
    if (found->second.doll)
        found->second.doll->GetNode().Destroy();
    dolls.erase(found);
}

/// Forgets this very doll, only if the code still has it: a doll placed since stays.
void ForgetOwnDoll(DollMap& dolls, const std::string& mycode, const Ref<ParkDollObject>& doll)
{
    if (const auto found = dolls.find(mycode); found != dolls.end() && found->second.doll == doll)
        dolls.erase(found);
}

/// Whether the doll stands away from a place, by a step to another cell at least. An avatar's doll stands where its
/// user stood on stepping out, which the server keeps as a cell; a creature's strays about its user and says nothing.
bool StandsAwayFrom(const ParkRoomDolls::Placed& placed, Vec3 place)
{
    return std::abs(placed.position.x - place.x) > Cell::CELL_WIDTH_HALF / 2 ||
           std::abs(placed.position.y - place.y) > Cell::CELL_HEIGHT_HALF / 2;
}

/// What an entry of the area's state says of a doll: whose, which figure, which doll and where. None when a part
/// is missing or is not what it must be.
struct AreaStateDoll {
    std::string mycode;
    bool hom = false;
    int dollId = 0;
    CellPosition cell{0};
};

std::optional<AreaStateDoll> ReadAreaStateDoll(const std::string& json)
{
    ZodOvodiActionAdditionalParameters values;
    values.FromJson(json);
    const auto myc = values.TryGetMycode();
    const auto figure = values.TryGetHomOrPomlet();
    const auto dollId = values.TryGetDollId();
    const auto cell = values.TryGetPosition();
    if (!myc || myc->empty() || !figure || (*figure != "hom" && *figure != "pomlet") || !dollId || !cell ||
        cell->x < 0 || cell->y < 0 || cell->x >= CellMap::MapWidth || cell->y >= CellMap::MapHeight)
        return std::nullopt;
    return AreaStateDoll{*myc, *figure == "hom", *dollId, {cell->x, cell->y, 0}};
}

} // namespace

ParkRoomDolls::ParkRoomDolls(ParkHandlerBase& room) : room(&room) {}

ParkRoomDolls::~ParkRoomDolls() = default;

Ref<ParkDollObject> ParkRoomDolls::Place(ParkDefines::ParkDollType type, int dollId, Vec3 position, bool animate) const
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!owner || !owner->SceneTransform())
        return nullptr;
    const ParkRoomSetup& setup = owner->Setup();
    const Ref<Template> prefab =
        setup.getDollObject ? setup.getDollObject(type, dollId) : ParkDollHolder::GetBuiltIn(type, dollId);
    if (!prefab)
        return nullptr;
    Ref<ParkDollObject> doll = prefab->Instantiate<ParkDollObject>(Ref<Node>(owner->SceneTransform()));
    if (!doll) {
        Log::Warning("park: the doll {0} of kind {1} is no doll", dollId, static_cast<int>(type));
        return nullptr;
    }
    doll->GetNode().SetWorldRotation(Rotation(1, 0, 0, 0));
    doll->GetNode().SetWorldPosition({position.x, animate ? ParkDollObject::OffScreenY : position.y, position.z});
    return doll;
}

Ref<ParkDollObject> ParkRoomDolls::PlaceOnMap(ParkDefines::ParkDollType type, int dollId, Vec3 position, int sortOrder,
                                              bool animate)
{
    Ref<ParkDollObject> doll = Place(type, dollId, position, animate);
    if (!doll)
        return nullptr;
    doll->SetOrderInLayerInChildren(sortOrder);
    if (animate)
        doll->PlayEnter(position.y, {this, [this] { PlayJumpSound(true); }}, {}, ParkHandlerBase::SecUntilDollLanding,
                        DollEnterDelaySeconds);
    return doll;
}

void ParkRoomDolls::AddHom(const std::string& mycode, int dollId, Vec3 position, int sortOrder, bool animate)
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!owner)
        return;
    const Ref<ParkDollObject> doll = owner->AddHomDoll(mycode, dollId, position, sortOrder, animate);
    if (!doll)
        return;
    // A room that keeps its dolls in slots may hand back the one the user has already.
    if (const auto found = homs.find(mycode); found != homs.end() && found->second.doll != doll)
        ReleaseHom(mycode);
    homs[mycode] = {doll, dollId, position};
}

void ParkRoomDolls::AddPomlet(const std::string& mycode, int dollId, Vec3 position, int sortOrder, bool animate)
{
    const Ref<ParkDollObject> doll =
        PlaceOnMap(ParkDefines::ParkDollType::Pomlet, dollId, position, sortOrder, animate);
    if (!doll)
        return;
    DestroyDoll(pomlets, mycode);
    pomlets[mycode] = {doll, dollId, position};
}

bool ParkRoomDolls::Has(const std::string& mycode) const
{
    return homs.contains(mycode) && pomlets.contains(mycode);
}

void ParkRoomDolls::Remove(const std::string& mycode, bool animate)
{
    if (mycode.empty())
        return;
    ++takenDown[mycode];
    const Callback<> jumpOutSound{this, [this] { PlayJumpSound(false); }};
    if (const auto found = homs.find(mycode); found != homs.end()) {
        if (!animate || !found->second.doll) {
            ReleaseHom(mycode);
        } else {
            // The jump ends only this doll: one placed for the same user meanwhile stays.
            const Ref<ParkDollObject> doll = found->second.doll;
            doll->PlayOut({this,
                           [this, mycode, doll] {
                               if (const Ref<ParkHandlerBase> owner = room.Lock())
                                   owner->ReleaseHomDoll(doll);
                               ForgetOwnDoll(homs, mycode, doll);
                           }},
                          jumpOutSound);
        }
    }
    if (const auto found = pomlets.find(mycode); found != pomlets.end()) {
        if (!animate || !found->second.doll) {
            DestroyDoll(pomlets, mycode);
        } else {
            const Ref<ParkDollObject> doll = found->second.doll;
            doll->PlayOut({this,
                           [this, mycode, doll] {
                               if (doll)
                                   doll->GetNode().Destroy();
                               ForgetOwnDoll(pomlets, mycode, doll);
                           }},
                          jumpOutSound);
        }
    }
}

int ParkRoomDolls::TakenDown(const std::string& mycode) const
{
    const auto found = takenDown.find(mycode);
    return found == takenDown.end() ? 0 : found->second;
}

void ParkRoomDolls::AddFromAreaState(const ::chatarea::AreaState& areaState)
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!owner)
        return;
    const std::string& own = owner->GetUserModel().Account().Mycode();
    for (const auto& entry : areaState.entrylist()) {
        const auto doll = ReadAreaStateDoll(entry.additinal_json());
        if (!doll)
            continue;
        if (doll->mycode == own || owner->Players().Exists(doll->mycode))
            continue;
        const Vec3 screen = Cell::ToScreenSpace(doll->cell);
        const int sortOrder = Cell::CalculateOrderInLayer(screen);
        if (doll->hom && !homs.contains(doll->mycode))
            AddHom(doll->mycode, doll->dollId, owner->GetDollPosForHom(doll->cell), sortOrder, true);
        else if (!doll->hom && !pomlets.contains(doll->mycode))
            AddPomlet(doll->mycode, doll->dollId, screen, sortOrder, true);
    }
}

ParkRoomDolls::Stand ParkRoomDolls::StandOf(const std::string& mycode) const
{
    const auto idOf = [&](const DollMap& dolls) {
        const auto found = dolls.find(mycode);
        return found == dolls.end() ? 0 : found->second.dollId;
    };
    return {.takenDown = TakenDown(mycode), .homDollId = idOf(homs), .pomletDollId = idOf(pomlets)};
}

void ParkRoomDolls::HearAgain()
{
    standingBeforeHearingAgain.clear();
    for (const DollMap* dolls : {&homs, &pomlets})
        for (const auto& [mycode, placed] : *dolls)
            standingBeforeHearingAgain.emplace(mycode, StandOf(mycode));
}

void ParkRoomDolls::TakeDownUnkept(const ::chatarea::AreaState& areaState)
{
    const std::map<std::string, Stand> standing = std::exchange(standingBeforeHearingAgain, {});
    const Ref<ParkHandlerBase> owner = room.Lock();
    // The dolls that the state keeps for each user, by their ids, and where it keeps the avatar's.
    struct Kept {
        Stand ids;
        std::optional<CellPosition> homCell;
    };
    std::map<std::string, Kept> kept;
    for (const auto& entry : areaState.entrylist()) {
        const auto doll = ReadAreaStateDoll(entry.additinal_json());
        if (!doll)
            continue;
        Kept& user = kept[doll->mycode];
        if (doll->hom) {
            user.ids.homDollId = doll->dollId;
            user.homCell = doll->cell;
        } else {
            user.ids.pomletDollId = doll->dollId;
        }
    }
    for (const auto& [mycode, then] : standing) {
        // Dolls taken down or put up since were heard of after the room was heard again: they stay as they are.
        if (StandOf(mycode) != then)
            continue;
        const auto found = kept.find(mycode);
        if (found == kept.end()) {
            Remove(mycode, true);
            continue;
        }
        // The user came back and stepped out again, with other dolls, or elsewhere with the same ones, as the server
        // has few dolls to hand out in turn: the old ones jump away while the state's fall in, which they are put up
        // for at once.
        const Stand& state = found->second.ids;
        const std::optional<CellPosition>& homCell = found->second.homCell;
        const auto hom = homs.find(mycode);
        if ((then.homDollId != 0 && then.homDollId != state.homDollId) ||
            (then.pomletDollId != 0 && then.pomletDollId != state.pomletDollId) ||
            (hom != homs.end() && homCell && owner && StandsAwayFrom(hom->second, owner->GetDollPosForHom(*homCell)))) {
            Remove(mycode, true);
            homs.erase(mycode);
            pomlets.erase(mycode);
        }
    }
}

std::optional<ParkRoomDolls::Hit> ParkRoomDolls::HitAt(const Camera& camera, Vec2 screenPoint) const
{
    // Where dolls overlap, the one drawn in front takes the tap, as the players' own figures do.
    const auto front = [&](const DollMap& dolls) -> const std::string* {
        const std::string* found = nullptr;
        int order = 0;
        for (const auto& [mycode, placed] : dolls)
            if (placed.doll && placed.doll->IsHit(camera, screenPoint) &&
                (!found || placed.doll->SortOrder() > order)) {
                found = &mycode;
                order = placed.doll->SortOrder();
            }
        return found;
    };
    if (const std::string* mycode = front(homs))
        return Hit{*mycode, ParkDefines::ParkDollType::Diz};
    if (const std::string* mycode = front(pomlets))
        return Hit{*mycode, ParkDefines::ParkDollType::Pomlet};
    return std::nullopt;
}

void ParkRoomDolls::ReleaseHom(const std::string& mycode)
{
    const auto found = homs.find(mycode);
    if (found == homs.end())
        return;
    const Ref<ParkDollObject> doll = found->second.doll;
    homs.erase(found);
    if (const Ref<ParkHandlerBase> owner = room.Lock())
        owner->ReleaseHomDoll(doll);
}

void ParkRoomDolls::PlayJumpSound(bool in) const
{
    if (const Ref<ParkHandlerBase> owner = room.Lock())
        owner->GetSoundHandler().PlaySystemSe(in ? SeType::ParkDollJumpIn : SeType::ParkDollJumpOut);
}

} // namespace Verant::Pomlet::Park
