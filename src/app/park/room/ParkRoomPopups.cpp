/*
 * Opens the layers and popups that lie over a park room and wires what the player chooses in them
 * back to the room. The public openers that have to wait start a coroutine and forget it, so they
 * return without waiting for the layer. The room is held weakly and locked again where it is
 * needed, since it may end while a coroutine waits or a popup stands open. Moves to another street
 * go through the room's `MoveStreet`, while the picture upload and the hotel's check-out go
 * through the links given at construction.
 */
#include "app/park/room/ParkRoomPopups.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/levelbonus/LevelUpBonusHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/network/ChatProtoConvertExtension.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/screens/ParkInformationPopupLayer.h"
#include "app/park/select/ParkSelectStreetLayer.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfileEquipmentItemListLayer.h"
#include "app/profile/ProfileHandler.h"
#include "app/ui/popup/ImageViewingLayer.h"
#include "app/ui/popup/PopupLayer.h"

#include "chatgen1/chatuser/chatuser.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

namespace {

// Takes its arguments by value because the callers forget the task: the coroutine's own copies
// must last until the layer has been added. An empty title selects the `Setup` without one, which
// is how `OpenImageViewingLayer` always arrives here.
Task<> OpenViewerAsync(Ref<ILayerHandler> layers, SubLayerType type, std::string title, std::string description,
                       std::string imageUrl)
{
    const Ref<ImageViewingLayer> viewer = co_await layers->AddLayerAsync<ImageViewingLayer>(LayerType::Middle, type);
    if (title.empty())
        viewer->Setup(description, imageUrl);
    else
        viewer->Setup(title, description, imageUrl);
}

} // namespace

ParkRoomPopups::ParkRoomPopups(ParkHandlerBase& room, Links links) : room(&room), links(std::move(links))
{
    BindServices(room.AppHandlers());
}

ParkRoomPopups::~ParkRoomPopups() = default;

// False as well while the room has no own player or has ended, in which case the profile flows
// skip the upload.
bool ParkRoomPopups::IsOwn(const std::string& mycode) const
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    return owner && owner->Players().Self() && mycode == owner->Players().Self()->MyCode();
}

void ParkRoomPopups::OpenMiniProfile(std::string mycode)
{
    OpenMiniProfileFlow(std::move(mycode)).Forget();
}

Task<> ParkRoomPopups::OpenMiniProfileFlow(std::string mycode)
{
    // The own profile shows the creature's picture as it is now.
    if (IsOwn(mycode) && links.uploadOwnThumbnail)
        co_await links.uploadOwnThumbnail();
    // Locked only after the upload, which may take a while: a room that ended meanwhile opens no
    // profile.
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!profiles || !owner)
        co_return;
    profiles->OpenMiniProfile(std::move(mycode), owner->RoomId(), {this, [this] { OpenLevelUpBonusInfoPopup(); }});
}

void ParkRoomPopups::OpenProfile(std::string mycode)
{
    OpenProfileFlow(std::move(mycode)).Forget();
}

Task<> ParkRoomPopups::OpenProfileFlow(std::string mycode)
{
    if (IsOwn(mycode) && links.uploadOwnThumbnail)
        co_await links.uploadOwnThumbnail();
    // Unlike the mini profile this needs nothing from the room, so it opens even if the room has
    // ended during the upload.
    if (profiles)
        profiles->OpenProfile(std::move(mycode), false, false, {}, {});
}

std::vector<ProfileEquipmentItemData> ParkRoomPopups::GetEquipmentItemDataList(const ProfileData& profile) const
{
    std::vector<ProfileEquipmentItemData> rows;
    const Ref<ParkHandlerBase> owner = room.Lock();
    const Ref<ParkPlayer> player = owner ? owner->Players().Get(profile.Mycode()) : nullptr;
    // An empty list stands for three cases alike: the room has ended, the user is not in it, or
    // the profile is the own one.
    if (!player || player->Self())
        return rows;
    // As the room's record of the player tells it: every piece of the avatar, the face's too, slot by slot, then the
    // creature's in their order.
    std::vector<std::string> ids;
    if (const auto& user = player->UserData()) {
        // An avatar wearing a and b with a creature wearing c gives the ids a, b, c. An empty id,
        // or one the item master does not know, yields no row, so there may be fewer rows than
        // ids; an id worn twice keeps both rows.
        for (const auto& worn : ChatProtoConvertExtension::ConvertWearingItemList(user->hm_eq()))
            ids.push_back(worn.id());
        for (const auto& worn : user->pom_sts().wearing_items())
            ids.push_back(worn.id());
    }
    // Each piece tells how many of it the player holds, none for one never held.
    for (const std::string& id : ids)
        if (const auto item = Master().Item().GetOrDefault(id); item && !id.empty())
            rows.emplace_back(*item, std::max(UserModel().Own().HavingCount(id), 0));
    return rows;
}

void ParkRoomPopups::OpenImageViewingLayer(std::string imageUrl, std::string description)
{
    OpenViewerAsync(Ref<ILayerHandler>(&LayerHandler()), SubLayerType::ParkImageViewingLayer, {},
                    std::move(description), std::move(imageUrl))
        .Forget();
}

void ParkRoomPopups::OpenPictureViewingLayer(std::string title, std::string description, std::string imageUrl)
{
    // A picture without a title or words shows alone, without the footer.
    OpenViewerAsync(Ref<ILayerHandler>(&LayerHandler()), SubLayerType::ParkPictureViewingLayer, std::move(title),
                    std::move(description), std::move(imageUrl))
        .Forget();
}

void ParkRoomPopups::OpenSelectStreetList()
{
    OpenSelectStreetListAsync().Forget();
}

Task<> ParkRoomPopups::OpenSelectStreetListAsync()
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!owner)
        co_return;
    const RoomData& here = owner->CurrentRoomData();
    co_await ParkSelectStreetLayer::OpenFromMap(
        Ref<IAppHandlers>(&AppHandlers()), here.GateId, here.Name,
        {this, [this](const ParkStreetLayoutItemData& street) {
             // The room is locked anew when a street is chosen, not captured, so the open list
             // does not keep it alive. A gate passes an empty area id; other street types pass
             // their valid area id.
             if (const Ref<ParkHandlerBase> moving = room.Lock())
                 moving->MoveStreet(street.GateId,
                                    street.RoadMapType == ParkDefines::RoadMapType::Gate ? std::string()
                                                                                         : street.GetValidAreaId(),
                                    false);
         }});
    // Reached only once the list's task has completed; a room already gone returns above and
    // leaves the notice key in place.
    co_await UserModel().Operator().RemoveNoticeKey(NoticeType::LoadMapNewArea);
}

void ParkRoomPopups::OpenInformationPopup()
{
    OpenInformationPopupAsync().Forget();
}

Task<> ParkRoomPopups::OpenInformationPopupAsync()
{
    const auto popup = co_await LayerHandler().AddLayerAsync<ParkInformationPopupLayer>(
        LayerType::Middle, SubLayerType::ParkInformationPopupLayer);
    const Ref<ParkHandlerBase> owner = room.Lock();
    // The popup needs the room's sound handler, so it is not set up if the room ended while the
    // layer was being added.
    if (popup && owner)
        popup->Setup(&owner->GetSoundHandler());
}

void ParkRoomPopups::OpenLevelUpBonusInfoPopup()
{
    // The handler is kept for later openings, whether they come directly or from the mini
    // profile's callback.
    if (!levelUpBonus)
        levelUpBonus = Make<LevelUpBonusHandler>(AppHandlers());
    levelUpBonus->Open(false);
}

void ParkRoomPopups::OpenExpiredVoxPopup(std::string nextAreaId)
{
    OpenExpiredVoxPopupAsync(std::move(nextAreaId)).Forget();
}

Task<> ParkRoomPopups::OpenExpiredVoxPopupAsync(std::string nextAreaId)
{
    // Checked out before the first wait, so the stay ends even if the notice is never answered.
    if (links.checkOutOfHotel)
        links.checkOutOfHotel();
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    // The callback holds its own copy of the area id, as this coroutine has finished, and its
    // parameter with it, by the time the notice is answered.
    popup->SetupNotifyOnly(Localize("V.O.X.クラブ会員の期間が終了しました"),
                           {this,
                            [this, nextAreaId] {
                                if (const Ref<ParkHandlerBase> owner = room.Lock())
                                    owner->MoveStreet(std::string(ParkDefines::ParkDefaultGateId), nextAreaId, false);
                            }},
                           false);
}

} // namespace Verant::Pomlet::Park
