/*
 * Chooses and opens the record screen for a creature tapped in the park, or for the doll of a
 * player who stepped out. OpenLayer picks the kind of record, and the matching coroutine opens it
 * and then hides or disables the buttons which that kind does not offer. Hotel, other players' and
 * doll records go through OpenPlainRecord, which reads selectedPomletData, so UpdatePomletData or
 * the doll path has to fill that member first. The hooks in parkSetting may be empty, and each use
 * tests them before the call.
 */
#include "app/park/records/ParkBioRecordHandler.h"

#include "app/care/BioRecordLayer.h"
#include "app/care/BioRecordPomletData.h"
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/core/NotAvailable.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/creatures/IslandPomlet.h"
#include "app/derovershop/DeroverShopPages.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletLevelMasterRepository.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/schedules/SeasonalMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/network/INetworkHandler.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "app/ui/seasonal/SeasonalCommand.h"
#include "engine/core/Log.h"

#include "chatgen1/chatuser/chatuser.pb.h"
#include "common/common.pb.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.pb.h"
#include "profile/profile.client.h"

namespace Verant::Pomlet::Park {

ParkBioRecordHandler::ParkBioRecordHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler,
                                           GetHitPomlet getHitPomlet, CameraHooks cameraHooks,
                                           GetOwnerDataFunction getOwnerData, Setting setting, ParkSetting given)
    : BioRecordHandler(appHandlers, soundHandler, std::move(getHitPomlet), std::move(cameraHooks),
                       std::move(getOwnerData), std::move(setting)),
      parkSetting(std::move(given))
{}

ParkBioRecordHandler::~ParkBioRecordHandler() = default;

void ParkBioRecordHandler::OpenLayer(Ref<IslandPomlet> pomlet, FoodTabType lastTab)
{
    if (!pomlet)
        return;
    // The order of these tests matters. An own creature that is in the hotel or has a fixed colour
    // gets its restricted record even when lastTab names a food tab, because both cases are tested
    // before the food list. Moving the tab test up would let such a creature be fed.
    if (!pomlet->Self())
        OpenOthersPomletBioRecord();
    else if (pomlet->isHotel)
        OpenHotelPomletBioRecord();
    else if (pomlet->appliedFixedColor)
        OpenMyPomletBioRecordDiffColor();
    // A player who taps the own creature with its food list open stays in that list, on the same tab.
    else if (lastTab != FoodTabType::None)
        OpenFoodMenu(lastTab);
    else
        OpenMyPomletBioRecord();
}

// Builds the data from the account's property for an own creature and from the room's status for
// another player's. The result stays null when no property, hook or status is found, and
// OpenPlainRecord then opens nothing.
void ParkBioRecordHandler::UpdatePomletData(IslandPomlet& pomlet)
{
    const auto species = Master().Pomlet().GetOrDefault(pomlet.PomletId());
    const PomletLevelMasterRepository& levels = Master().PomletLevel();
    // A creature that the room knows nothing of opens no record, rather than the one chosen before.
    selectedPomletData = nullptr;
    if (pomlet.Self()) {
        const IUserAccountModel& account = UserModel().Account();
        if (const Ref<PomletProperty> property = account.GetPomletProperty(pomlet.PomletUid()))
            selectedPomletData = Make<BioRecordPomletData>(*property, species.Get(), GetOwnerData(pomlet), levels,
                                                           account.GetPomletExpChange(pomlet.PomletUid()).Get());
        // An own creature stops here even when the account has no property for it, so it is never
        // looked up through the room's status.
        return;
    }
    // An empty hook counts as no status. The last argument is null because the exp change comes
    // from the player's own account, which has none to give for another's creature.
    if (const Ref<const ::chatuser::PomletStatus> status =
            parkSetting.getPomletStatus ? parkSetting.getPomletStatus(pomlet) : nullptr)
        selectedPomletData = Make<BioRecordPomletData>(*status, species.Get(), GetOwnerData(pomlet), levels, nullptr);
}

void ParkBioRecordHandler::OpenMyPomletBioRecord()
{
    OpenOwnPomletBioRecordAsync(false).Forget();
}

void ParkBioRecordHandler::OpenMyPomletBioRecordDiffColor()
{
    OpenOwnPomletBioRecordAsync(true).Forget();
}

// Shared by both own-creature records; feedDisable is true only for the fixed-colour one. When
// OpenOwnRecord yields no layer there are no buttons to hide.
Task<> ParkBioRecordHandler::OpenOwnPomletBioRecordAsync(bool feedDisable)
{
    // Dressing up comes back here; the storage and the name editor are the island's.
    if (const Ref<BioRecordLayer> layer = co_await OpenOwnRecord(feedDisable))
        layer->HideEditButtonsExcludeFashion();
}

void ParkBioRecordHandler::OpenHotelPomletBioRecord()
{
    OpenHotelPomletBioRecordAsync().Forget();
}

Task<> ParkBioRecordHandler::OpenHotelPomletBioRecordAsync()
{
    const Ref<BioRecordLayer> layer = co_await OpenPlainRecord();
    if (!layer)
        co_return;
    // The care buttons stay on the page but are disabled, unlike the records of others and of
    // dolls, where HideCareButtons takes them away.
    layer->SetEnableAllCareButton(false, Skin());
    layer->HideEditButtonsExcludeFashion();
}

void ParkBioRecordHandler::OpenOthersPomletBioRecord()
{
    OpenOthersPomletBioRecordAsync().Forget();
}

Task<> ParkBioRecordHandler::OpenOthersPomletBioRecordAsync()
{
    if (selectedPomletData && selectedPomletData->NPCPomletProfileType() == ::chat_gen1_enum::DEROVER_SHOP_POMLET) {
        // The street shop's creature has no record on the server: its shop's own page stands for it.
        const auto page = co_await LayerHandler().AddLayerAsync<DeroverShopBioRecordLayer>(
            LayerType::Middle, SubLayerType::DeroverShopBioRecordLayer);
        page->ApplySeasonal(SeasonalCommandParser::Parse(
            Master().Seasonal().GetSeasonalSetting(DeroverShopPageLayer::SeasonalType).Get()));
        co_return;
    }
    // Tested before the cached picture is dropped, so a tap while a record is open does not cost
    // that picture its cache entry.
    if (IsBioRecordOpen() || !SelectedPomlet())
        co_return;
    // The owner may have fed or dressed it since its picture was fetched.
    if (parkSetting.removeThumbnailCacheFunc && selectedPomletData && !selectedPomletData->ThumbUrl().empty())
        parkSetting.removeThumbnailCacheFunc(ThumbnailCacheKey(selectedPomletData->ThumbUrl()));
    // The cache entry has to be gone before the layer is set up, or the record could still take
    // the old picture.
    if (const Ref<BioRecordLayer> layer = co_await OpenPlainRecord()) {
        layer->HideCareButtons();
        layer->HideEditButtons();
    }
}

void ParkBioRecordHandler::OpenDollBioRecord(std::string mycode)
{
    OpenDollBioRecordAsync(std::move(mycode)).Forget();
}

// The mycode is taken by value because the coroutine outlives its caller's string; a reference
// could dangle after the first suspension.
Task<> ParkBioRecordHandler::OpenDollBioRecordAsync(std::string mycode)
{
    if (IsBioRecordOpen())
        co_return;
    ::common::MycodeRequest request;
    request.set_mycode(mycode);
    // Read before the call is sent. If it is 4 here and 5 when the reply arrives, a scene was
    // requested in between and the profile is dropped.
    const int asked = SceneHandler().RequestCount();
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::profile::ProfileClient(invoker).GetInfo(request); });
    // The pipeline has told the player of a failure; a profile that comes once the player has set off for another
    // scene, as by a tap on the way home, has no room left to show its record in.
    if (result.Error || !result.Result || SceneHandler().RequestCount() != asked)
        co_return;
    const Ref<BioRecordPomletData> data = RecordOfProfile(*result.Result);
    // Left before Close, so a profile without creatures does not disturb whatever is open by now.
    if (!data)
        co_return;
    // The check at the top was made before the network wait, and a record may have been opened
    // since. It has to be closed first, as OpenPlainRecord returns null while one is open.
    Close();
    co_await OpenBioRecord(nullptr);
    // Set only after OpenBioRecord(nullptr) has finished, so that nothing this call does to the
    // selection can replace the doll's data before OpenPlainRecord reads it.
    selectedPomletData = data;
    if (const Ref<BioRecordLayer> layer = co_await OpenPlainRecord()) {
        layer->HideCareButtons();
        layer->HideEditButtons();
    }
}

// Takes the first creature listed, with the owner's data built from the same profile. The list is
// tested for emptiness first because index 0 must exist.
Ref<BioRecordPomletData> ParkBioRecordHandler::RecordOfProfile(const ::profile::ProfileInfo& profile) const
{
    if (profile.pomlet_info_list().empty())
        return nullptr;
    const ::profile::ProfilePomletInfo& first = profile.pomlet_info_list(0);
    const auto species = Master().Pomlet().GetOrDefault(first.pomlet_id());
    return Make<BioRecordPomletData>(first, species.Get(), Make<BioRecordPomletOwnerData>(profile),
                                     Master().PomletLevel(), nullptr);
}

// Returns null when a record is already open or no data is selected, so callers test the layer
// before they change its buttons. The button handlers are wired here for every plain record, and
// the callers then hide what does not apply.
Task<Ref<BioRecordLayer>> ParkBioRecordHandler::OpenPlainRecord()
{
    if (IsBioRecordOpen() || !selectedPomletData)
        co_return nullptr;
    const Ref<BioRecordLayer> layer =
        co_await LayerHandler().AddLayerAsync<BioRecordLayer>(LayerType::Middle, SubLayerType::BioRecordLayer);
    bioRecordLayer = layer;
    layer->Setup(
        selectedPomletData,
        {this, [this] { LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::Gesture}).Forget(); }},
        {this, [this] { OnClickFashionButton(); }}, {this, [this] { OnClickCageButton(); }},
        {this, [this] { OnClickEditButton(); }}, Master().Setting().EnablePomletLevel(), Skin());
    co_return layer;
}

void ParkBioRecordHandler::OnClickFashionButton()
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    if (!pomlet)
        return;
    SceneArguments arguments{{"pomletuid", pomlet->PomletUid()}};
    // Without the hook, or when it returns nothing, the scene still loads but carries only the
    // creature's uid and no park to come back to.
    if (const auto park = parkSetting.getDressupData ? parkSetting.getDressupData() : std::nullopt)
        arguments.Add({std::string(ParkDressupDataKey), *park});
    SceneHandler().LoadScene(SceneType::DressupPomlet, std::move(arguments));
}

} // namespace Verant::Pomlet::Park
