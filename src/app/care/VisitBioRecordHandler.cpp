/*
 * Opens the record of a creature chosen on a visited island and trims its buttons to what a guest
 * may use. SetPomlet leads to OpenRecord, which builds the layer from selectedPomletData.
 * UpdatePomletData fills that data from the player's account for an own creature and from the
 * visited island's callback for another's. On a pickup visit a tap on an own creature is caught
 * before the base handler gets it and ends in the runaway popup.
 */
#include "app/care/VisitBioRecordHandler.h"

#include "app/care/BioRecordLayer.h"
#include "app/care/BioRecordPomletData.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandPomlet.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletLevelMasterRepository.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"

#include "common/common_simpleinfo.pb.h"
#include "island/visitor.pb.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet {

VisitBioRecordHandler::VisitBioRecordHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler,
                                             Ref<const ::island::VisitorHomeReply> visit, GetHitPomlet getHitPomlet,
                                             CameraHooks cameraHooks, GetOwnerDataFunction getOwnerData, Setting given)
    : BioRecordHandlerBase(appHandlers, soundHandler, std::move(visit), std::move(getHitPomlet), std::move(cameraHooks),
                           std::move(getOwnerData)),
      setting(std::move(given))
{}

void VisitBioRecordHandler::OnGestureLayerTapped(Vec2 screen)
{
    // On a visit to pick up a runaway, the player's own creature tells of it, whatever it is doing.
    if (setting.isPickupVisit()) {
        if (const Ref<IslandPomlet> hit = HitPomlet(screen); hit && hit->Self()) {
            // An open record is closed before the popup is asked for, and the return keeps the
            // base from also taking the tap as a selection.
            Close();
            setting.openRunawayFoundPopup(*hit);
            return;
        }
    }
    BioRecordHandlerBase::OnGestureLayerTapped(screen);
}

void VisitBioRecordHandler::SetPomlet(Ref<IslandPomlet> pomlet)
{
    // The base takes the creature first, because OpenRecord gets no argument and works from
    // SelectedPomlet(). A null creature is passed on too, but opens no record.
    BioRecordHandlerBase::SetPomlet(pomlet);
    if (!pomlet)
        return;
    if (pomlet->Self())
        OpenMyPomletBioRecord();
    else
        OpenOthersPomletBioRecord();
}

void VisitBioRecordHandler::UpdatePomletData(IslandPomlet& pomlet)
{
    const auto species = Master().Pomlet().GetOrDefault(pomlet.PomletId());
    const PomletLevelMasterRepository& levels = Master().PomletLevel();
    const IUserAccountModel& account = UserModel().Account();
    if (pomlet.Self()) {
        // If the account no longer knows the uid, selectedPomletData stays as it was; OpenRecord
        // opens nothing while it is null.
        if (const Ref<PomletProperty> property = account.GetPomletProperty(pomlet.PomletUid()))
            selectedPomletData = Make<BioRecordPomletData>(*property, species.Get(), GetOwnerData(pomlet), levels,
                                                           account.GetPomletExpChange(pomlet.PomletUid()).Get());
    } else if (const auto info = setting.getOthersPomletInfo(pomlet)) {
        // The experience change is looked up in the player's own account, so another's creature
        // passes null for it.
        selectedPomletData = Make<BioRecordPomletData>(*info, species.Get(), GetOwnerData(pomlet), levels, nullptr);
    }
}

void VisitBioRecordHandler::OpenMyPomletBioRecord()
{
    // Own and other creatures share OpenRecord: they differ in the data already gathered and in
    // the edit button test at its end.
    OpenRecord().Forget();
}

void VisitBioRecordHandler::OpenOthersPomletBioRecord()
{
    OpenRecord().Forget();
}

Task<> VisitBioRecordHandler::OpenRecord()
{
    // This local reference outlives the wait below, so the main creature test still concerns the
    // creature the record was opened for, even if the selection changes meanwhile.
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    if (IsBioRecordOpen() || !pomlet || !selectedPomletData)
        co_return;
    const Ref<BioRecordLayer> layer =
        co_await LayerHandler().AddLayerAsync<BioRecordLayer>(LayerType::Middle, SubLayerType::BioRecordLayer);
    bioRecordLayer = layer;
    layer->Setup(
        selectedPomletData,
        {this, [this] { LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::Gesture}).Forget(); }},
        {this, [this] { OnClickFashionButton(); }}, {this, [this] { OnClickCageButton(); }},
        {this, [this] { OnClickEditButton(); }}, Master().Setting().EnablePomletLevel(),
        setting.skin ? &*setting.skin : nullptr);
    // No care on another player's island; only the main creature may be dressed, stored or renamed from here.
    layer->HideCareButtons();
    // The comparison is by uid, so a second creature of the main one's species loses its edit
    // buttons as well, as does every creature when the account has no main one.
    const auto main = UserModel().Account().GetMainPomletProperty();
    if (!main || main->PomletUid() != pomlet->PomletUid())
        layer->HideEditButtons();
}

void VisitBioRecordHandler::OnClickCageButton()
{
    setting.openStorage();
}

} // namespace Verant::Pomlet
