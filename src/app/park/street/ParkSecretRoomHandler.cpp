/*
 * Sets up a secret room's log, footer and headers, leads the player back to the entrance area and
 * announces arrivals. Both ways back read the same entrance area id from the temporary data, which
 * this code only reads: one passes it to MoveStreet, the other loads the park scene from a leave
 * task given to the own player. Join messages go through the street handler first and may then
 * become a toast.
 */
#include "app/park/street/ParkSecretRoomHandler.h"

#include "app/core/TemporaryData.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/park/ParkUtils.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomDolls.h"
#include "app/park/room/ParkRoomInterface.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/ui/OthersText.h"
#include "engine/core/Strings.h"

namespace Verant::Pomlet::Park {

namespace Key = ParkDefines::SceneArgumentKey;

std::string ParkSecretRoomHandler::ArrivalText(const std::string& nickName, const std::string& areaName)
{
    // The nickname is another player's: it shows as typed and is never formatted again.
    return Localize("{0}さんが<br>{1}にやってきました", OthersText(nickName), ToLower(areaName));
}

Task<> ParkSecretRoomHandler::SetupUI()
{
    co_await Interface().AddLogLayer(false);
    co_await SetupFooter(true);
    co_await Interface().SetupHeader();
    co_await Interface().SetupGlobalHeader();
}

bool ParkSecretRoomHandler::EnterThePlaceAfresh()
{
    // The gate stays the current one and only the area changes.
    return MoveStreet(CurrentRoomData().GateId,
                      TemporaryData().Get<std::string>(TemporaryKey::SecretRoomEntranceAreaId, ""), false);
}

void ParkSecretRoomHandler::MoveToEntranceRoom()
{
    // Read now and captured by value, so the task goes to the entrance known at this call, while
    // the gate and the previous room are read when the task runs.
    const std::string entrance = TemporaryData().Get<std::string>(TemporaryKey::SecretRoomEntranceAreaId, "");
    if (!Players().Self())
        return;
    Players().Self()->AddLeaveTask(
        {this, [this, entrance] {
             SceneHandler().LoadScene(SceneType::Park, GetSceneLoadParam(entrance),
                                      {{std::string(Key::ChangeRoomType), ParkDefines::ChangeChatRoomType::Direct},
                                       {std::string(Key::NextGateId), CurrentRoomData().GateId},
                                       {std::string(Key::NextAreaId), entrance},
                                       {std::string(Key::PrevRoomData), CurrentRoomData()}});
         }});
}

void ParkSecretRoomHandler::OnJoinMessageReceived(const ParkChatRoomJoinMessage& message)
{
    // The base class handles the message before any check, so the returns below skip the toast
    // alone.
    ParkStreetHandler::OnJoinMessageReceived(message);
    if (!message.NickName || message.NickName->empty())
        return;
    // Someone who comes back to the place kept for them while they dressed up is no newcomer.
    if (Players().Exists(message.Mycode) && Dolls().Has(message.Mycode))
        return;
    // Without area data there is no name to show, and the arrival passes without a toast.
    const auto area = ParkUtils::GetAreaData(ChatMaster(), CurrentRoomData().AreaId);
    if (area)
        LayerHandler().AddToast(ArrivalText(*message.NickName, area->Name()));
}

} // namespace Verant::Pomlet::Park
