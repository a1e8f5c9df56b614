/*
 * Runs the tree lessons: watering, catching what falls from the tree, and the harvest after the
 * visit. Balloons chain the steps, and canTapTree opens the tree to taps only when a lesson asks
 * for one. A tap goes through TappedObject to ProcessTreeAction, which calls the server through
 * the model, drops rewards and shows them. OnCompleteTreeAction then picks the next lesson from
 * tutorialStep. isTreeAction keeps two actions from overlapping, and the cancellation token stops
 * steps that outlive their load of the scene.
 */
#include "app/tutorial/TutorialPotScene.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/field/Food.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotLayouter.h"
#include "app/field/tree/TreeObject.h"
#include "app/field/tree/TreeOverhead.h"
#include "app/field/tree/TreeRewards.h"
#include "app/island/PotSceneModel.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/UserItemData.h"
#include "app/tutorial/TutorialDelivery.h"
#include "app/tutorial/overlays/TutorialBlocker.h"
#include "app/tutorial/overlays/TutorialToast.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/items/ItemPopupLayer.h"
#include "app/ui/items/SpriteHolder.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"
#include "master/setting_master.pb.h"
#include "tree/tree.pb.h"

namespace Verant::Pomlet {

using namespace Tutorial;

namespace {

constexpr float TreeFocusSeconds = 0.5f;
// Added to the tree's world position when the camera moves in, so the view centres 7.5 units above
// its base.
constexpr Vec3 AboveTree{0, 7.5f, 0};
constexpr Vec3 TreeArrowOffset{0, 16.5f, 0};
constexpr Vec3 FoodArrowOffset{0, 2, 0};
/// The tips picture stands this far left of the balloon's lower left corner, hanging from its own top left.
constexpr Vec2 TipsOffset{-20, 0};
constexpr Vec2 TipsPivot{0, 1};
constexpr int ActionRestMilliseconds = 500;
constexpr int FruitShowMilliseconds = 1000;

// Compares the levels before and after the action: 3 to 4 counts, 4 to 4 does not. A reply without
// growth or level information counts as no level-up.
bool IsLevelUp(const ::tree::TreeActionReply& reply)
{
    return reply.has_growth_info() && reply.growth_info().has_changed_level_info() &&
           reply.growth_info().changed_level_info().before_info().level() !=
               reply.growth_info().changed_level_info().current_info().level();
}

// Keeps the reply's order, which matters because DropRewards lets only the first entry fall. A
// reply without rewards gives an empty list.
std::vector<std::string> FoodIds(const ::tree::TreeActionReply& reply)
{
    std::vector<std::string> ids;
    if (reply.has_reward_info())
        for (const auto& food : reply.reward_info().feed_list())
            ids.push_back(food.item_id());
    return ids;
}

// A reply without reward information counts as 0.
int RewardGp(const ::tree::TreeActionReply& reply)
{
    return reply.has_reward_info() ? static_cast<int>(reply.reward_info().gp()) : 0;
}

} // namespace

// The watering

Task<> TutorialPotScene::StartTreeTutorial()
{
    const CancellationToken token = cancellationTokenSource.Token();
    FocusCenter(TreeFocusSeconds, {});
    co_await DelayMilliseconds(1000, token);
    if (token.IsCancelled())
        co_return;
    // The cast yields null if the object found is not a TreeObject. currentTree then stays empty,
    // and the later steps that lock it skip their work on the tree.
    if (potLayouter)
        if (const Ref<PotObject> tree = potLayouter->Find(::item_type_enum::TREE))
            currentTree = Weak<TreeObject>(dynamic_cast<TreeObject*>(tree.Get()));
    if (const Ref<TreeObject> tree = currentTree.Lock()) {
        // The tree is brought up to the model's state before its icon appears, provided the model
        // has a current tree.
        if (model && model->CurrentTree().Value())
            tree->UpdateStatus(*model->CurrentTree().Value(), TreeOwner::Myself);
        if (tree->Overhead())
            tree->Overhead()->ShowIcon(true);
    }
    AddTutorialToast({this, [this] { FocusTreeForWater().Forget(); }}, Define::Messages({TutorialMessageType::Tree1}));
}

Task<> TutorialPotScene::FocusTreeForWater()
{
    const CancellationToken token = cancellationTokenSource.Token();
    // The target is the tree's position at this moment; without a tree the camera stays put and
    // the messages still come.
    if (const Ref<TreeObject> tree = currentTree.Lock())
        FocusCamera(tree->GetNode().WorldPosition() + AboveTree, Define::TreeCameraSize, TreeFocusSeconds, {});
    co_await DelayMilliseconds(1000, token);
    if (token.IsCancelled())
        co_return;
    AddTutorialToast({this, [this] { WaterStandby(); }},
                     Define::Messages({TutorialMessageType::Tree2, TutorialMessageType::Tree3}));
    // The picture follows the balloon, because TipsPlace reads the balloon's position.
    co_await DelayMilliseconds(500, token);
    if (!token.IsCancelled())
        AddTipsImage(GuideImageType::Stamina, TipsPlace(), TipsPivot);
}

// Derives the picture's place from the open balloon: a corner at (100, 40) gives (80, 40). With no
// balloon open the result is the bare offset, (-20, 0).
Vec2 TutorialPotScene::TipsPlace() const
{
    const Ref<TutorialToast> toast = tutorialToast.Lock();
    return (toast ? toast->BottomLeftRectTransformPosition() : Vec2{}) + TipsOffset;
}

void TutorialPotScene::WaterStandby()
{
    RemoveImage();
    if (const Ref<TreeObject> tree = currentTree.Lock())
        AddArrow(tree->GetNode().WorldPosition(), TreeArrowOffset);
    // From here on TappedObject accepts the tree. OnCompleteTreeAction sets the flag again if the
    // call fails.
    canTapTree = true;
}

// Takes a tap on an island object and, if the lesson allows it, plays the effect whose callback
// runs the action.
void TutorialPotScene::TappedObject(int itemType)
{
    const Ref<TreeObject> tree = currentTree.Lock();
    // The tree answers only the lesson that points at it: a tap before, while the droppings wait or the lesson
    // tells of the tree, would water it ahead of its lesson.
    if (!canTapTree || itemType != ::item_type_enum::TREE || isTreeAction || !tree)
        return;
    // Read once and carried along, so the action that runs is the one the player tapped. Harvest
    // and OwnerBonus leave canTapTree set, because their branches in ProcessTreeAction do not
    // reach OnCompleteTreeAction, which would otherwise reopen it.
    const TreeAction action = tree->GetTreeAction();
    if (action != TreeAction::Water && action != TreeAction::Harvest && action != TreeAction::Bear &&
        action != TreeAction::OwnerBonus)
        return;
    // The tap is taken; the arrow stays until the lesson moves on, hidden while the harvest's window covers the tree.
    if (action == TreeAction::Water || action == TreeAction::Bear)
        canTapTree = false;
    if (tree->Overhead())
        tree->Overhead()->TapIcon();
    // The token is taken at the tap, not when the effect ends, so an effect that finishes after
    // the scene has moved on starts no action.
    const CancellationToken token = cancellationTokenSource.Token();
    tree->PlayWateringEffect({this, [this, action, token] {
                                  if (!token.IsCancelled())
                                      ProcessTreeAction(action, token).Forget();
                              }});
}

Task<> TutorialPotScene::ProcessTreeAction(TreeAction action, CancellationToken token)
{
    // Checked again although TappedObject did so, because the flag is set only below, after the
    // effect. Two quick taps for an owner bonus can both play the effect, and the second action is
    // then dropped here.
    if (isTreeAction || !model)
        co_return;
    // Set before the first wait. WaterTree and HarvestTree release it themselves, while the other
    // branches do so here.
    isTreeAction = true;
    switch (action) {
    case TreeAction::Water:
        co_await WaterTree(token);
        break;
    case TreeAction::Bear:
        co_await HarvestTree(token);
        break;
    // The bonus refreshes only the tree's display; no reward window opens and the lesson does not
    // advance.
    case TreeAction::OwnerBonus: {
        const Ref<const ::tree::TreeActionReply> reply = co_await model->GetVozovoAsync();
        if (token.IsCancelled())
            co_return;
        if (reply && model->CurrentTree().Value())
            if (const Ref<TreeObject> tree = currentTree.Lock())
                tree->UpdateUIStatus(*model->CurrentTree().Value(), TreeOwner::Myself);
        isTreeAction = false;
        break;
    }
    default:
        isTreeAction = false;
        break;
    }
}

// Waters the tree and, if that made it bear fruit, goes on to harvest within the same action, so
// isTreeAction stays set until both are over.
Task<> TutorialPotScene::WaterTree(CancellationToken token)
{
    const Ref<GlobalHeader> header = globalHeader.Lock();
    // Paused before the call, so the header can be released in stages as the effects play.
    if (header)
        header->Pause();
    // A null reply needs no cleanup here, since AwaitTreeAction has already dealt with a failure.
    const Ref<const ::tree::TreeActionReply> reply = co_await AwaitTreeAction(model->WateringAsync(), token);
    if (!reply)
        co_return;
    // The lesson's insect falls only the first time; later waterings drop their coins alone.
    DropRewards(tutorialStep <= TutorialStep::Toilet ? FoodIds(*reply) : std::vector<std::string>{}, RewardGp(*reply),
                token)
        .Forget();
    // Decides how the stamina bar is released. With a watering cost of 10, a level-up passes -10
    // as a temporary change, while a plain watering resumes the bar at once.
    const bool leveledUp = IsLevelUp(*reply);
    // A new level fills the Diz Power: the bar, still held, shows what the watering cost on the way.
    if (header && leveledUp)
        header->StaminaTab().ShowTemporaryChanges(-Master().Setting().HpSetting().consume_setting().water());
    else if (header)
        header->Resume(HeaderTabType::Stamina);
    // Read after the call, so this is the tree as the watering left it. Fruit here means the
    // watering ripened the tree, and HarvestRipened takes over the experience bar and the reward
    // window.
    const auto& state = model->CurrentTree().Value();
    if (state && state->has_fruits_info()) {
        co_await HarvestRipened(leveledUp, token);
        co_return;
    }
    if (header)
        header->Resume(HeaderTabType::Exp);
    // The lock is released only while this load is still running; a cancelled one leaves the
    // scene's state alone.
    if (co_await ShowTreeRewardAndRest(reply, leveledUp, token))
        isTreeAction = false;
}

// Harvests the fruit that a watering has just brought out. The level-up comes from the watering's
// reply and is passed on, so the harvest's own reply is not asked for it.
Task<> TutorialPotScene::HarvestRipened(bool wateringLeveledUp, CancellationToken token)
{
    const Ref<GlobalHeader> header = globalHeader.Lock();
    if (const Ref<TreeObject> tree = currentTree.Lock())
        tree->GrowFruit();
    // The grown fruit stays on view for a second before the harvest is requested.
    co_await DelayMilliseconds(FruitShowMilliseconds, token);
    if (token.IsCancelled())
        co_return;
    // The watering may have released the stamina bar already, so it is held again for the second
    // call.
    if (header)
        header->Pause(HeaderTabType::Stamina);
    const Ref<const ::tree::TreeActionReply> reply = co_await AwaitTreeAction(model->HarvestAsync(), token);
    if (!reply)
        co_return;
    if (header)
        header->Resume(HeaderTabType::Exp);
    co_await DelayMilliseconds(FruitShowMilliseconds, token);
    if (token.IsCancelled() || !co_await ShowTreeRewardAndRest(reply, wateringLeveledUp, token))
        co_return;
    // Shows the tree as the model has it after the harvest, in place of the fruit grown for
    // display.
    if (const Ref<TreeObject> tree = currentTree.Lock(); tree && model->CurrentTree().Value())
        tree->UpdateStatus(*model->CurrentTree().Value(), TreeOwner::Myself);
    // Kept only when the harvest and its rest have run to the end; the early returns above leave
    // the cache untouched.
    rewardCache = reply;
    isTreeAction = false;
}

// Harvests a tree that already bore fruit when it was tapped. Unlike HarvestRipened it drops the
// rewards on the island and does not fill rewardCache.
Task<> TutorialPotScene::HarvestTree(CancellationToken token)
{
    const Ref<GlobalHeader> header = globalHeader.Lock();
    if (header)
        header->Pause();
    const Ref<const ::tree::TreeActionReply> reply = co_await AwaitTreeAction(model->HarvestAsync(), token);
    if (!reply)
        co_return;
    // Not awaited, so the drops fall while the header and the reward window go on.
    DropRewards(FoodIds(*reply), RewardGp(*reply), token).Forget();
    if (header)
        header->Resume(HeaderTabType::Exp);
    co_await DelayMilliseconds(FruitShowMilliseconds, token);
    if (!token.IsCancelled() && co_await ShowTreeRewardAndRest(reply, IsLevelUp(*reply), token))
        isTreeAction = false;
}

// Waits for a server action and sorts out its three endings. A null result means either that the
// load was cancelled, and nothing was touched, or that the call failed, and the header, the tap
// and the lock were already restored. Callers therefore only need to return on null.
Task<Ref<const ::tree::TreeActionReply>>
TutorialPotScene::AwaitTreeAction(Task<Ref<const ::tree::TreeActionReply>> action, CancellationToken token)
{
    const Ref<const ::tree::TreeActionReply> reply = co_await std::move(action);
    if (token.IsCancelled())
        co_return nullptr;
    if (!reply) {
        // Completing with false resumes the header and lets the player tap again without moving
        // the lesson.
        OnCompleteTreeAction(false, false, token);
        isTreeAction = false;
    }
    co_return reply;
}

// Starts the reward window and then rests for half a second. The result says only whether this
// load is still running, not that the window was closed; the lesson moves on through the callback.
Task<bool> TutorialPotScene::ShowTreeRewardAndRest(Ref<const ::tree::TreeActionReply> reply, bool leveledUp,
                                                   CancellationToken token)
{
    ShowTreeReward(std::move(reply),
                   {this, [this, leveledUp, token] { OnCompleteTreeAction(true, leveledUp, token); }});
    co_await DelayMilliseconds(ActionRestMilliseconds, token);
    co_return !token.IsCancelled();
}

// Lets the food fall first and the coins after it. Without a tree there is no place to drop from,
// and nothing falls.
Task<> TutorialPotScene::DropRewards(std::vector<std::string> feedList, int gp, CancellationToken token)
{
    const Ref<TreeObject> tree = currentTree.Lock();
    if (!tree)
        co_return;
    // Copied before the wait, so the coins use the same spot even if the tree goes away meanwhile.
    const Vec3 treePosition = tree->GetNode().WorldPosition();
    // Only the first food falls; any others go to the stock alone.
    if (!feedList.empty()) {
        const Ref<Food> food = co_await FoodCreator::CreateAsync(feedList.front(), Ref<Node>(&GetNode()));
        if (token.IsCancelled())
            co_return;
        // The food joins droppedFeedList from the drop's callback and not on creation, so
        // TryPickFood cannot find it before then.
        if (food)
            food->TutorialDrop(treePosition, {this, [this, food] { droppedFeedList.push_back(food); }}, true);
    }
    co_await TreeRewardDrops::DropCoins(
        TreeRewardDrops{.parent = Ref<Node>(&GetNode()), .treePosition = treePosition, .items = &Master().Item()}, gp,
        token);
}

// Reduces the reply to a fruit id and a count. A null reply, or one without fruit, becomes an
// empty id and 0, which ShowFruitReward treats as nothing to show.
void TutorialPotScene::ShowTreeReward(Ref<const ::tree::TreeActionReply> reply, Callback<> onComplete)
{
    const bool fruit = reply && reply->has_reward_info() && reply->reward_info().has_fruits();
    ShowFruitReward(fruit ? reply->reward_info().fruits().item_id() : std::string(),
                    fruit ? reply->reward_info().fruits().qty() : 0, std::move(onComplete))
        .Forget();
}

Task<> TutorialPotScene::ShowFruitReward(std::string fruitId, int count, Callback<> onComplete)
{
    // An empty id skips the lookup. No id and an unknown id end the same way: onComplete runs
    // without a window, so a watering that gave no fruit still moves the lesson on.
    const auto row = fruitId.empty() ? nullptr : Master().Item().GetOrDefault(fruitId);
    if (!row) {
        if (onComplete)
            onComplete();
        co_return;
    }
    if (const Ref<TreeObject> tree = currentTree.Lock())
        tree->GrowFruit();
    const Ref<ItemPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<ItemPopupLayer>(LayerType::Front, SubLayerType::ItemPopupLayer);
    // The callback now belongs to the popup, so the lesson waits for the popup to run it.
    popup->Setup(Localize("収穫成功！"), Localize("フレンドにも収穫してもらいましょう\n木の実は24時間収穫できます"),
                 UserItemData{.Master = row, .Amount = count}, &SoundHandler(), std::move(onComplete));
}

// The common end of waterings and harvests, reached from the reward window or from a failed call.
// It restores the header, refreshes the tree and chooses the next lesson.
void TutorialPotScene::OnCompleteTreeAction(bool succeeded, bool /*isLevelup*/, CancellationToken token)
{
    // Comes before the token check, so the header does not stay paused when the load was
    // cancelled.
    if (const Ref<GlobalHeader> header = globalHeader.Lock())
        header->Resume();
    // A failed call has been told: the lesson keeps its step and its arrow, and the player taps the tree again. A
    // tree action that no lesson waits for (another watering while the insect is caught, say) leads nowhere, so
    // that no lesson is skipped.
    if (token.IsCancelled())
        return;
    // The fruit that the reward's window grew is picked once the window closes: the tree shows what the server says
    // it bears, as it does when the island is built again.
    if (const Ref<TreeObject> tree = currentTree.Lock(); tree && model) {
        if (const auto& state = model->CurrentTree().Value())
            tree->UpdateStatus(*state, TreeOwner::Myself);
    }
    if (!succeeded) {
        canTapTree = true;
        return;
    }
    // The step names the lesson last finished: after Toilet the watering was awaited, after Visit
    // the harvest.
    if (tutorialStep == TutorialStep::Toilet)
        OnFinishWater().Forget();
    else if (tutorialStep == TutorialStep::Visit)
        OnFinishHarvest().Forget();
}

Task<> TutorialPotScene::OnFinishWater()
{
    const CancellationToken token = cancellationTokenSource.Token();
    RemoveArrow();
    // Moves the step past Toilet, which closes the watering lesson in OnCompleteTreeAction.
    // TryPickFood looks for Water before it advances the lesson.
    SaveTutorialStep(TutorialStep::Water);
    if (const Ref<TreeObject> tree = currentTree.Lock(); tree && tree->Overhead())
        tree->Overhead()->ShowIcon(false);
    co_await DelayMilliseconds(4000, token);
    if (!token.IsCancelled())
        EndTreeTutorial();
}

void TutorialPotScene::EndTreeTutorial()
{
    // Stays up beside the message until OpenTreeGpGuide removes it.
    AddCenterImage(GuideImageType::Water);
    AddTutorialToast({this, [this] { OpenTreeGpGuide().Forget(); }}, Define::Messages({TutorialMessageType::Tree4}));
}

Task<> TutorialPotScene::OpenTreeGpGuide()
{
    const CancellationToken token = cancellationTokenSource.Token();
    RemoveImage();
    // The blocker stands from before the balloon until the tips picture is in place. If the
    // balloon ended sooner, StartPickFood would remove the picture before it had been added.
    const Ref<TutorialBlocker> blocker =
        co_await LayerHandler().AddLayerAsync<TutorialBlocker>(LayerType::Front, SubLayerType::TutorialBlocker);
    tutorialBlocker = blocker;
    AddTutorialToast({this, [this] { StartPickFood(); }}, Define::Messages({TutorialMessageType::Veriduz}));
    co_await DelayMilliseconds(1000, token);
    if (token.IsCancelled())
        co_return;
    AddTipsImage(GuideImageType::Gp, TipsPlace(), TipsPivot);
    blocker->Close();
}

void TutorialPotScene::StartPickFood()
{
    // Removes the tips picture that OpenTreeGpGuide placed, before the next messages appear.
    RemoveImage();
    AddTutorialToast({this, [this] { StandbyPickFood(); }},
                     Define::Messages({TutorialMessageType::PickFood1, TutorialMessageType::PickFood2}));
}

void TutorialPotScene::StandbyPickFood()
{
    RemoveAllPointer();
    canTapFood = true;
    // Empty entries are removed first, because the first remaining one is dereferenced for the
    // arrow.
    std::erase_if(droppedFeedList, [](const Ref<Food>& food) { return !food; });
    // A watering that shook out nothing leaves no insect to catch: the lesson goes on to the visit.
    if (droppedFeedList.empty()) {
        StartVisitTutorial().Forget();
        return;
    }
    AddArrow(droppedFeedList.front()->GetNode().WorldPosition(), FoodArrowOffset);
}

// Tests a screen position against the fallen food and returns true only if something was picked,
// so the caller can tell whether the tap was used.
bool TutorialPotScene::TryPickFood(Vec2 screen)
{
    const Ref<Engine::Camera> camera = cameraHandler ? cameraHandler->TargetCamera() : nullptr;
    if (!camera)
        return false;
    std::erase_if(droppedFeedList, [](const Ref<Food>& food) { return !food; });
    const auto hit =
        std::ranges::find_if(droppedFeedList, [&](const Ref<Food>& food) { return food->IsHit(*camera, screen); });
    if (hit == droppedFeedList.end())
        return false;
    // A copy of the Ref is taken because erasing the entry below would otherwise drop the list's
    // hold on the food.
    const Ref<Food> picked = *hit;
    // Only a catch during the Water step advances the lesson; at other steps the food is simply
    // picked up.
    if (tutorialStep == TutorialStep::Water)
        OnPickFood();
    droppedFeedList.erase(hit);
    // The callback holds the food until the animation ends and then destroys its node.
    picked->PlayPickUpAnimation({picked, [picked] { picked->GetNode().Destroy(); }});
    return true;
}

void TutorialPotScene::OnPickFood()
{
    OnPickFoodAsync().Forget();
}

// Shows the catch and leads on to the visit. The arrow goes first, since its target is being
// picked up.
Task<> TutorialPotScene::OnPickFoodAsync()
{
    const CancellationToken token = cancellationTokenSource.Token();
    RemoveArrow();
    const Ref<TutorialBlocker> blocker =
        co_await LayerHandler().AddLayerAsync<TutorialBlocker>(LayerType::Front, SubLayerType::TutorialBlocker);
    tutorialBlocker = blocker;
    AddTutorialToast({this, [this] { StartVisitTutorial().Forget(); }}, Define::Messages({TutorialMessageType::Color}));
    co_await LayerHandler().AddLayerAsync<TutorialEat>(LayerType::Middle, SubLayerType::TutorialEat);
    // The blocker stays for six seconds after the eating layer has been added, and a cancelled
    // load does not close it here.
    co_await DelayMilliseconds(6000, token);
    if (!token.IsCancelled())
        blocker->Close();
}

// The harvest after the visit

Task<> TutorialPotScene::AddFrontToast(Callback<> onFinish, std::vector<std::string> messages)
{
    // Awaiting the layer lets callers add a picture after the balloon exists, as OpenMedicineGuide
    // and OnFinishHarvest do.
    const Ref<TutorialToast> toast =
        co_await LayerHandler().AddLayerAsync<TutorialToast>(LayerType::Front, SubLayerType::TutorialToast);
    // A balloon that the scene's end closes starts no next step in a scene that is going.
    toast->Setup({this,
                  [token = cancellationTokenSource.Token(), onFinish] {
                      if (!token.IsCancelled() && onFinish)
                          onFinish();
                  }},
                 std::move(messages));
}

// Opens the harvest lesson after the visit; the balloon's end brings the camera to the tree.
Task<> TutorialPotScene::StartFuitsTutorial()
{
    co_await AddFrontToast({this, [this] { FocusTreeForHarvest().Forget(); }},
                           Define::Messages({TutorialMessageType::AfterVisit}));
}

Task<> TutorialPotScene::FocusTreeForHarvest()
{
    const CancellationToken token = cancellationTokenSource.Token();
    const Ref<TreeObject> tree = currentTree.Lock();
    // Without a tree the icon and the camera move are skipped, but the messages still follow.
    if (tree && tree->Overhead())
        tree->Overhead()->ShowIcon(true);
    if (tree)
        FocusCamera(tree->GetNode().WorldPosition() + AboveTree, Define::TreeCameraSize, TreeFocusSeconds, {});
    co_await DelayMilliseconds(1000, token);
    if (token.IsCancelled())
        co_return;
    co_await AddFrontToast({this, [this] { HarvestStandBy(); }},
                           Define::Messages({TutorialMessageType::Harvest1, TutorialMessageType::Harvest2}));
}

// Opens the tree to taps as WaterStandby does. The lesson differs only through tutorialStep, which
// sends the completed action to OnFinishHarvest.
void TutorialPotScene::HarvestStandBy()
{
    if (const Ref<TreeObject> tree = currentTree.Lock())
        AddArrow(tree->GetNode().WorldPosition(), TreeArrowOffset);
    canTapTree = true;
}

Task<> TutorialPotScene::OnFinishHarvest()
{
    const CancellationToken token = cancellationTokenSource.Token();
    RemoveArrow();
    SaveTutorialStep(TutorialStep::Harvest);
    // The harvest moved the server's tutorial on, past the visit that the model last read: an island loaded again
    // before the draw, as when the player leaves the shop, takes its stage from the model and would play the harvest
    // again on a tree that bears no more.
    try {
        // No token is passed, so this read is not tied to the current load; the check after the
        // block decides whether the lesson goes on here.
        co_await UserModel().Operator().LoadTutorialInfoAsync().FirstAsync();
    } catch (const std::exception& error) {
        // The request pipeline has told the player; the lesson goes on.
        Log::Warning("[TutorialPotScene] the tutorial's step could not be read back: {0}", error.what());
    }
    if (token.IsCancelled())
        co_return;
    if (const Ref<TreeObject> tree = currentTree.Lock(); tree && tree->Overhead())
        tree->Overhead()->ShowIcon(false);
    // The wait ends once the balloon's layer is set up, not when it is closed, so the fruit
    // picture appears alongside the messages.
    co_await AddFrontToast({this, [this] { OpenMedicineGuide().Forget(); }},
                           Define::Messages({TutorialMessageType::Harvest3, TutorialMessageType::Harvest4}));
    AddCenterImage(GuideImageType::Fruits);
}

} // namespace Verant::Pomlet
