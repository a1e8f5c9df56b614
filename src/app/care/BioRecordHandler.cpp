/*
 * Opens the record or food list that fits the selected creature and builds the data it shows.
 * SetPomlet notes the open food tab, passes the creature to the base class, and then OpenLayer
 * picks between the screens for the player's own creatures, the researcher's and the runaway. The
 * own and runaway openers are coroutines that read the selection and selectedPomletData from the
 * handler instead of taking arguments, so both must be in place before they start. They return
 * without a layer when a precondition fails. Buttons on the opened layers call back into this
 * handler.
 */
#include "app/care/BioRecordHandler.h"

#include "app/care/BioRecordLayer.h"
#include "app/care/BioRecordPomletData.h"
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/care/FoodListMenuLayer.h"
#include "app/care/OthersPomletBioRecordLayer.h"
#include "app/care/SimpleNpcBioRecordLayer.h"
#include "app/care/feedshop/FeedShopHandler.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/NotAvailable.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandPomlet.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletLevelMasterRepository.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"

#include "master/pomlet_master.pb.h"
#include "myisland/visitor.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet {

BioRecordHandler::BioRecordHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler, GetHitPomlet getHitPomlet,
                                   CameraHooks cameraHooks, GetOwnerDataFunction getOwnerData, Setting given)
    : BioRecordHandlerBase(appHandlers, soundHandler, nullptr, std::move(getHitPomlet), std::move(cameraHooks),
                           std::move(getOwnerData)),
      setting(std::move(given))
{}

BioRecordHandler::~BioRecordHandler() = default;

// Self() alone decides, so whatever is not the player's own counts as Runaway here.
CareTarget BioRecordHandler::TargetOf(const IslandPomlet& pomlet) const
{
    return pomlet.Self() ? CareTarget::Self : CareTarget::Runaway;
}

void BioRecordHandler::SetPomlet(Ref<IslandPomlet> pomlet)
{
    // A player who switches creatures with a food list open lands in the new creature's food list.
    FoodTabType lastTab = FoodTabType::None;
    // At most one tab is carried over: the list for others' creatures is asked first, and the own
    // list only when that one is not open. With neither open the tab stays None, which OpenLayer
    // takes as a wish for the record.
    if (const Ref<FoodListMenuBase> others = OthersFoodList())
        lastTab = others->SelectedTabType();
    else if (const Ref<FoodListMenuLayer> own = OwnFoodList())
        lastTab = own->SelectedTabType();
    // The base call comes before OpenLayer because the openers fetch the creature through
    // SelectedPomlet(); the other way round they would work on the previous selection.
    BioRecordHandlerBase::SetPomlet(pomlet);
    OpenLayer(std::move(pomlet), lastTab);
}

void BioRecordHandler::OpenLayer(Ref<IslandPomlet> pomlet, FoodTabType lastTab)
{
    // Clearing the selection with null arrives here too and must open nothing.
    if (!pomlet)
        return;
    if (pomlet->Self()) {
        // The own list is opened only on Normal or Special. Coming from the runaway's list with
        // Labo open, for example, the player lands on Normal; with no list open, the record opens
        // instead.
        if (lastTab == FoodTabType::None)
            OpenMyPomletBioRecord();
        else if (lastTab == FoodTabType::Normal || lastTab == FoodTabType::Special)
            OpenFoodMenu(lastTab);
        else
            OpenFoodMenu(FoodTabType::Normal);
    } else if (pomlet->IsCarePomlet()) {
        // Tested before lastTab, so the researcher's creature gets its simple record even when a
        // food list was open.
        OpenCarePomletBioRecord().Forget();
    } else if (lastTab != FoodTabType::None) {
        // The tab is passed on unchanged, so Special from the player's own list arrives here as
        // Special, without the fallback used for own creatures.
        OpenOthersPomletFoodMenu(lastTab);
    } else {
        OpenOthersPomletBioRecord();
    }
}

void BioRecordHandler::UpdatePomletData(IslandPomlet& pomlet)
{
    // The researcher's creatures have no record data of their own; the last one stays.
    if (pomlet.IsCarePomlet())
        return;
    const auto species = Master().Pomlet().GetOrDefault(pomlet.PomletId());
    const PomletLevelMasterRepository& levels = Master().PomletLevel();
    const IUserAccountModel& account = UserModel().Account();
    if (pomlet.Self()) {
        // When the account does not know the uid, selectedPomletData keeps its earlier value, as
        // it does for a creature that is not the player's own while no runaway is held.
        const Ref<PomletProperty> property = account.GetPomletProperty(pomlet.PomletUid());
        if (!property)
            return;
        const auto change = account.GetPomletExpChange(pomlet.PomletUid());
        selectedPomletData =
            Make<BioRecordPomletData>(*property, species.Get(), GetOwnerData(pomlet), levels, change.Get());
    } else if (const auto runaway = account.RunawayOtherPomletInfo()) {
        // The runaway's data comes from the single runaway record in the account, not from a
        // lookup by uid, and carries no experience change.
        selectedPomletData = Make<BioRecordPomletData>(*runaway, species.Get(), levels, nullptr);
    }
}

void BioRecordHandler::OpenMyPomletBioRecord()
{
    OpenMyPomletBioRecordAsync().Forget();
}

Task<> BioRecordHandler::OpenMyPomletBioRecordAsync()
{
    // False leaves the feed button usable; the returned layer is not needed on this path.
    co_await OpenOwnRecord(false);
}

// Gives the layer back so that a caller can go on working with it, and null when nothing was
// opened; callers have to test for that.
Task<Ref<BioRecordLayer>> BioRecordHandler::OpenOwnRecord(bool feedDisable)
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    // An open record blocks a second one. The other tests cover a selection that was cleared or is
    // not the player's own, and data that UpdatePomletData could not build.
    if (IsBioRecordOpen() || !pomlet || !pomlet->Self() || !selectedPomletData)
        co_return nullptr;
    // An earlier record may have left this true. It reads false from here until Setup has run, so
    // observers do not reach for a layer that is still loading.
    isBioRecordLayer.SetValue(false);
    const Ref<BioRecordLayer> layer =
        co_await LayerHandler().AddLayerAsync<BioRecordLayer>(LayerType::Middle, SubLayerType::BioRecordLayer);
    // OpenDetail finds the record through this member and does nothing once the layer is gone.
    bioRecordLayer = layer;
    layer->Setup(
        selectedPomletData,
        BioRecordLayer::Actions{
            .onFeed = {this, [this] { OpenFoodMenu(FoodTabType::Normal); }},
            .onWash = {this, [this] { OnCareShower(); }},
            .onPotty = {this, [this] { OnCarePotty(); }},
            .onClose = {this,
                        [this] {
                            LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::Gesture}).Forget();
                        }},
            .onPomletThumbnail = {this, [this] { OnClickPomletThumbnailConfirm(); }},
            .onFashion = {this, [this] { OnClickFashionButton(); }},
            .onCage = {this, [this] { OnClickCageButton(); }},
            .onEdit = {this, [this] { OnClickEditButton(); }},
        },
        Master().Setting().EnablePomletLevel(), setting.skin, feedDisable);
    // Behind an open food list the record stays hidden until the list closes.
    if (OwnFoodList())
        layer->SetCanvasAlpha(0);
    isBioRecordLayer.SetValue(true);
    co_return layer;
}

void BioRecordHandler::OpenOthersPomletBioRecord()
{
    OpenOthersPomletBioRecordAsync().Forget();
}

Task<> BioRecordHandler::OpenOthersPomletBioRecordAsync()
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    // Checked before the first wait: a runaway record already on screen, no selection, an own
    // creature or missing data each end the opening.
    if (LayerHandler().Exists(LayerType::Middle, SubLayerType::OthersPomletBioRecordLayer) || !pomlet ||
        pomlet->Self() || !selectedPomletData)
        co_return;
    // A colour change noted under this key makes the stored picture outdated, so a new one is
    // uploaded before the record opens. UploadOtherPomletThumbnail deletes the key at its end.
    if (LocalData().GetValue<bool>(LocalSaveKey::RunawayPomletColorChanged, false))
        co_await UploadOtherPomletThumbnail();
    // The player may have chosen another creature meanwhile.
    if (SelectedPomlet() != pomlet)
        co_return;
    const Ref<OthersPomletBioRecordLayer> layer = co_await LayerHandler().AddLayerAsync<OthersPomletBioRecordLayer>(
        LayerType::Middle, SubLayerType::OthersPomletBioRecordLayer);
    othersPomletBioRecordLayer = layer;
    layer->Setup(
        selectedPomletData,
        OthersPomletBioRecordLayer::Actions{
            .onFeed = {this, [this] { OpenOthersPomletFoodMenu(FoodTabType::Labo); }},
            .onWash = {this, [this] { OnCareShower(); }},
            .onPotty = {this, [this] { OnCarePotty(); }},
            .onEject = {this, [this] { OpenEjectPopup(); }},
            .onReport = {this, [this] { OpenRunawayInformPopup(); }},
            .onIsland = {this, [this] { OpenGoToOthersIslandPopup(); }},
            .onClose = {this,
                        [this] {
                            LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::Gesture}).Forget();
                        }},
            .onPomletThumbnail = {this, [this] { OnClickOtherPomletThumbnailConfirm(); }},
        },
        Master().Setting().EnablePomletLevel(), setting.skin);
}

Task<> BioRecordHandler::OpenCarePomletBioRecord()
{
    const auto& info = setting.visitingResearcherInfo;
    // The simple record shows the visiting researcher's user info, so without that part of the
    // message there is nothing to open.
    if (!info || !info->has_researcher_info())
        co_return;
    // Taken before the wait, so it names the creature this record was opened for. Being weak, it
    // does not keep the creature alive for as long as the close callback exists.
    const Weak<IslandPomlet> shown(SelectedPomlet());
    // The user info is a part inside the larger message, so the reference points at the part while
    // sharing the message's holder; that keeps the whole message alive as long as the layer uses
    // it.
    const Ref<SimpleNpcBioRecordLayer> layer = co_await OpenSimpleNpcBioRecord(
        Ref<const ::common::SimpleUserInfo>(&info->researcher_info().user_info(), info.Holder()),
        setting.skin ? std::optional(*setting.skin) : std::nullopt);
    // Closed by the player, the record ends the selection as the other records do, so that the island takes the next
    // tap and the view goes back. Closed because another creature was chosen, it leaves that one's selection.
    if (layer)
        layer->OnCloseAction(
            {this, [this, shown] {
                 const Ref<IslandPomlet> selected = SelectedPomlet();
                 // The first test matters when nothing is selected and the creature is already
                 // gone: both sides would then be null and compare equal, and the gesture layer
                 // would be removed for no selection.
                 if (selected && selected == shown.Lock())
                     LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::Gesture}).Forget();
             }});
}

void BioRecordHandler::OpenDetail()
{
    if (const Ref<BioRecordLayer> layer = bioRecordLayer.Lock()) {
        layer->OpenDetail();
        layer->WaitAndAdjust().Forget();
    }
}

void BioRecordHandler::OnClickCageButton()
{
    setting.openStorage();
}

} // namespace Verant::Pomlet
