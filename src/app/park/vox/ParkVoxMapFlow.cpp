/*
 * Opens the club's map and the question asked before moving to another area, and remembers which
 * areas have been visited. The visited ids live in the local preferences as one comma-separated
 * string, which the map reads once as it opens. Both popups outlive the coroutines that open them,
 * so their callbacks hold the room weakly and copy the other values they need.
 */
#include "app/park/vox/ParkVoxMapFlow.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/room/ParkRoomPopups.h"
#include "app/park/vox/ParkVoxMapPopupLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/core/Strings.h"

#include <algorithm>

namespace Verant::Pomlet::Park::ParkVoxMapFlow {

// The comma is the separator, so an area id must not contain one or it would come back as two ids.
std::vector<std::string> ReadVisitedIds(const UserPrefs& prefs)
{
    return Split(prefs.GetValue<std::string>(LocalSaveKey::ParkVoxVisitedIds, ""), ",");
}

void AddVisitedId(UserPrefs& prefs, const std::string& areaId)
{
    std::vector<std::string> visited = ReadVisitedIds(prefs);
    // An id already known is neither stored twice nor written again. New ids go to the end, so the
    // string keeps the order of first visits: "a,b" plus "c" becomes "a,b,c".
    if (std::ranges::find(visited, areaId) != visited.end())
        return;
    visited.push_back(areaId);
    prefs.SetValue(LocalSaveKey::ParkVoxVisitedIds, Join(visited, ","));
}

Task<> OpenMapPopup(Ref<ParkHandlerBase> room, MapOptions options, Callback<> onHelp,
                    Callback<void(std::string)> onMove)
{
    const IUserAccountModel& account = room->GetUserModel().Account();
    const Ref<PomletProperty> main = account.GetMainPomletProperty();
    // This snapshot is copied into the popup's callback, so an area added while the map is open
    // isn't marked until the map is opened again.
    const std::vector<std::string> visited = ReadVisitedIds(room->GetLocalData());
    const auto popup = co_await room->GetLayerHandler().AddLayerAsync<ParkVoxMapPopupLayer>(
        LayerType::Middle,
        options.hotelMap ? SubLayerType::ParkVoxHotelMapPopupLayer : SubLayerType::ParkVoxMapPopupLayer);
    if (!popup)
        co_return;
    const bool showedHotel = room->GetLocalData().GetValue<bool>(LocalSaveKey::ShowedVoxHotelRoom, false);
    // A strong reference in the callbacks would let the popup keep the room alive. Once the room
    // is gone, the lookup below answers null instead.
    const Weak<ParkHandlerBase> weakRoom(room);
    popup->Setup({
        .onHelp = std::move(onHelp),
        .onMove = std::move(onMove),
        .getMapInfo = [weakRoom](const std::string& slotId) -> Ref<const ::roadmap::VoxMapInfo> {
            return weakRoom ? weakRoom->ChatMaster().ParkVoxMap().GetVoxMapInfoByMapId(slotId) : nullptr;
        },
        .isVisited =
            [visited](const std::string& areaId) { return std::ranges::find(visited, areaId) != visited.end(); },
        .currentAreaId = options.currentAreaId,
        .homThumbUrl = account.HomThumbUrl(),
        .pomletThumbUrl = main ? main->ThumbUrl() : std::string(),
        .showedHotel = showedHotel,
        .showVox = !options.hotelMap,
    });
}

Task<> OpenMoveConfirmPopup(Ref<ParkHandlerBase> room, std::string areaId, MoveOptions options)
{
    const Ref<const ::roadmap::VoxAreaInfo> area = room->ChatMaster().ParkVoxMap().GetVoxAreaInfo(areaId);
    // Membership is checked before the current area: a non-member who picks the area they are in
    // still gets the expiry popup, whereas a member gets nothing. An unknown area id opens no
    // popup for either.
    if (area && !room->GetUserModel().Account().IsVoxMember().Value()) {
        // The popup receives the area id supplied in the options, not the area that was picked.
        room->Popups().OpenExpiredVoxPopup(options.expiredAreaId);
        co_return;
    }
    if (!area || areaId == options.currentAreaId)
        co_return;
    const Ref<PopupLayer> popup = co_await room->GetLayerHandler().AddPopupLayer(LayerType::Front);
    const Weak<ParkHandlerBase> weakRoom(room);
    popup->SetupSelect(Localize("確認"),
                       Localize("<B>{0} {1}</B>\nこの場所に移動しますか？", area->floor(), area->name()),
                       Localize("移動する"), Localize("キャンセル"),
                       {popup,
                        [weakRoom, gateId = options.gateId, areaId](bool yes) {
                            // The answer can come long after this coroutine has ended, so the room
                            // is tested again; the gate and area ids are the callback's own
                            // copies.
                            if (yes && weakRoom)
                                weakRoom->MoveStreet(gateId, areaId, true);
                        }},
                       true);
}

} // namespace Verant::Pomlet::Park::ParkVoxMapFlow
