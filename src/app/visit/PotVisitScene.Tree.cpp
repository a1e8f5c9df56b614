/*
 * Runs a watering or harvest from the request to the last notice, and keeps the tree's balloon
 * clear of the bars on the screen. RunTreeAction sends the request and updates the island's
 * record; the tree's effect then leads to ProcessReward, the creatures' animation to
 * FinishTreeAction, and the fruit popup to OnCompleteTreeAction. Callbacks tie these stages
 * together and carry the server's reply along. The global header is paused at the start and
 * resumed tab by tab, and OnCompleteTreeAction resumes it as a whole and releases the held quest
 * follow-up.
 */
#include "app/visit/PotVisitScene.h"
#include "app/ui/layer/ApplicationService.h"

#include "app/core/IQuestNoticeService.h"
#include "app/core/NotAvailable.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/field/Food.h"
#include "app/field/drops/PotDropObject.h"
#include "app/field/tree/ExtraRewardHandler.h"
#include "app/field/tree/TreeObject.h"
#include "app/field/tree/TreeRewards.h"
#include "app/friend/FriendListCache.h"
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
#include "app/profile/ProfileHandler.h"
#include "app/settings/FoodAnimationSettingController.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/items/ItemPopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/visit/PotVisitCreatureController.h"
#include "app/visit/PotVisitHeader.h"
#include "app/visitor/VisitHandler.h"
#include "engine/async/Wait.h"
#include "engine/core/ScopeGuard.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

#include "enum/friend_enum.pb.h"
#include "enum/tutorial_enum.pb.h"
#include "island/visitor.pb.h"
#include "master/item_master.pb.h"
#include "master/setting_master.pb.h"
#include "tree/tree.pb.h"

namespace Verant::Pomlet {

namespace {

// FinishTreeAction waits twice: without a level-up 1000 + 500 = 1500 milliseconds pass before the
// creatures start again, with one 2500 + 500 = 3000.
constexpr std::int64_t NoLevelUpWaitMilliseconds = 1000;
constexpr std::int64_t LevelUpWaitMilliseconds = 2500;
constexpr std::int64_t CreaturesRestMilliseconds = 500;
constexpr int ReviewAfterLevel = 11;

} // namespace

// Tells whether the player can pay for what the model offers now. Harvest is asked first, so a
// tree that could take both is charged as a harvest; with neither there is nothing to pay and the
// answer is true. Exactly the cost is enough: at a cost of 10, a power of 10 passes and 9 fails.
bool PotVisitScene::CheckEnergy() const
{
    const auto& costs = Master().Setting().HpSetting().consume_setting();
    int cost = 0;
    if (model->IsHarvestable())
        cost = costs.harvest();
    else if (model->IsWaterable())
        cost = costs.water();
    else
        return true;
    return UserModel().Account().CurrentHp().Value() >= cost;
}

void PotVisitScene::OpenNotifyTired()
{
    // The first time, a guide tells how Diz Power comes back.
    LayerHandler().OpenTutorial(::tutorial_enum::Tired, {});
    LayerHandler().AddToast(ToastType::None, Localize("Diz Powerが足りません"), WithHeader::Yes);
}

Task<> PotVisitScene::RunTreeAction(bool harvest)
{
    // A second call during the request ends here, before it takes the quest hold or sends
    // anything.
    if (isTreeAction || !currentTree)
        co_return;
    // The guard exists before the flag goes up, so an early return or an exception from the
    // request lets the flag down again.
    Hold acting({this, [this] { isTreeAction = false; }});
    isTreeAction = true;
    // Held from before the request until OnCompleteTreeAction, so the quest follow-up waits for
    // the reward's scenes. A path that ends the action early has to go through that method too.
    questsAfterTreeAction = Service().QuestNotice().HoldFollowUp();
    // Taken before the first wait and handed on to ProcessReward and FinishTreeAction, so these
    // stages test the same token.
    const CancellationToken token = cancellationTokenSource.Token();
    if (globalHeader)
        globalHeader->Pause();
    currentTree->Overhead()->TapIcon();
    if (const Ref<IslandHom> hom = creatureController ? creatureController->MyHom() : nullptr)
        hom->PlayHomSkillEff();
    const Ref<const ::tree::TreeActionReply> reply =
        co_await (harvest ? model->HarvestAsync() : model->WateringAsync());
    // The flag spans the request only; it falls before the effect and the drops begin.
    acting.Release();
    if (token.IsCancelled())
        co_return;
    // The server refused the act in its own words, as it does once the island's owner is out of the visitor's reach,
    // as after a block: the owner is asked for again, and an island that is no longer there to the visitor is left for
    // home, as a gone player's.
    if (!reply && model->LastActionRefused() && profileHandler &&
        !co_await profileHandler->StillInReach(otherInfo->user_info().mycode())) {
        // StillInReach was a wait of its own, so the token is asked again before the scene is
        // touched.
        if (token.IsCancelled())
            co_return;
        // The action is closed before the way home starts, so the quest follow-up is released and
        // the header resumed first.
        OnCompleteTreeAction(false, token);
        board.visit->BackMyHome(false, false, false);
        co_return;
    }
    // The island's record follows a watering or harvest that the server took. A refused one leaves it as it was, so
    // that a reload still offers the tree.
    const bool rewarded = reply && reply->has_reward_info();
    if (rewarded) {
        // A friend list served from memory shows this friend as done for today too.
        if (otherInfo->friend_status() == ::friend_enum::FRIEND) {
            FriendListCacheProxy& cache = FriendListCacheProxy::Instance();
            if (harvest)
                cache.CacheHarvestedFriend(otherInfo->user_info().mycode());
            else
                cache.CacheWateredFriend(otherInfo->user_info().mycode());
        }
        auto& tree = *otherInfo->mutable_tree_info();
        // The has_ test matters because mutable_fruits_info() creates the message when it is
        // absent, and the record would then hold fruits that the server never sent.
        if (harvest && tree.has_fruits_info())
            tree.mutable_fruits_info()->set_harvestable(false);
        else if (!harvest)
            tree.set_waterable(false);
    }
    NoteExtraRewards(rewarded ? &reply->reward_info() : nullptr);
    // The tree can be gone after the wait. Without it no effect leads on to ProcessReward, so the
    // action is closed here; otherwise the header would stay paused and the quests held.
    if (!currentTree) {
        OnCompleteTreeAction(false, token);
        co_return;
    }
    // A refused action plays the effect too, and ProcessReward then closes it. The lambda copies
    // the reply and the token, since this coroutine's frame need not exist any more when it runs.
    currentTree->PlayWateringEffect(
        {this, [this, harvest, reply, token] { ProcessReward(harvest, reply, token).Forget(); }});
}

// Drops the rewards, updates header and experience, then starts the creatures' animation. Reply
// and token are taken by value because the coroutine runs on after its caller has let go of it.
Task<> PotVisitScene::ProcessReward(bool harvest, Ref<const ::tree::TreeActionReply> reply, CancellationToken token)
{
    if (token.IsCancelled())
        co_return;
    // A missing reply and one without rewards end alike. Past this point the reply is set, which
    // FinishTreeAction and ShowFruitReward rely on.
    if (!reply || !reply->has_reward_info()) {
        OnCompleteTreeAction(false, token);
        co_return;
    }
    const auto& reward = reply->reward_info();
    // Only a higher level counts: from 4 to 5 is a level-up, from 5 to 5 is not.
    const bool levelUp = reply->has_growth_info() && reply->growth_info().has_changed_level_info() &&
                         reply->growth_info().changed_level_info().current_info().level() >
                             reply->growth_info().changed_level_info().before_info().level();
    // Awaited, so the header's numbers and the creatures' animation follow the falling rewards.
    co_await DropRewards({reward.feed_list().begin(), reward.feed_list().end()},
                         {reward.extra_reward_list().begin(), reward.extra_reward_list().end()}, reward.gp(), token);
    if (token.IsCancelled())
        co_return;
    if (globalHeader) {
        // A level-up fills the Diz Power; the tab shows what this action cost on the way.
        if (levelUp) {
            const auto& costs = Master().Setting().HpSetting().consume_setting();
            // The cost goes in as a negative change: 10 is shown as -10. The stamina tab itself is
            // resumed in FinishTreeAction, after the rank-up label has been started.
            globalHeader->StaminaTab().ShowTemporaryChanges(-(harvest ? costs.harvest() : costs.water()));
        } else
            globalHeader->Resume(HeaderTabType::Stamina);
    }

    // -1 means no level to show; FinishTreeAction shows only values above 0.
    int levelToShow = -1;
    const std::vector<::pomlet::PomletExpChangeDesc> changes(reply->pomlet_exp_change_list().begin(),
                                                             reply->pomlet_exp_change_list().end());
    UpdatePomletExpInfo(changes);
    if (const Ref<IslandPomlet> companion = creatureController ? creatureController->MyPomlet() : nullptr) {
        for (const auto& change : changes) {
            // Other pomlets in the list get their experience updated but no level-up scene. For
            // the companion, a change from 7 to 9 gives 9, and one from 7 to 7 leaves -1.
            if (change.pomlet_uid() == companion->PomletUid() && change.new_exp().level() > change.old_exp().level()) {
                levelToShow = change.new_exp().level();
                break;
            }
        }
    }
    // The rest of the action hangs on this callback: experience tab, notices, fruit popup and the
    // release of the quests.
    const Callback<> finish{
        this, [this, reply, levelToShow, token] { FinishTreeAction(reply, levelToShow, token).Forget(); }};
    if (harvest)
        PotVisitCreatureController::PlayHarvest(finish);
    else
        PotVisitCreatureController::PlayWatering(finish);
    // The tree is tested again because the drops were awaited since DropRewards looked at it.
    if (harvest && currentTree)
        currentTree->HideFruit();
    // From the twelfth level on, the game asks once for a review in the store.
    if (levelUp && UserModel().Account().Level() > ReviewAfterLevel)
        LayerHandler().OpenReviewPopup();
}

void PotVisitScene::NoteExtraRewards(const ::tree::TreeActionRewardInfo* reward)
{
    // The extra rewards' bookkeeping starts again with each action, refused or not.
    if (!extraRewardHandler)
        return;
    // A null reward leaves both lists empty, and they are handed over all the same; an early
    // return would skip the fresh start.
    std::vector<UserItemData> extras;
    std::vector<RewardEventInfo> events;
    if (reward) {
        for (const auto& extra : reward->extra_reward_list())
            extras.push_back({.Master = Master().Item().GetOrDefault(extra.item_id()), .Amount = 0});
        for (const auto& event : reward->reward_event_list())
            events.push_back({.itemType = event.item_type(), .eventMessage = event.event_message()});
    }
    extraRewardHandler->CheckDropExtraRewardToast(true, extras);
    extraRewardHandler->CheckRewardEventInfo(true, events);
}

Task<> PotVisitScene::FinishTreeAction(Ref<const ::tree::TreeActionReply> reply, int levelToShow,
                                       CancellationToken token)
{
    if (globalHeader)
        globalHeader->Resume(HeaderTabType::Exp);
    // No has_ tests are needed: an unset protobuf message reads as its default, so a reply without
    // growth info compares equal levels and gives false.
    const bool levelUp = reply->growth_info().changed_level_info().current_info().level() >
                         reply->growth_info().changed_level_info().before_info().level();
    co_await DelayMilliseconds(levelUp ? LevelUpWaitMilliseconds : NoLevelUpWaitMilliseconds, token);
    if (token.IsCancelled())
        co_return;
    // The new rank shows on the experience tab; its tricks and reward are told once the label has played.
    if (levelUp && globalHeader) {
        // With a header the notices wait for the label's callback. Without one they are shown
        // directly, so they are not lost.
        globalHeader->ExpTab().PlayRankUpLabelAnimation(
            {this, [this] { ShowLevelUpNotices(LayerHandler(), UserModel(), Master()); }});
        globalHeader->Resume(HeaderTabType::Stamina);
    } else if (levelUp)
        ShowLevelUpNotices(LayerHandler(), UserModel(), Master());
    // Started without waiting, so the creatures' return to action below does not depend on the
    // player closing the popup.
    ShowFruitReward(reply).Forget();
    if (levelToShow > 0 && creatureController)
        creatureController->ShowLevelUp(levelToShow);
    co_await DelayMilliseconds(CreaturesRestMilliseconds, token);
    if (!token.IsCancelled() && creatureController)
        creatureController->StartAction();
}

// With a fruit to show, the popup's callback completes the action. When the reply has no fruits,
// or the item table has no row for the id, it is completed at once, so the quests do not stay
// held.
Task<> PotVisitScene::ShowFruitReward(Ref<const ::tree::TreeActionReply> reply)
{
    const CancellationToken token = cancellationTokenSource.Token();
    const auto& fruits = reply->reward_info().fruits();
    const auto row = reply->reward_info().has_fruits() ? Master().Item().GetOrDefault(fruits.item_id()) : nullptr;
    if (!row) {
        OnCompleteTreeAction(true, token);
        co_return;
    }
    const Ref<ItemPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<ItemPopupLayer>(LayerType::Front, SubLayerType::ItemPopupLayer);
    popup->Setup(Localize("収穫成功！"), {}, UserItemData{.Master = row, .Amount = fruits.qty()}, &SoundHandler(),
                 {this, [this, token] { OnCompleteTreeAction(true, token); }});
}

// The common end of failed and finished actions. The quest hold is released before the token is
// tested, so a cancelled visit lets it go too; header, balloon and tutorial are touched only while
// the token is live.
void PotVisitScene::OnCompleteTreeAction(bool succeeded, CancellationToken token)
{
    questsAfterTreeAction.Release();
    if (!token.IsCancelled()) {
        if (globalHeader)
            globalHeader->Resume();
        if (succeeded && currentTree)
            currentTree->PeepIconIfStatusIs({TreeOverhead::TreeUIStatus::HarvestErrorOther});
    }
    // In the first-run visit the tutorial's closing step comes in place of the quest checks, after a failed watering
    // too.
    if (isTutorial) {
        // EndTutorial guards itself with tutorialEnding, so a second completion does not repeat
        // the closing step.
        if (!token.IsCancelled())
            EndTutorial().Forget();
        return;
    }
}

// Foods fall first and are awaited; then the change tickets start, and the coins follow without
// waiting for them. The coroutine ends when the coins are done.
Task<> PotVisitScene::DropRewards(std::vector<::common::ItemWithQty> feeds, std::vector<::common::ItemWithQty> extras,
                                  int gp, CancellationToken token)
{
    if (isProcessingNextVisit || !currentTree)
        co_return;
    // What falls lies in the island's own space, where the tree stands at its foot.
    const TreeRewardDrops drops{
        .parent = dropHolder,
        .treePosition = TreeRewardDrops::TreePositionOn(*islandHolder, currentTree->GetNode()),
        .items = &Master().Item(),
        .animateFood = FoodAnimationSettingController(LocalData()).IsFoodAnimationEnabled(),
        .plumpFoodDrops = false,
        .onFoodLanded = {this,
                         [this](Ref<Food> food) {
                             // A food can land after the move to the next visit has begun; it is
                             // then kept out of the list that taps and PickUpAllDrops work
                             // through.
                             if (!isProcessingNextVisit)
                                 droppedFeedList.push_back(std::move(food));
                         }},
        .onTicketLanded = {this,
                           [this](Ref<PotDropChangeTicketObject> ticket) {
                               droppedChangeTicketList.push_back(std::move(ticket));
                           }},
    };
    std::vector<std::string> foods;
    foods.reserve(feeds.size());
    for (const ::common::ItemWithQty& feed : feeds)
        foods.push_back(feed.item_id());
    co_await TreeRewardDrops::DropFoods(drops, std::move(foods), token);
    // Cancelled while the foods fell: neither tickets nor coins are started.
    if (token.IsCancelled())
        co_return;
    std::vector<std::string> tickets;
    tickets.reserve(extras.size());
    for (const ::common::ItemWithQty& extra : extras)
        tickets.push_back(extra.item_id());
    TreeRewardDrops::DropChangeTickets(drops, tickets, token);
    co_await TreeRewardDrops::DropCoins(drops, gp, token);
}

void PotVisitScene::UpdatePomletExpInfo(const std::vector<::pomlet::PomletExpChangeDesc>& changes)
{
    UserModel().Operator().UpdatePomletExpChanges(changes);
    // The island's record keeps the newest experience too, since a reload applies it again.
    if (!otherInfo)
        return;
    // Entries are matched by uid and only new_exp is replaced. An entry kept as level 3 to 4,
    // followed by a change from 4 to 5, reads 3 to 5 afterwards. A pomlet without an entry in the
    // record is not added.
    for (const auto& change : changes) {
        for (auto& kept : *otherInfo->mutable_pomlet_exp_change_list()) {
            if (kept.pomlet_uid() == change.pomlet_uid()) {
                *kept.mutable_new_exp() = change.new_exp();
                break;
            }
        }
    }
}

void PotVisitScene::PlayAllDroppedFeedGetAnimation()
{
    PickUpAllDrops(droppedFeedList, droppedChangeTicketList);
}

void PotVisitScene::KeepTreeBalloonClear()
{
    if (!currentTree || !currentTree->Overhead() || !mainCamera)
        return;
    // The areas are collected afresh on each call, in screen coordinates. Global header and ticker
    // count only while active in the hierarchy, so a hidden bar takes no room from the balloon.
    std::vector<Rect> taken = header ? header->TakenScreenAreas() : std::vector<Rect>();
    if (globalHeader && globalHeader->GetNode().IsActiveInHierarchy())
        taken.push_back(globalHeader->Rectangle().ScreenBounds());
    if (telopBar && telopBar->GetNode().IsActiveInHierarchy())
        taken.push_back(telopBar->Rectangle().ScreenBounds());
    // A message at the top passes; the balloon steps down out of its way while it shows and comes back after.
    LayerHandler().AddToastScreenBounds(taken);
    // Called even when nothing is taken: the empty list lets the balloon go back to its place.
    currentTree->Overhead()->KeepClearOf(*mainCamera, taken);
}

} // namespace Verant::Pomlet
