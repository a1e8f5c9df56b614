// What the room opens over itself: profiles, boards, pictures and notices.

#include "app/park/ParkHandlerBase.h"
#include "app/board/BbsHandler.h"
#include "app/core/AbstractHandler.h"
#include "app/core/NotAvailable.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/levelbonus/LevelUpBonusHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/notices/NoticeType.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/screens/ParkInformationPopupLayer.h"
#include "app/park/select/ParkSelectStreetLayer.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfileEquipmentItemListLayer.h"
#include "app/profile/ProfileHandler.h"
#include "app/ui/popup/ImageViewingLayer.h"
#include "app/ui/popup/PopupLayer.h"

#include "chatgen1/chatuser/chatuser.pb.h"
#include "fashion/fashion.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet::Park {

namespace {

// Serves both viewers below. The texts are taken by value because the layer loads asynchronously,
// after the caller's own strings may be gone.
Task<> OpenViewerAsync(Ref<ILayerHandler> layers, SubLayerType type, std::string title, std::string description,
                       std::string imageUrl)
{
    const Ref<ImageViewingLayer> viewer = co_await layers->AddLayerAsync<ImageViewingLayer>(LayerType::Middle, type);
    // An empty title selects the set-up without one, which is what OpenImageViewingLayer relies
    // on.
    if (title.empty())
        viewer->Setup(description, imageUrl);
    else
        viewer->Setup(title, description, imageUrl);
}

} // namespace

// Does nothing in a room without a board or for an empty id.
void ParkHandlerBase::OpenThread(const std::string& threadId)
{
    if (board.bbs && !threadId.empty())
        board.bbs->OpenThread(threadId).Forget();
}

void ParkHandlerBase::OpenMiniProfile(std::string mycode)
{
    OpenMiniProfileFlow(std::move(mycode)).Forget();
}

// For another player there is nothing to upload and the profile opens without a wait. For the
// user's own the upload is awaited first.
Task<> ParkHandlerBase::OpenMiniProfileFlow(std::string mycode)
{
    // The own profile shows the creature's picture as it is now.
    if (selfPlayer && mycode == selfPlayer->MyCode())
        co_await UploadThumbnailIfNeeded();
    profileHandler->OpenMiniProfile(std::move(mycode), RoomId(), {this, [this] { OpenLevelUpBonusInfoPopup(); }});
}

void ParkHandlerBase::OpenProfile(std::string mycode)
{
    OpenProfileFlow(std::move(mycode)).Forget();
}

Task<> ParkHandlerBase::OpenProfileFlow(std::string mycode)
{
    if (selfPlayer && mycode == selfPlayer->MyCode())
        co_await UploadThumbnailIfNeeded();
    // Reached after the upload when the profile is the user's own, for the same reason as in
    // OpenMiniProfileFlow.
    profileHandler->OpenProfile(std::move(mycode), false, false, {}, {});
}

// Lists what another player in the room wears. The user's own player and one who is not in the
// room give an empty list.
std::vector<ProfileEquipmentItemData> ParkHandlerBase::GetEquipmentItemDataList(const ProfileData& profile) const
{
    std::vector<ProfileEquipmentItemData> rows;
    const Ref<ParkPlayer> player = GetPlayer(profile.Mycode());
    if (!player || player->Self())
        return rows;
    // The avatar's clothes are collected first and the creature's items after them, and the rows
    // keep that order. Either part may be missing without harm to the other.
    std::vector<std::string> ids;
    if (const Ref<ParkHom> avatar = player->Diz(); avatar && avatar->Coordinate())
        ids = FashionProtoExteinsion::ToFashionIds(avatar->Coordinate()->wearing());
    if (const auto& user = player->UserData())
        for (const auto& worn : user->pom_sts().wearing_items())
            ids.push_back(worn.id());
    // Empty ids and ids without master data are dropped, and each remaining id makes its own row
    // with a count of 1. Ids a, an empty one, b and a give three rows when a and b are known.
    for (const std::string& id : ids)
        if (const auto item = Master().Item().GetOrDefault(id); item && !id.empty())
            rows.emplace_back(*item, 1);
    return rows;
}

void ParkHandlerBase::OpenImageViewingLayer(std::string imageUrl, std::string description)
{
    OpenViewerAsync(Ref<ILayerHandler>(&LayerHandler()), SubLayerType::ParkImageViewingLayer, {},
                    std::move(description), std::move(imageUrl))
        .Forget();
}

// An empty title becomes a single space, which is no longer empty, so OpenViewerAsync takes the
// branch with a title.
void ParkHandlerBase::OpenPictureViewingLayer(std::string title, std::string description, std::string imageUrl)
{
    // A picture without a title shows as one with a title: the template has its place.
    OpenViewerAsync(Ref<ILayerHandler>(&LayerHandler()), SubLayerType::ParkPictureViewingLayer,
                    title.empty() ? std::string(" ") : std::move(title), std::move(description), std::move(imageUrl))
        .Forget();
}

void ParkHandlerBase::OpenSelectStreetList()
{
    OpenSelectStreetListAsync().Forget();
}

Task<> ParkHandlerBase::OpenSelectStreetListAsync()
{
    co_await ParkSelectStreetLayer::OpenFromMap(
        Ref<IAppHandlers>(&AppHandlers()), roomData.GateId, roomData.Name,
        {this, [this](const ParkStreetLayoutItemData& street) {
             // A street of the gate type is entered with an empty area id, and the others with
             // their valid area id.
             MoveStreet(street.GateId,
                        street.RoadMapType == ParkDefines::RoadMapType::Gate ? std::string() : street.GetValidAreaId(),
                        false);
         }});
    // The notice of a new area is removed after the list's task has finished, not when the button
    // is tapped.
    co_await UserModel().Operator().RemoveNoticeKey(NoticeType::LoadMapNewArea);
}

void ParkHandlerBase::OpenInformationPopup()
{
    OpenInformationPopupAsync().Forget();
}

Task<> ParkHandlerBase::OpenInformationPopupAsync()
{
    const auto popup = co_await LayerHandler().AddLayerAsync<ParkInformationPopupLayer>(
        LayerType::Middle, SubLayerType::ParkInformationPopupLayer);
    if (popup)
        popup->Setup(&GetSoundHandler());
}

void ParkHandlerBase::OpenLevelUpBonusInfoPopup()
{
    // The handler is made at the first opening and kept for the later ones.
    if (!levelUpBonusHandler)
        levelUpBonusHandler = Make<LevelUpBonusHandler>(AppHandlers());
    levelUpBonusHandler->Open(false);
}

void ParkHandlerBase::OpenExpiredVoxPopup(std::string nextAreaId)
{
    OpenExpiredVoxPopupAsync(std::move(nextAreaId)).Forget();
}

// Starts the check-out of a hotel stay and tells the user that the membership has ended. The move
// to another street waits in the notice's callback.
Task<> ParkHandlerBase::OpenExpiredVoxPopupAsync(std::string nextAreaId)
{
    // This returns before the check-out is done, so the notice does not wait for the network. With
    // false, a successful check-out shows its own popup right away instead of being remembered for
    // later.
    HotelCheckOutIfNeeded(false);
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    // The area id is copied into the callback, which runs after this coroutine has ended.
    popup->SetupNotifyOnly(
        Localize("V.O.X.クラブ会員の期間が終了しました"),
        {this, [this, nextAreaId] { MoveStreet(std::string(ParkDefines::ParkDefaultGateId), nextAreaId, false); }},
        false);
}

} // namespace Verant::Pomlet::Park
