/*
 * Runs the club's shop room on top of the base club room: loading finishes the base room, creates
 * the shop handler, then fetches the display information that the signage and the free item share.
 * Taps are matched by the names of the tapped object's children and become a scene change, a
 * free-item request, a picture viewer or the base room's own handling. While there is no display
 * information, taps on the free item and the signage fall through to the base room. The signage
 * and free-item steps hold the room weakly and check it after each wait on a call.
 */
#include "app/park/vox/itemshop/ParkVoxItemShopRoomHandler.h"

#include "app/assets/AssetHandler.h"
#include "app/core/ExternalUrl.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SceneLoadParam.h"
#include "app/field/PotObject.h"
#include "app/field/SignageImage.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/schedules/SeasonalMasterRepository.h"
#include "app/park/ParkLayouter.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/seasonal/SeasonalCommand.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/voxshop/VoxShopHandler.h"
#include "app/voxshop/VoxShopImageViewingLayer.h"
#include "app/voxshop/VoxShopPopups.h"
#include "engine/async/Wait.h"
#include "engine/scene/Node.h"
#include "master/item_master.pb.h"
#include "voxitemshop/voxitemshop.pb.h"

namespace Verant::Pomlet::Park {

namespace {

// Looks at direct children only, skips empty entries and compares whole names, so a child
// "3003-1-009-P_2" does not count as "3003-1-009-P".
bool HasChild(const PotObject& object, std::string_view name)
{
    for (const Ref<Node>& child : object.GetNode().Children())
        if (child && child->Name() == name)
            return true;
    return false;
}

} // namespace

ParkVoxItemShopRoomHandler::ParkVoxItemShopRoomHandler(IAppHandlers& appHandlers, ParkRoomSetup setup, bool fromVoxMap,
                                                       Ref<const VoxDescriptionHolder> voxDescriptionHolder)
    : ParkVoxRoomHandler(appHandlers, std::move(setup), fromVoxMap, std::move(voxDescriptionHolder))
{}

ParkVoxItemShopRoomHandler::~ParkVoxItemShopRoomHandler() = default;

// The order matters: CreatSignage uses voxShopHandler without a check, so SetupHandlers has to run
// before it.
Task<> ParkVoxItemShopRoomHandler::Load(RoomData room, RoomData prev, std::optional<std::string> joinUpFriendMycode)
{
    co_await ParkVoxRoomHandler::Load(std::move(room), std::move(prev), std::move(joinUpFriendMycode));
    SetupHandlers();
    co_await CreatSignage();
}

void ParkVoxItemShopRoomHandler::SetupHandlers()
{
    voxShopHandler = Make<VoxShopHandler>(AppHandlers(), GetSoundHandler(), ClubShop());
}

// The first picture belongs to the free item's popup and is left out: four pictures give the last
// three, and a single one gives none. An empty list is answered first, because stepping past its
// beginning would be undefined.
std::vector<std::string> ParkVoxItemShopRoomHandler::SignageUrls() const
{
    if (!displayInfo || displayInfo->signage_image_list().empty())
        return {};
    return {displayInfo->signage_image_list().begin() + 1, displayInfo->signage_image_list().end()};
}

Task<> ParkVoxItemShopRoomHandler::CreatSignage()
{
    const Weak<ParkVoxItemShopRoomHandler> self = this;
    displayInfo = co_await voxShopHandler->GetDisplayInfo();
    // The room is tested first, since the reply and the scene are reached through its members.
    if (!self.Lock() || !displayInfo || !SceneTransform())
        co_return;
    const Ref<Node> board = SceneTransform()->FindDescendant(SignageBoard);
    if (!board || !Layouter())
        co_return;
    signage = Layouter()->SetSignageImage(*board, SignageUrls(), GetAssetHandler().RawImage());
    // Loading is held here until the board has its first child; an empty reference to the board
    // ends the wait too.
    co_await WaitUntil(this, [board] { return !board || !board->Children().empty(); });
}

bool ParkVoxItemShopRoomHandler::OnIslandObjectTapped(PotObject& object)
{
    if (HasChild(object, VoxItemShopObject)) {
        OpenVoxShop(VoxShopDefines::VoxItemCategory::VoxItem);
        return true;
    }
    if (HasChild(object, SupportersShopObject)) {
        OpenVoxShop(VoxShopDefines::VoxItemCategory::SupportersPackItem);
        return true;
    }
    // The shop's notice tells about the shop, and the tap still goes on.
    if (HasChild(object, DescriptionObject))
        OpenDescriptionLayer();
    // Both tests below need the reply: OpenFreeItemGetPopup reads the product id from it
    // unchecked, and SignageUrls would leave the viewer without pictures.
    if (displayInfo) {
        // The display is the free item's alone: the tap goes no further, to a creature or a walk behind it.
        if (HasChild(object, FreeItemObject)) {
            OpenFreeItemGetPopup();
            return true;
        }
        if (HasChild(object, SignageObject)) {
            // The signage was built from the same SignageUrls list, so its current index fits the
            // viewer's list. With the signage gone, the viewer starts at index 0.
            const Ref<SignageImage> shown = signage.Lock();
            OpenVoxShopImageViewingLayer(SignageUrls(), shown ? shown->GetCurrentImageIndex() : 0).Forget();
            return true;
        }
    }
    return ParkVoxRoomHandler::OnIslandObjectTapped(object);
}

void ParkVoxItemShopRoomHandler::OpenVoxShop(VoxShopDefines::VoxItemCategory category)
{
    // Every category other than VoxItem leads to the supporters' pack shop; the chosen name goes
    // to the scene as a flag set to true.
    const char* shop = category == VoxShopDefines::VoxItemCategory::VoxItem ? "voxItemShop" : "supportersPackShop";
    SceneHandler().LoadScene(SceneType::VoxShopScene, SceneLoadParam::DefaultVoxLoadParam, {{shop, true}});
}

void ParkVoxItemShopRoomHandler::OpenFreeItemGetPopup()
{
    // The moment of the tap, before any call.
    GetFreeItem(displayInfo->display_product_id(), TimeUtility::GetCurrentUnixTimestampMillis());
}

void ParkVoxItemShopRoomHandler::GetFreeItem(std::string productId, std::int64_t openAt)
{
    GetFreeItemAsync(std::move(productId), openAt).Forget();
}

// The caller does not wait for this task, so the product id is taken by value and lives on across
// the waits. Without a status the task ends silently, and an item received already gets a toast
// instead of the popup.
Task<> ParkVoxItemShopRoomHandler::GetFreeItemAsync(std::string productId, std::int64_t openAt)
{
    const Weak<ParkVoxItemShopRoomHandler> self = this;
    const auto status = co_await voxShopHandler->CheckFreeItemRecieveStatus(productId);
    if (!status || !self.Lock())
        co_return;
    if (status->received()) {
        LayerHandler().AddToast(ToastType::None, Localize("今月のご優待アイテムは\n受け取り済みです"));
        co_return;
    }
    const auto item = Master().Item().GetOrDefault(displayInfo->display_item_id());
    // This is the picture that SignageUrls skips; the popup gets an empty string when the list has
    // none.
    const std::string picture =
        displayInfo->signage_image_list().empty() ? std::string() : displayInfo->signage_image_list(0);
    const auto popup = co_await LayerHandler().AddLayerAsync<VoxShopGetFreeItemPopupLayer>(
        LayerType::Middle, SubLayerType::VoxShopGetFreeItemPopupLayer);
    if (!popup || !self.Lock())
        co_return;
    // The tap alone claims nothing: the popup's callback does, with the time taken at the tap, so
    // however long the popup stays open, openAt stays the same.
    popup->Setup({this, [this, productId, openAt] { voxShopHandler->GetFreeItem(productId, openAt); }}, item.Get(),
                 picture);
}

Task<> ParkVoxItemShopRoomHandler::OpenVoxShopImageViewingLayer(std::vector<std::string> imageUrl, int imageNumber)
{
    const auto viewer = co_await LayerHandler().AddLayerAsync<VoxShopImageViewingLayer>(
        LayerType::Middle, SubLayerType::VoxShopImageViewingLayer);
    if (viewer)
        viewer->Setup(std::move(imageUrl), imageNumber);
}

void ParkVoxItemShopRoomHandler::OpenHelpPopup()
{
    ParkVoxRoomHandler::OpenHelpPopup(ExternalUrlPage::VoxMapHelp);
}

void ParkVoxItemShopRoomHandler::OnPlayerJumpIn()
{
    PlayEnteringSe();
}

void ParkVoxItemShopRoomHandler::PlayEnteringSe()
{
    // Back from the club's shop, the room is the one the player was in: it greets nobody again.
    if (CheckSameAsBeforeRoom())
        return;
    const SeasonalCommands commands =
        SeasonalCommandParser::Parse(Master().Seasonal().GetSeasonalSetting("VoxShop").Get());
    // Seasonal commands take the place of the usual sound: when there are some, ShopEnter is not
    // played here, even if the scene has no target manager to apply them to.
    if (!commands.empty()) {
        if (SceneTransform())
            if (const Ref<SeasonalTargetManager> targets =
                    SceneTransform()->GetInChildren<SeasonalTargetManager>(Search::IncludeInactive))
                targets->Apply(commands);
        return;
    }
    GetSoundHandler().PlaySystemSe(SeType::ShopEnter);
}

} // namespace Verant::Pomlet::Park
