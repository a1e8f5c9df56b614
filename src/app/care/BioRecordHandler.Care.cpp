/*
 * Sends washing and potty calls to the care handler and carries each reply into the record's data,
 * the screens and the callbacks of `setting`. The creature and its data are taken before a call is
 * awaited, so a reply lands on the creature it was asked for, and the gauges move only while that
 * one is shown. The rest plays a meal that raises satiation to a figure read from the visit's
 * info: it waits until the creature is free, plays the feeding, then writes the figure without a
 * care call.
 */
#include "app/care/BioRecordHandler.h"

#include "app/care/BioRecordPomletData.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/IslandActionItem.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "engine/async/Wait.h"
#include "engine/core/Shared.h"

#include "care/care.pb.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"
#include "myisland/visitor.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet {

namespace {

/// The shower's one item, always at hand.
constexpr const char* ShowerItemId = "1026-1-001-P";
constexpr int ShowerItemStock = 100;

// A creature without an agent counts as operable, so care goes ahead for it.
bool Operable(const IslandPomlet& pomlet)
{
    return !pomlet.Agent() || pomlet.Agent()->Operable();
}

} // namespace

void BioRecordHandler::OnCareShower()
{
    OnCareShowerAsync().Forget();
}

Task<> BioRecordHandler::OnCareShowerAsync()
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    const Ref<CareHandler> care = setting.careHandler.Lock();
    if (!pomlet || !care || !Operable(*pomlet))
        co_return;
    // Kept over the await, since `selectedPomletData` may belong to another creature once the
    // reply is in.
    const Ref<BioRecordPomletData> data = selectedPomletData;
    const auto reply = co_await care->CareShower(pomlet->PomletUid(), TargetOf(*pomlet));
    if (!reply)
        co_return;
    if (reply->pomlet_missing()) {
        EjectRunawayPomlet(pomlet);
        ShowMissingMessage(reply->pomlet_missing_err_msg());
        co_return;
    }
    // Without a new experience `present` stays unset: data and gauges keep their figures, yet
    // `onCareShower` still runs.
    const ExpValues values = ReadExp(reply->has_exp_change_desc() ? &reply->exp_change_desc() : nullptr);
    // The reply belongs to the creature that was washed, whichever is shown now.
    if (data) {
        data->SetSmell(reply->smell_info().smell());
        if (values.present)
            ApplyExp(*data, values);
    }
    if (IsShown(*pomlet)) {
        ShowSmell(reply->smell_info().smell());
        if (values.present)
            ShowExp(values, reply->exp_change_desc().strain_value());
    }
    setting.onCareShower(pomlet, values.isLevelUp, values.level, values.exp);
}

void BioRecordHandler::OnCarePotty()
{
    OnCarePottyAsync().Forget();
}

Task<> BioRecordHandler::OnCarePottyAsync()
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    const Ref<CareHandler> care = setting.careHandler.Lock();
    if (!pomlet || !care || !Operable(*pomlet))
        co_return;
    const Ref<BioRecordPomletData> data = selectedPomletData;
    // The header's dd waits for the droppings, so that it does not count up before they fall.
    const Ref<GlobalHeader> header = setting.getGlobalHeader();
    // Remembers whether this call did the pausing, so that a pause set elsewhere is not lifted by
    // `resume`.
    const bool pausedHere = header && !header->IsPaused(HeaderTabType::Verera);
    if (pausedHere)
        header->Pause(HeaderTabType::Verera);
    const auto resume = [&] {
        if (pausedHere && header)
            header->Resume(HeaderTabType::Verera);
    };
    const auto reply = co_await care->CarePotty(pomlet->PomletUid(), TargetOf(*pomlet));
    // Both early ways out after the call must resume first, or the tab would stay paused with no
    // droppings to release it.
    if (!reply) {
        resume();
        co_return;
    }
    if (reply->pomlet_missing()) {
        resume();
        EjectRunawayPomlet(pomlet);
        ShowMissingMessage(reply->pomlet_missing_err_msg());
        co_return;
    }
    // With droppings the tab stays held until they are picked up.
    if (reply->toilet_info().excreted_dd() == 0)
        resume();
    const ExpValues values = ReadExp(reply->has_exp_change_desc() ? &reply->exp_change_desc() : nullptr);
    if (data && values.present)
        ApplyExp(*data, values);
    if (IsShown(*pomlet) && values.present)
        ShowExp(values, reply->exp_change_desc().strain_value());
    setting.onCarePotty(pomlet, reply->toilet_info(), values.isLevelUp, values.level, values.exp);
}

std::vector<std::pair<std::string, std::optional<ClientShowerData>>> BioRecordHandler::GetShowerMenuDataList() const
{
    return {{"1", ClientShowerData{Master().Item().GetOrDefault(ShowerItemId), ShowerItemStock}}, {"0", std::nullopt}};
}

// The visiting researcher's feeding

int BioRecordHandler::GetAfterSatiationByUid(const std::string& uid) const
{
    // Gives -1 without a visit or for a creature not on its list; `IsAutoFeedAvailable` turns down
    // a negative figure.
    const auto& info = setting.visitingResearcherInfo;
    if (!info)
        return -1;
    for (const auto& target : info->appearance_info().feeding_target_list())
        if (target.pomlet_uid() == uid)
            return target.feed_info().satiation();
    return -1;
}

// The runaway is tried first and gets a newly made property on each call; an island creature gets
// the list's own. Null means the uid is neither.
Ref<PomletProperty> BioRecordHandler::CurrentProperty(const std::string& uid) const
{
    const IUserAccountModel& account = UserModel().Account();
    if (const auto runaway = account.RunawayOtherPomletInfo(); runaway && runaway->pomlet_uid() == uid) {
        return Make<PomletProperty>(*runaway);
    }
    for (const Ref<PomletProperty>& property : account.IslandPomletPropertyList())
        if (property->PomletUid() == uid)
            return property;
    return nullptr;
}

// The meal must raise the satiation: with 40 now and 70 after it is available, with 70 now it is
// not.
bool BioRecordHandler::IsAutoFeedAvailable(const IslandPomlet& pomlet, int afterSatiation) const
{
    if (afterSatiation < 0)
        return false;
    const Ref<PomletProperty> property = CurrentProperty(pomlet.PomletUid());
    return property && property->FeedInfo().satiation() < afterSatiation;
}

// Busy creatures are not dropped: a subscription calls this again when the creature is free, and
// the checks start over because its satiation may have risen meanwhile. Null is accepted, since a
// retry may find the creature gone.
void BioRecordHandler::OnFeedByCareHom(Ref<IslandPomlet> pomlet)
{
    if (!pomlet)
        return;
    const int afterSatiation = GetAfterSatiationByUid(pomlet->PomletUid());
    if (!IsAutoFeedAvailable(*pomlet, afterSatiation))
        return;
    const IslandPomletAgent* agent = pomlet->Agent();
    if (agent && !agent->Operable()) {
        SubscribePomletOperable(pomlet);
        return;
    }
    if (agent && agent->IsPomletActionPlaying() && agent->CurrentActionItem()) {
        SubscribePomletActionItem(pomlet);
        return;
    }
    // The end callback holds the creature weakly; if it is gone by then, `SatiatePomlet` gets null
    // and returns.
    const Weak<IslandPomlet> weak = pomlet;
    setting.playFeedAction(pomlet, MakeShared<::item::FeedEffectData>(),
                           {this, [this, weak, afterSatiation](bool) { return SatiateAsync(weak, afterSatiation); }},
                           true);
}

void BioRecordHandler::SubscribePomletOperable(const Ref<IslandPomlet>& pomlet)
{
    // The caller has checked that there is an agent. `watch` is made before subscribing because
    // the callback must dispose a subscription that exists only once `Subscribe` has returned.
    // `Skip(1)` drops the first value delivered.
    const Weak<IslandPomlet> weak = pomlet;
    auto watch = std::make_shared<Subscription>();
    *watch = pomlet->Agent()->OperableObservable().Skip(1).Subscribe(this, [this, weak, watch](bool operable) {
        if (!operable)
            return;
        // Disposed before the retry, which may subscribe anew; otherwise the old watch would start
        // a second retry later.
        watch->Dispose();
        OnFeedByCareHom(weak.Lock());
    });
}

void BioRecordHandler::SubscribePomletActionItem(const Ref<IslandPomlet>& pomlet)
{
    // Needs both the agent and its current action item, which `OnFeedByCareHom` has checked.
    const Weak<IslandPomlet> weak = pomlet;
    auto watch = std::make_shared<Subscription>();
    *watch = pomlet->Agent()->CurrentActionItem()->IsPomletPlayingObservable().Skip(1).Subscribe(
        this, [this, weak, watch](bool playing) {
            if (playing)
                return;
            watch->Dispose();
            RetryFeedByCareHomNextFrame(weak).Forget();
        });
}

Task<> BioRecordHandler::RetryFeedByCareHomNextFrame(Weak<IslandPomlet> pomlet)
{
    co_await NextFrame(Lifetime());
    OnFeedByCareHom(pomlet.Lock());
}

// Gives `SatiatePomlet` the task form that the feed action's end callback returns.
Task<> BioRecordHandler::SatiateAsync(Weak<IslandPomlet> pomlet, int afterSatiation)
{
    SatiatePomlet(pomlet.Lock(), afterSatiation);
    co_return;
}

void BioRecordHandler::SatiatePomlet(Ref<IslandPomlet> pomlet, int afterSatiation)
{
    // The player's own feeding of the moment has the last word.
    if (playingFeedAction || !pomlet)
        return;
    // The account model and the agent take the new figure even when another creature is shown;
    // record data and gauges do not.
    UserModel().Operator().UpdateAutoFeedPomletSatiation(pomlet->PomletUid(), afterSatiation);
    const bool selected = IsShown(*pomlet);
    if (selected && selectedPomletData)
        selectedPomletData->SetSatiation(afterSatiation);
    if (IslandPomletAgent* agent = pomlet->Agent())
        agent->UpdateSatiation(afterSatiation);
    if (selected)
        ShowSatiation(afterSatiation);
}

} // namespace Verant::Pomlet
