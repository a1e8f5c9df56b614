// The dolls that keep the places of users who stepped out to dress up, and what the dress-up scene is handed.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"
#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/park/ParkUtils.h"
#include "app/park/player/ParkDollHolder.h"
#include "app/park/player/ParkDollObject.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/zodovodi/ZodOvodiActionParameters.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "chatgen1/chatarea/chatarea.pb.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

namespace Verant::Pomlet::Park {

namespace {

using DollMap = std::map<std::string, Ref<ParkDollObject>>;

constexpr float DollEnterDelaySeconds = 0.1f;

/// Destroys the doll of that code at once and forgets it.
void DestroyDoll(DollMap& dolls, const std::string& mycode)
{
    const auto found = dolls.find(mycode);
    if (found == dolls.end())
        return;
    if (found->second)
        found->second->GetNode().Destroy();
    dolls.erase(found);
}

/// Destroys this very doll, and forgets it only if the code still has it: a doll placed since stays.
void DestroyOwnDoll(DollMap& dolls, const std::string& mycode, const Ref<ParkDollObject>& doll)
{
    if (doll)
        doll->GetNode().Destroy();
    if (const auto found = dolls.find(mycode); found != dolls.end() && found->second == doll)
        dolls.erase(found);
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

Ref<ParkDollObject> ParkHandlerBase::PlaceDoll(ParkDefines::ParkDollType type, int dollId, Vec3 position, bool animate)
{
    const Ref<Template> prefab =
        setup.getDollObject ? setup.getDollObject(type, dollId) : ParkDollHolder::GetBuiltIn(type, dollId);
    if (!prefab || !SceneTransform())
        return nullptr;
    Ref<ParkDollObject> doll = prefab->Instantiate<ParkDollObject>(Ref<Node>(SceneTransform()));
    if (!doll) {
        Log::Warning("park: the doll {0} of kind {1} is no doll", dollId, static_cast<int>(type));
        return nullptr;
    }
    doll->GetNode().SetWorldRotation(Rotation(1, 0, 0, 0));
    doll->GetNode().SetWorldPosition({position.x, animate ? ParkDollObject::OffScreenY : position.y, position.z});
    return doll;
}

void ParkHandlerBase::AddHomDoll(const std::string& mycode, int dollId, Vec3 position, int sortOrder, bool animate)
{
    const Ref<ParkDollObject> doll = PlaceDoll(ParkDefines::ParkDollType::Diz, dollId, position, animate);
    if (!doll)
        return;
    doll->SetOrderInLayerInChildren(sortOrder);
    if (animate)
        doll->PlayEnter(position.y, {this, [this] { GetSoundHandler().PlaySystemSe(SeType::ParkDollJumpIn); }}, {},
                        SecUntilDollLanding, DollEnterDelaySeconds);
    // A code keeps one doll of each kind: the one it had goes.
    DestroyHomDollObjects(mycode);
    homDollObjects[mycode] = doll;
}

void ParkHandlerBase::AddPomletDoll(const std::string& mycode, int dollId, Vec3 position, int sortOrder, bool animate)
{
    const Ref<ParkDollObject> doll = PlaceDoll(ParkDefines::ParkDollType::Pomlet, dollId, position, animate);
    if (!doll)
        return;
    doll->SetOrderInLayerInChildren(sortOrder);
    if (animate)
        doll->PlayEnter(position.y, {this, [this] { GetSoundHandler().PlaySystemSe(SeType::ParkDollJumpIn); }}, {},
                        SecUntilDollLanding, DollEnterDelaySeconds);
    DestroyDoll(pomletDollObjects, mycode);
    pomletDollObjects[mycode] = doll;
}

bool ParkHandlerBase::HasDoll(const std::string& mycode) const
{
    return homDollObjects.contains(mycode) && pomletDollObjects.contains(mycode);
}

void ParkHandlerBase::RemoveDoll(const std::string& mycode, bool animate)
{
    if (mycode.empty())
        return;
    const Callback<> jumpOutSound{this, [this] { GetSoundHandler().PlaySystemSe(SeType::ParkDollJumpOut); }};
    if (const auto found = homDollObjects.find(mycode); found != homDollObjects.end()) {
        if (!animate || !found->second) {
            DestroyHomDollObjects(mycode);
        } else {
            // The jump ends only this doll: one placed for the same user meanwhile stays.
            const Ref<ParkDollObject> doll = found->second;
            doll->PlayOut({this,
                           [this, mycode, doll] {
                               ReleaseHomDoll(doll);
                               if (const auto kept = homDollObjects.find(mycode);
                                   kept != homDollObjects.end() && kept->second == doll)
                                   homDollObjects.erase(kept);
                           }},
                          jumpOutSound);
        }
    }
    if (const auto found = pomletDollObjects.find(mycode); found != pomletDollObjects.end()) {
        if (!animate || !found->second) {
            DestroyDoll(pomletDollObjects, mycode);
        } else {
            const Ref<ParkDollObject> doll = found->second;
            doll->PlayOut({this, [this, mycode, doll] { DestroyOwnDoll(pomletDollObjects, mycode, doll); }},
                          jumpOutSound);
        }
    }
}

void ParkHandlerBase::DestroyHomDollObjects(const std::string& mycode)
{
    DestroyDoll(homDollObjects, mycode);
}

void ParkHandlerBase::ReleaseHomDoll(const Ref<ParkDollObject>& doll)
{
    if (doll)
        doll->GetNode().Destroy();
}

void ParkHandlerBase::SetupAreaStateDummyDoll(const ::chatarea::AreaState& areaState)
{
    const std::string& own = UserModel().Account().Mycode();
    for (const auto& entry : areaState.entrylist()) {
        const auto doll = ReadAreaStateDoll(entry.additinal_json());
        if (!doll)
            continue;
        if (doll->mycode == own || ExistsPlayer(doll->mycode))
            continue;
        const Vec3 screen = Cell::ToScreenSpace(doll->cell);
        const int sortOrder = Cell::CalculateOrderInLayer(screen);
        if (doll->hom && !homDollObjects.contains(doll->mycode))
            AddHomDoll(doll->mycode, doll->dollId, GetDollPosForHom(doll->cell), sortOrder, true);
        else if (!doll->hom && !pomletDollObjects.contains(doll->mycode))
            AddPomletDoll(doll->mycode, doll->dollId, screen, sortOrder, true);
    }
}

Vec3 ParkHandlerBase::GetDollPosForHom(CellPosition cell) const
{
    return Cell::ToScreenSpace(cell);
}

ParkDressupData ParkHandlerBase::GetDressupData() const
{
    return {
        .GateId = roomData.GateId,
        .AreaId = roomData.AreaId,
        .RoomId = RoomId(),
        .IsVox = static_cast<bool>(ChatMaster().ParkVoxMap().GetVoxAreaInfo(roomData.AreaId)),
        .RoomName = roomData.Name,
        .HomPosition = GetHomCellPosition(),
        .PomletPosition = selfPlayer && selfPlayer->Pomlet() ? selfPlayer->Pomlet()->GetCellPosition() : CellPosition{},
    };
}

} // namespace Verant::Pomlet::Park
