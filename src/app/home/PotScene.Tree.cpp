/*
 * Carries a tap on the tree through to its rewards. OnTapTree checks energy and plays the splash,
 * then RunTreeAction refreshes the tree and waters, harvests or collects the owner's thanks. The
 * reply's rewards drop onto the island, a level gained is celebrated, and OnCompleteTreeAction
 * lets the held header counters and quest follow-ups go on. isTreeAction keeps out further taps
 * meanwhile, and the scene's cancellation token is tested after the waits, because the island may
 * unload during each of them. What has landed is kept in two lists until it is picked up.
 */
#include "app/home/PotScene.h"

#include "app/care/CareCreaturesController.h"
#include "app/core/IQuestNoticeService.h"
#include "app/core/NotAvailable.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/field/Food.h"
#include "app/field/PotLayouter.h"
#include "app/field/drops/PotDropObject.h"
#include "app/field/tree/ExtraRewardHandler.h"
#include "app/field/tree/TreeObject.h"
#include "app/field/tree/TreeRewards.h"
#include "app/island/PotOperator.h"
#include "app/island/PotSceneModel.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/UserItemData.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "app/settings/FoodAnimationSettingController.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/items/ItemPopupLayer.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/assets/Resources.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "enum/tutorial_enum.pb.h"
#include "master/item_master.pb.h"
#include "master/setting_master.pb.h"
#include "myisland/myisland.pb.h"
#include "myisland/visitor.pb.h"
#include "pomlet/pomlet.pb.h"
#include "tree/tree.pb.h"

namespace Verant::Pomlet {

namespace {

/// How long the grown fruit of a full tree shows before it is picked.
constexpr std::int64_t FruitShowMilliseconds = 1000;
/// How long the reward takes to sink in before it is shown: longer when the level rose.
constexpr std::int64_t NoLevelUpWaitMilliseconds = 1000;
constexpr std::int64_t LevelUpWaitMilliseconds = 2500;
/// How long the creatures stay still after the reward.
constexpr std::int64_t CreaturesRestMilliseconds = 500;
/// From this level on, a level gained by the tree asks for a review in the store.
constexpr int ReviewFromLevel = 12;

} // namespace

// Needs a model, which OnTapTree has checked. A harvestable fruit sets the price before watering
// does, and a tree that offers neither costs nothing. Having exactly the cost is enough: with a
// cost of 5, 5 passes and 4 does not. An unknown tree state passes as well.
bool PotScene::CheckEnergy() const
{
    const auto& state = model->CurrentTree().Value();
    if (!state)
        return true;
    const auto& costs = Master().Setting().HpSetting().consume_setting();
    int cost = 0;
    if (state->has_fruits_info() && state->fruits_info().harvestable())
        cost = costs.water_harvest();
    else if (state->waterable())
        cost = costs.water();
    else
        return true;
    return UserModel().Account().CurrentHp().Value() >= cost;
}

void PotScene::OpenNotifyTired()
{
    LayerHandler().OpenTutorial(::tutorial_enum::Tired, {});
    LayerHandler().AddToast(ToastType::None, Localize("Diz Powerが足りません"), WithHeader::Yes);
}

Task<> PotScene::OnTapTree()
{
    // A tap during a running action is dropped, not queued. The tree and the model are needed from
    // here on, as both are used without further checks.
    if (isTreeAction || !currentTree || !model)
        co_return;
    TreeOverhead& overhead = *currentTree->Overhead();
    switch (const TreeAction action = currentTree->GetTreeAction()) {
    case TreeAction::Water:
    case TreeAction::Harvest:
    case TreeAction::Bear:
    case TreeAction::OwnerBonus: {
        const auto& state = model->CurrentTree().Value();
        // A reward that already waits on the tree can be taken without energy, so the check is
        // made only when there is none.
        if (!(state && state->exists_reward()) && !CheckEnergy()) {
            // No call is made: the server would refuse it.
            currentTree->PauseIcon(1.5f, true);
            OpenNotifyTired();
            co_return;
        }
        overhead.TapIcon();
        PlayHomSkillEff(false);
        // The elixir splashes over the tree first; the tree answers once it has soaked in.
        if (action == TreeAction::Water || action == TreeAction::Bear) {
            // RunTreeAction raises this flag itself, but only after the splash. It is set here so
            // that a second tap during the effect cannot start another action; the guard in
            // RunTreeAction lowers it at the end.
            isTreeAction = true;
            const TaskCompletionSource<> soaked;
            // The lambda holds its own copy of the source, which shares its state with the one
            // awaited below. This turns the end of the effect into something the coroutine can
            // wait for.
            currentTree->PlayWateringEffect({this, [soaked] { soaked.SetResult(); }});
            co_await soaked.GetTask();
        }
        co_await RunTreeAction(action);
        co_return;
    }
    case TreeAction::CreateWaterNote: {
        // The guide hands its words to the board.
        const auto tree = Master().Item().GetOrDefault(UserModel().Account().TreeId());
        if (potOperator)
            potOperator->OpenWateringThread(Format(Localize("{0}にお水をお願いします。"), tree ? tree->name() : ""));
        overhead.CloseWaterNoteGuide();
        co_return;
    }
    case TreeAction::CreateHarvestNote: {
        // Without a fruit of the last harvest there is nothing to tell: the guide only closes.
        const auto fruit = Master().Item().GetOrDefault(lastHarvestFruit);
        if (potOperator && fruit)
            potOperator->OpenHarvestThread(Format(Localize("{0}が実りました！\nみんな収穫してね。"), fruit->name()));
        overhead.CloseHarvestNoteGuide();
        co_return;
    }
    case TreeAction::Peeping:
        // A tree that cannot be acted on now, as one watered today, shows its balloon's off look for a moment.
        overhead.PeepIcon();
        co_return;
    default:
        co_return;
    }
}

Task<> PotScene::RunTreeAction(TreeAction action)
{
    // Also past a failure on the way: the tree would take no tap again.
    const auto busy = RaiseFlag(isTreeAction);
    // The token is copied before the first wait, so the later checks ask about the scene's life as
    // it was when the action began.
    const CancellationToken token = sceneCancellation.Token();
    co_await model->UpdateTreeStatusAsync();
    if (token.IsCancelled())
        co_return;
    const auto& state = model->CurrentTree().Value();
    // Droppings whose dd another header has shown meanwhile hold the counter back no more.
    if (globalHeader && !globalHeader->IsPaused(HeaderTabType::Verera))
        ddAwaitsDroppings = false;
    bool leveledUp = false;
    // Holds back what follows from quests while the rewards play. OnCompleteTreeAction releases
    // it.
    if (action == TreeAction::Water || action == TreeAction::Bear)
        questsAfterTreeAction = Service().QuestNotice().HoldFollowUp();
    switch (action) {
    case TreeAction::Water:
        // The header holds its counters while the rewards fly, and lets them count up when the action ends.
        if (globalHeader)
            globalHeader->Pause();
        // Decided on the state just refreshed, not on the one the tap saw. With a maximum of 5, a
        // tree at 5 is harvested and one at 4 is watered.
        if (state && state->current_water() >= state->max_water())
            co_await HarvestFullTree();
        else
            leveledUp = co_await WaterTree();
        break;
    case TreeAction::Bear:
        if (globalHeader)
            globalHeader->Pause();
        if (currentTree)
            currentTree->GrowFruit();
        if (globalHeader)
            globalHeader->Pause(HeaderTabType::Stamina);
        leveledUp = co_await HarvestTree();
        break;
    case TreeAction::OwnerBonus:
        co_await CollectVozovo();
        break;
    default:
        break;
    }
    if (token.IsCancelled())
        co_return;
    // A player who keeps rising is asked once for a review in the store.
    if (leveledUp && UserModel().Account().Level() >= ReviewFromLevel)
        LayerHandler().OpenReviewPopup();
}

// The part that WaterTree and HarvestTree share, from the reply to the reward popup. An empty
// result means there was no reply and the action is already completed, so the caller stops; false
// means it worked without a gain in level.
Task<std::optional<bool>> PotScene::ReceiveTreeReply(Ref<const ::tree::TreeActionReply> reply, CancellationToken token)
{
    if (!reply) {
        OnCompleteTreeAction(false, token);
        co_return std::nullopt;
    }
    NoteTreeReward(*reply, true);
    const bool leveledUp = IsLevelUp(*reply);
    DropRewards(*reply, true, token);
    if (globalHeader) {
        // Only these two counters go on now, so that the cost and the experience show during the
        // level effect. The others wait for OnCompleteTreeAction.
        globalHeader->Resume(HeaderTabType::Stamina);
        globalHeader->Resume(HeaderTabType::Exp);
    }
    co_await PlayLevelUpEffectIfNeeded(leveledUp, token);
    // Not awaited: the completion goes along with the popup and may run long after this method has
    // returned, so the callback carries its own copies of the level flag and the token.
    ShowTreeReward(reply, {this, [this, leveledUp, token] { OnCompleteTreeAction(leveledUp, token); }}).Forget();
    co_await DelayMilliseconds(CreaturesRestMilliseconds, token);
    co_return leveledUp;
}

Task<bool> PotScene::WaterTree()
{
    const CancellationToken token = sceneCancellation.Token();
    const Ref<const ::tree::TreeActionReply> reply = co_await model->WateringAsync();
    if (token.IsCancelled())
        co_return false;
    const std::optional<bool> received = co_await ReceiveTreeReply(reply, token);
    if (!received)
        co_return false;
    const bool leveledUp = *received;
    StartAgentsAfterTreeAction();
    // The balloon follows the state in the reply. At 4 of 5 waters the guide offers to ask others
    // for water; at 5 of 5 it shows the harvest if the fruit can be picked, and the error look if
    // not.
    if (currentTree && reply->has_tree_info()) {
        const ::tree::TreeInfo& state = reply->tree_info();
        if (state.current_water() < state.max_water())
            currentTree->Overhead()->ShowWaterNoteGuide();
        else if (state.has_fruits_info() && state.fruits_info().harvestable())
            currentTree->Overhead()->ShowHarvest();
        else
            currentTree->Overhead()->ShowErrorHarvest();
    }
    UpdatePomletExp(*reply);
    co_return leveledUp;
}

// Picks the fruit of a tree that was already full when the water action started. It does not use
// ReceiveTreeReply: the level effect plays before the drops here, and only part of the rewards
// fall.
Task<> PotScene::HarvestFullTree()
{
    const CancellationToken token = sceneCancellation.Token();
    if (currentTree)
        currentTree->GrowFruit();
    // The grown fruit shows for a moment before it is picked; an island that unloads meanwhile picks nothing.
    co_await DelayMilliseconds(FruitShowMilliseconds, token);
    if (globalHeader)
        globalHeader->Pause(HeaderTabType::Stamina);
    const Ref<const ::tree::TreeActionReply> reply = co_await model->HarvestAsync();
    if (token.IsCancelled())
        co_return;
    if (!reply) {
        // Without a reply the creatures and the header still have to be set going again, since
        // nothing later on this path would do it.
        StartAgentsAfterTreeAction();
        OnCompleteTreeAction(false, token);
        co_return;
    }
    NoteTreeReward(*reply, false);
    if (globalHeader)
        globalHeader->Resume(HeaderTabType::Exp);
    const bool leveledUp = IsLevelUp(*reply);
    co_await PlayLevelUpEffectIfNeeded(leveledUp, token);
    // Only the change tickets drop on this path: the coins and foods came with the watering.
    DropRewards(*reply, false, token);
    ShowTreeReward(reply, {this, [this, leveledUp, token] { OnCompleteTreeAction(leveledUp, token); }}).Forget();
    co_await DelayMilliseconds(CreaturesRestMilliseconds, token);
    StartAgentsAfterTreeAction();
    // Done after the rewards have been shown, so the tree does not change its look under them. The
    // state is read from the model again, because the harvest may have replaced it.
    if (currentTree && model->CurrentTree().Value())
        currentTree->UpdateStatus(*model->CurrentTree().Value(), TreeOwner::Myself);
    ShowHarvested(*reply);
    UpdatePomletExp(*reply);
}

Task<bool> PotScene::HarvestTree()
{
    const CancellationToken token = sceneCancellation.Token();
    const Ref<const ::tree::TreeActionReply> reply = co_await model->HarvestAsync();
    if (token.IsCancelled())
        co_return false;
    const std::optional<bool> received = co_await ReceiveTreeReply(reply, token);
    if (!received)
        co_return false;
    const bool leveledUp = *received;
    if (creatureController)
        creatureController->StartAgent();
    // Fetches the tree anew after the harvest, before the overhead switches to the harvest guide.
    // As this is another wait, the token is tested once more.
    co_await model->UpdateTreeStatusAsync();
    if (token.IsCancelled())
        co_return false;
    ShowHarvested(*reply);
    UpdatePomletExp(*reply);
    co_return leveledUp;
}

// Takes the owner's thanks for harvests. There is no popup and no OnCompleteTreeAction here,
// because RunTreeAction neither pauses the header nor holds the quests for this action.
Task<> PotScene::CollectVozovo()
{
    const CancellationToken token = sceneCancellation.Token();
    const Ref<const ::tree::TreeActionReply> reply = co_await model->GetVozovoAsync();
    if (token.IsCancelled())
        co_return;
    if (!reply) {
        if (creatureController)
            creatureController->StartAgent();
        co_return;
    }
    // The thanks drop nothing: the gifts of change tickets that earlier actions dropped still wait for their pick-up.
    if (const int dd = reply->has_reward_info() ? reply->reward_info().verera() : 0; dd > 0)
        LayerHandler().AddNewsToast(Localize("収穫のお礼を{0}ddもらいました", dd));
    if (currentTree && model->CurrentTree().Value())
        currentTree->UpdateUIStatus(*model->CurrentTree().Value(), TreeOwner::Myself);
    if (!creatureController)
        co_return;
    // Everyone stops to look; the first thanks ever also explain where they come from.
    creatureController->PlayAnimation(PomletAnimationType::Idle,
                                      {this, [this] {
                                           LayerHandler().OpenTutorial(::tutorial_enum::GetOwnerBonus, {});
                                           if (creatureController)
                                               creatureController->StartAgent();
                                       }});
}

bool PotScene::IsLevelUp(const ::tree::TreeActionReply& reply)
{
    // A reply without growth or level information counts as no gain. Any difference between the
    // two levels counts, so 11 to 12 is true and 12 to 12 is false.
    return reply.has_growth_info() && reply.growth_info().has_changed_level_info() &&
           reply.growth_info().changed_level_info().before_info().level() !=
               reply.growth_info().changed_level_info().current_info().level();
}

// Hands the extra rewards and event messages to the handler that announces them. The amount is
// left at 0, as only the item itself is passed on here. isInit is true for the replies that go
// through ReceiveTreeReply and false for the full tree.
void PotScene::NoteTreeReward(const ::tree::TreeActionReply& reply, bool isInit)
{
    if (!reply.has_reward_info())
        return;
    const auto& reward = reply.reward_info();
    std::vector<UserItemData> extras;
    for (const auto& extra : reward.extra_reward_list())
        extras.push_back({.Master = Master().Item().GetOrDefault(extra.item_id()), .Amount = 0});
    std::vector<RewardEventInfo> events;
    for (const auto& event : reward.reward_event_list())
        events.push_back({.itemType = event.item_type(), .eventMessage = event.event_message()});
    extraRewardHandler->CheckDropExtraRewardToast(isInit, extras);
    extraRewardHandler->CheckRewardEventInfo(isInit, events);
}

// Change tickets always drop; foods and coins only when everything is set. Foods and coins fall in
// tasks of their own, so this returns before they have landed, and the token goes with them.
void PotScene::DropRewards(const ::tree::TreeActionReply& reply, bool everything, CancellationToken token)
{
    if (!reply.has_reward_info() || !currentTree || !islandHolder)
        return;
    const auto& reward = reply.reward_info();
    // What falls lies in the island's own space, where the tree stands at its foot.
    const TreeRewardDrops drops{
        .parent = islandHolder,
        .treePosition = TreeRewardDrops::TreePositionOn(*islandHolder, currentTree->GetNode()),
        .items = &Master().Item(),
        .animateFood = FoodAnimationSettingController(LocalData()).IsFoodAnimationEnabled(),
        .onFoodLanded = {this, [this](Ref<Food> food) { droppedFeedList.push_back(std::move(food)); }},
        .onTicketLanded = {this,
                           [this](Ref<PotDropChangeTicketObject> ticket) {
                               droppedChangeTicketList.push_back(std::move(ticket));
                           }},
    };
    std::vector<std::string> extras;
    for (const auto& extra : reward.extra_reward_list())
        extras.push_back(extra.item_id());
    TreeRewardDrops::DropChangeTickets(drops, extras, token);
    if (!everything)
        return;
    std::vector<std::string> foods;
    for (const auto& feed : reward.feed_list())
        foods.push_back(feed.item_id());
    TreeRewardDrops::DropFoods(drops, std::move(foods), token).Forget();
    TreeRewardDrops::DropCoins(drops, reward.gp(), token).Forget();
}

// Waits 1000 ms without a gain and 2500 ms with one, then starts what the level brings. The
// notices come from the end of the label animation, so they may appear after this method has moved
// on.
Task<> PotScene::PlayLevelUpEffectIfNeeded(bool leveledUp, CancellationToken token)
{
    if (!leveledUp) {
        co_await DelayMilliseconds(NoLevelUpWaitMilliseconds, token);
    } else {
        co_await DelayMilliseconds(LevelUpWaitMilliseconds, token);
        if (globalHeader) {
            globalHeader->ExpTab().PlayRankUpLabelAnimation(
                {this, [this] { ShowLevelUpNotices(LayerHandler(), UserModel(), Master()); }});
            globalHeader->StaminaTab().Resume();
        }
    }
    if (token.IsCancelled())
        co_return;
    // When the researcher is sent off, the round-level action is started by its leaving, so it
    // must not be started here as well.
    if (SendResearcherAwayForCelebration())
        co_return;
    co_await PlayNiceRoundLevelActionIfNeeded();
}

// Returns true only if the researcher really has to leave first. When a needed part is missing it
// changes nothing and returns false, and the caller plays the action at once.
bool PotScene::SendResearcherAwayForCelebration()
{
    const auto island = model ? model->Island() : nullptr;
    if (!CheckDevivComing() || !creatureController || !creatureController->GetCareHom() || !careCreaturesController ||
        !island || !island->has_visiting_researcher_info() || !island->visiting_researcher_info().has_appearance_info())
        return false;
    // The researcher feeds what it came to feed before it makes way for the milestone's visitor.
    const auto& appearance = island->visiting_researcher_info().appearance_info();
    for (const auto& target : appearance.feeding_target_list())
        UserModel().Operator().UpdateAutoFeedPomletSatiation(target.pomlet_uid(), target.feed_info().satiation());
    careCreaturesController->KickOutCreatures(creatureController, LocalData(),
                                              appearance.visiting_period().start_time());
    // The first value is skipped, then the first false fires the action once. For true, true,
    // false, false it runs at the third value and ignores the fourth. The subscription is kept in
    // disposables so that it ends with them.
    disposables.Add(creatureController->CareHomObserver()
                        .Skip(1)
                        .Where([](bool present) { return !present; })
                        .First()
                        .Subscribe(this, [this](bool) { PlayNiceRoundLevelActionIfNeeded().Forget(); }));
    return true;
}

// Run without being awaited, so reply and callback are taken by value and live in the coroutine.
// Every way through must pass onComplete on, or the header would stay held.
Task<> PotScene::ShowTreeReward(Ref<const ::tree::TreeActionReply> reply, Callback<> onComplete)
{
    const bool hasFruit = reply->has_reward_info() && reply->reward_info().has_fruits();
    const auto fruit = hasFruit ? Master().Item().GetOrDefault(reply->reward_info().fruits().item_id()) : nullptr;
    // No fruit, or one the masters do not know, means no popup. The action is then completed right
    // away.
    if (!fruit) {
        onComplete();
        co_return;
    }
    const int amount = reply->reward_info().fruits().qty();
    const Ref<ItemPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<ItemPopupLayer>(LayerType::Front, SubLayerType::ItemPopupLayer);
    popup->Setup(Localize("収穫成功！"), Localize("フレンドにも収穫してもらいましょう\n木の実は24時間収穫できます"),
                 UserItemData{.Master = fruit, .Amount = amount}, &SoundHandler(), std::move(onComplete));
}

void PotScene::OnCompleteTreeAction(bool leveledUp, CancellationToken token)
{
    // Released before the token is tested, so the quests are not held back by an island that has
    // already unloaded.
    questsAfterTreeAction.Release();
    if (token.IsCancelled())
        return;
    ResumeHeader();
    if (leveledUp && potOperator)
        potOperator->LevelUp();
}

void PotScene::ShowHarvested(const ::tree::TreeActionReply& reply)
{
    // The fruit is remembered even if the tree is gone, and a reply without one keeps the last.
    // OnTapTree names it when the player writes the harvest note.
    if (reply.has_reward_info() && reply.reward_info().has_fruits() && !reply.reward_info().fruits().item_id().empty())
        lastHarvestFruit = reply.reward_info().fruits().item_id();
    if (!currentTree)
        return;
    currentTree->Overhead()->ShowHarvestNoteGuide();
    currentTree->HideFruit();
}

// Lets the creatures move again. Showering ones are held weakly, so those that no longer exist
// drop out here, and if none are left all of them start.
void PotScene::StartAgentsAfterTreeAction()
{
    if (!creatureController)
        return;
    // The creatures still under their shower stay where they are.
    std::vector<Ref<IslandPomlet>> showering;
    for (const Weak<IslandPomlet>& pomlet : showeringPomlets)
        if (const Ref<IslandPomlet> washing = pomlet.Lock())
            showering.push_back(washing);
    if (showering.empty())
        creatureController->StartAgent();
    else
        creatureController->StartAgentExcludeSpecifyPomlets(showering);
}

// The order matters: the model takes in the changes first, and only then is its stored list read
// to note the first entry as shown.
void PotScene::UpdatePomletExp(const ::tree::TreeActionReply& reply)
{
    if (reply.pomlet_exp_change_list().empty())
        return;
    UpdatePomletExpInfo(std::vector<::pomlet::PomletExpChangeDesc>(reply.pomlet_exp_change_list().begin(),
                                                                   reply.pomlet_exp_change_list().end()));
    for (const ::pomlet::PomletExpChangeDesc& change : reply.pomlet_exp_change_list())
        ShowPomletLevelUp(change);
    // Shown here, these are not shown again when the island next opens.
    if (const PomletExpChangeList stored = UserModel().Account().PomletExpChanges(); !stored.empty())
        shownExpChange = stored.front();
}

void PotScene::ShowPomletLevelUp(const ::pomlet::PomletExpChangeDesc& change)
{
    // Several levels at once give one call with the final level: 3 to 5 shows 5, while 4 to 4
    // shows nothing.
    if (creatureController && change.new_exp().level() > change.old_exp().level())
        creatureController->ShowLevelUp(change.pomlet_uid(), change.new_exp().level());
}

// Copies the changes out of their references, leaves out the null ones and passes the rest to the
// overload below.
void PotScene::UpdatePomletExpInfo(const std::vector<Ref<const ::pomlet::PomletExpChangeDesc>>& changes)
{
    std::vector<::pomlet::PomletExpChangeDesc> copies;
    for (const auto& change : changes)
        if (change)
            copies.push_back(*change);
    UpdatePomletExpInfo(copies);
}

void PotScene::UpdatePomletExpInfo(const std::vector<::pomlet::PomletExpChangeDesc>& changes)
{
    UserModel().Operator().UpdatePomletExpChanges(changes);
}

void PotScene::ResumeHeader()
{
    if (!globalHeader)
        return;
    // With droppings on the ground and the flag set, the Verera tab is left out below and stays
    // paused. In every other case the whole header goes on.
    if (vereras.empty() || !ddAwaitsDroppings) {
        globalHeader->Resume();
        return;
    }
    // The dd counter waits for the droppings to be picked up.
    for (const HeaderTabType tab : {HeaderTabType::Exp, HeaderTabType::Veriduz, HeaderTabType::Stamina})
        globalHeader->Resume(tab);
}

// Takes a point on the screen and looks for landed food or tickets there. The camera must be set,
// as it is used without a check.
bool PotScene::TryPickUpDrops(Vec2 screen)
{
    return PickUpDropAt(droppedFeedList, droppedChangeTicketList, *mainCamera, screen, extraRewardHandler.Get());
}

// Picks up all that has landed, wherever it lies, from the same two lists.
void PotScene::PlayAllDroppedFeedGetAnimation()
{
    PickUpAllDrops(droppedFeedList, droppedChangeTicketList);
}

} // namespace Verant::Pomlet
