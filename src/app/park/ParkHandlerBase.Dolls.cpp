// The dolls that keep the places of users who stepped out to dress up, and what the dress-up scene is handed.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"
#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/park/player/ParkPlayer.h"
#include "chatgen1/chatarea/chatarea.pb.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

namespace Verant::Pomlet::Park {

namespace {

void DestroyDoll(std::map<std::string, Ref<Node>>& dolls, const std::string& mycode)
{
    const auto found = dolls.find(mycode);
    if (found == dolls.end())
        return;
    if (found->second)
        found->second->Destroy();
    dolls.erase(found);
}

} // namespace

Ref<Node> ParkHandlerBase::PlaceDoll(ParkDefines::ParkDollType type, int dollId, Vec3 position)
{
    const Ref<Template> doll = setup.getDollObject ? setup.getDollObject(type, dollId) : nullptr;
    if (!doll || !SceneTransform())
        return nullptr;
    const Ref<Node> placed = doll->Instantiate(Ref<Node>(SceneTransform()));
    placed->SetWorldPosition(position);
    return placed;
}

void ParkHandlerBase::AddHomDoll(const std::string& mycode, int dollId, Vec3 position, int, bool)
{
    // A second doll of one user replaces the first, which goes.
    DestroyDoll(homDollObjects, mycode);
    if (const Ref<Node> doll = PlaceDoll(ParkDefines::ParkDollType::Diz, dollId, position))
        homDollObjects[mycode] = doll;
}

void ParkHandlerBase::AddPomletDoll(const std::string& mycode, int dollId, Vec3 position, int, bool)
{
    DestroyDoll(pomletDollObjects, mycode);
    if (const Ref<Node> doll = PlaceDoll(ParkDefines::ParkDollType::Pomlet, dollId, position))
        pomletDollObjects[mycode] = doll;
}

bool ParkHandlerBase::HasDoll(const std::string& mycode) const
{
    return homDollObjects.contains(mycode) && pomletDollObjects.contains(mycode);
}

void ParkHandlerBase::RemoveDoll(const std::string& mycode, bool)
{
    DestroyHomDollObjects(mycode);
    DestroyDoll(pomletDollObjects, mycode);
}

void ParkHandlerBase::DestroyHomDollObjects(const std::string& mycode)
{
    DestroyDoll(homDollObjects, mycode);
}

void ParkHandlerBase::SetupAreaStateDummyDoll(const ::chatarea::AreaState& areaState)
{
    const std::string& own = UserModel().Account().Mycode();
    for (const auto& entry : areaState.entrylist()) {
        const auto json = nlohmann::json::parse(entry.additinal_json(), nullptr, false);
        if (json.is_discarded() || !json.is_object())
            continue;
        const auto myc = json.find("myc");
        const auto hol = json.find("hol");
        const auto did = json.find("did");
        const auto position = json.find("position");
        if (myc == json.end() || !myc->is_string() || hol == json.end() || !hol->is_string() || did == json.end() ||
            !did->is_number_integer() || position == json.end() || !position->is_object())
            continue;
        const std::string mycode = myc->get<std::string>();
        if (mycode == own || ExistsPlayer(mycode))
            continue;
        const auto coordinate = [&](const char* key) {
            const auto value = position->find(key);
            return value != position->end() && value->is_number_integer()
                       ? static_cast<int>(std::clamp<std::int64_t>(value->get<std::int64_t>(), 0, CellMap::MapWidth))
                       : 0;
        };
        const CellPosition cell{coordinate("x"), coordinate("y"), 0};
        const auto dollId = static_cast<int>(std::clamp<std::int64_t>(did->get<std::int64_t>(), -1, 1000));
        if (hol->get<std::string>() == "hom")
            AddHomDoll(mycode, dollId, GetDollPosForHom(cell), 0, false);
        else
            AddPomletDoll(mycode, dollId, Cell::ToScreenSpace(cell), 0, false);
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
