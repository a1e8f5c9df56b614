/*
 * Turns the place kept when the player left the park into scene arguments and requests the park
 * scene with them. A guest-room stay and an ordinary room take separate paths, with different
 * arguments and a different choice of curtain.
 */
#include "app/core/scene/ParkEntry.h"

#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SceneLoadParam.h"

#include <optional>

namespace Verant::Pomlet::Park {

namespace {

using ParkDefines::ChangeChatRoomType;
namespace Key = ParkDefines::SceneArgumentKey;

} // namespace

void ReturnToParkRoom(ISceneHandler& sceneHandler, const ParkDressupData& data, const std::string& pomletUid)
{
    // From the guest room, back into it, with its entrance and the creature just dressed.
    if (data.IsHotel) {
        SceneArguments arguments{{std::string(Key::ShowHotel), true}, {std::string(Key::ShowHotelAnimation), true}};
        // An empty uid is left out altogether, so the argument's presence means that a creature
        // was dressed.
        if (!pomletUid.empty())
            arguments.Add({std::string(Key::DressupPomletUid), pomletUid});
        sceneHandler.LoadScene(SceneType::Park, SceneLoadParam::DefaultVoxHotelLoadParam, std::move(arguments));
        // The kept gate, area, room and positions are not passed on this path.
        return;
    }
    // `Direct` goes with the exact gate, area and room ids. The positions are stored as
    // `std::optional<glm::ivec3>`, so that is the argument type a reader has to match. `pomletUid`
    // plays no part here.
    SceneArguments arguments{{std::string(Key::ChangeRoomType), ChangeChatRoomType::Direct},
                             {std::string(Key::NextGateId), data.GateId},
                             {std::string(Key::NextAreaId), data.AreaId},
                             {std::string(Key::NextRoomId), data.RoomId},
                             {std::string(Key::RoomName), data.RoomName},
                             {std::string(Key::HomInitialPosition), std::optional<glm::ivec3>(data.HomPosition)},
                             {std::string(Key::PomletInitialPosition), std::optional<glm::ivec3>(data.PomletPosition)}};
    // The lobby test comes first, so area "VOX_006" gets the hotel curtain whatever `IsVox` says.
    // The reference binds to static constants, which outlive the call.
    const SceneLoadParam& curtain = data.AreaId == ParkDefines::ParkHotelLobbyAreaId
                                        ? SceneLoadParam::DefaultVoxHotelLoadParam
                                    : data.IsVox ? SceneLoadParam::DefaultVoxLoadParam
                                                 : SceneLoadParam::DefaultLoadParam;
    sceneHandler.LoadScene(SceneType::Park, curtain, std::move(arguments));
}

} // namespace Verant::Pomlet::Park
