#pragma once

#include "app/core/scene/AbstractScene.h"
#include "app/field/Cell.h"
#include "app/park/ParkDefines.h"
#include "app/park/RoomData.h"
#include "app/ui/header/TrailEffector.h"
#include "engine/reactive/Subject.h"

#include <optional>
#include <string>

namespace Engine {
class Camera;
}
namespace roadmap {
class GateInfoRes;
class WalkRes;
class ChangeChatRoomReq;
} // namespace roadmap

namespace Verant::Pomlet::Park {

class ParkHandlerBase;

/// The scene of the park. Every move into the park or between its rooms loads it anew with arguments that say where
/// the player goes: it asks the road map for that room, builds the one room handler that runs it, and from then on
/// only hands it the back key, the application's end and its own unloading.
class ParkScene final : public AbstractScene, public ITrailTargetHolder {
public:
    ParkScene();
    ~ParkScene() override;

    void Describe(Fields& fields) override;
    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;
    void OnBack() override;
    void ApplicationEnding() override;

    /// Trails start at the verera pieces that they come from; the others start nowhere in particular.
    Vec2 GetTargetPosition(Canvas& canvas, TrailTag tag, Vec3 world) override;

    /// The display name of a room by its area id, or its gate id at a gate: the club's floor and name, else the park
    /// map's name of the street, and of the area within it.
    std::string GetRoomName(const std::string& areaId) const;
    /// The room handler, once the scene has chosen one.
    const Ref<ParkHandlerBase>& Handler() const { return parkHandler; }

    /// The room that a move leads to, from the road map; none after a failure, which has opened the error popup.
    Task<std::optional<RoomData>> GetNextRoomData(ParkDefines::ChangeChatRoomType type, std::string nextGateId,
                                                  std::string nextAreaId, std::string nextRoomId,
                                                  RoomData prevRoomData);

private:
    struct Arguments {
        ParkDefines::ChangeChatRoomType changeType = ParkDefines::ChangeChatRoomType::None;
        std::string nextGateId;
        std::string nextAreaId;
        std::string nextRoomId;
        RoomData prevRoomData;
        RoomData nextRoomData;
        std::optional<std::string> joinUpFriendMycode;
        /// The followed friend's name, for the notice that they have moved on.
        std::string joinUpFriendName;
        bool fromVoxMap = false;
        std::optional<CellPosition> homInitialPosition;
        std::optional<CellPosition> pomletInitialPosition;
        std::string roomName;
        bool showHotel = false;
        bool showHotelAnimation = false;
        /// The creature just dressed, when the dress-up scene leads back into the guest room.
        std::string dressupPomletUid;
    };
    static Arguments ReadArguments(const SceneArguments& args);

    Task<std::optional<RoomData>> EnterGate(std::string roomId);
    Task<std::optional<RoomData>> EnterStreet(std::string gateId, ParkDefines::ChangeChatRoomType type);
    Task<std::optional<RoomData>> ChangeAreaInStreet(ParkDefines::ChangeChatRoomType type, RoomData prevRoomData);
    Task<std::optional<RoomData>> EnterRoomDirectly(std::string gateId, std::string areaId, std::string roomId);
    /// Moves to another room of the street: to the next or previous area, or straight into a chosen room. A reply that
    /// names a gate leads out of the street to that gate.
    Task<std::optional<RoomData>> MoveInStreet(::roadmap::ChangeChatRoomReq request, bool direct, std::string gateId);
    RoomData FromGate(const ::roadmap::GateInfoRes& reply) const;
    RoomData FromArea(const ::roadmap::WalkRes& reply, std::string gateId) const;
    void UpdatePomletExpInfo(const PomletExpChangeList& changes);
    void UpdateOwnSatiation(const RoomData& room);
    /// The handler of the room's kind; none when the player may not enter it, and is on the way home.
    Ref<ParkHandlerBase> CreateHandler(const RoomData& room, const Arguments& arguments);
    /// The member's guest room at the club's hotel, which is on no map.
    Task<> LoadHotelRoom(Arguments arguments);
    void OpenErrorPopup();
    Task<> OpenErrorPopupAsync();

    Ref<Camera> mainCamera;
    Ref<Node> cameraNode;
    Subject<Unit> sceneLoadSubject;
    Subject<Unit> sceneUnloadSubject;
    Ref<ParkHandlerBase> parkHandler;
};

} // namespace Verant::Pomlet::Park
