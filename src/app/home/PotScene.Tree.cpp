#include "app/home/PotScene.h"

#include "app/core/NotAvailable.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/field/PotLayouter.h"
#include "app/field/drops/PotDropObject.h"
#include "app/field/tree/TreeObject.h"
#include "app/home/ExtraRewardHandler.h"
#include "app/home/PotOperator.h"
#include "app/home/PotSceneModel.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/items/UserItemData.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "master/item_master.pb.h"
#include "master/setting_master.pb.h"
#include "tree/tree.pb.h"

namespace Verant::Pomlet {

namespace {

/// How long the grown fruit shows before the harvest's popup, and how long the guide waits after a watering.
constexpr std::int64_t HarvestPopupDelayMilliseconds = 1000;
constexpr std::int64_t NoteGuideDelayMilliseconds = 1500;
/// A coin springs out of the tree for each GP, up to ten, three frames apart.
constexpr const char* CoinTemplatePath = "Effect/DropCoin";
constexpr int MaxCoins = 10;
constexpr int CoinIntervalFrames = 3;

} // namespace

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

Task<> PotScene::OnTapTree()
{
    if (isTreeAction || !currentTree || !model)
        co_return;
    TreeOverhead& overhead = *currentTree->Overhead();
    switch (const TreeAction action = currentTree->GetTreeAction()) {
    case TreeAction::Water:
    case TreeAction::Harvest:
    case TreeAction::Bear:
    case TreeAction::OwnerBonus: {
        const auto& state = model->CurrentTree().Value();
        if (!(state && state->exists_reward()) && !CheckEnergy()) {
            // No call is made: the server would refuse it.
            currentTree->PauseIcon(1.5f, true);
            LayerHandler().AddToast(ToastType::None, Localize("Diz Powerが足りません"), WithHeader::Yes);
            co_return;
        }
        overhead.TapIcon();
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
    default:
        co_return;
    }
}

Task<> PotScene::RunTreeAction(TreeAction action)
{
    isTreeAction = true;
    const CancellationToken token = sceneCancellation.Token();
    co_await model->UpdateTreeStatusAsync();
    if (token.IsCancelled())
        co_return;
    const auto& state = model->CurrentTree().Value();
    // The header holds its counters while the rewards fly, and lets them count up when the action ends.
    if (globalHeader)
        globalHeader->Pause();
    switch (action) {
    case TreeAction::Water:
        if (state && state->current_water() >= state->max_water())
            co_await HarvestTree(false);
        else
            co_await WaterTree();
        break;
    case TreeAction::Bear:
        co_await HarvestTree(true);
        break;
    case TreeAction::OwnerBonus:
        co_await CollectVozovo();
        break;
    default:
        break;
    }
    ResumeHeader();
    isTreeAction = false;
}

Task<> PotScene::WaterTree()
{
    const CancellationToken token = sceneCancellation.Token();
    if (currentTree)
        currentTree->PlayWateringEffect({});
    const Ref<const ::tree::TreeActionReply> reply = co_await model->WateringAsync();
    if (token.IsCancelled() || !reply)
        co_return;
    NoteTreeReward(*reply, true);
    if (reply->has_reward_info())
        DropCoins(reply->reward_info().gp(), token).Forget();
    co_await DelayMilliseconds(NoteGuideDelayMilliseconds, token);
    if (!currentTree || !reply->has_tree_info())
        co_return;
    const ::tree::TreeInfo& state = reply->tree_info();
    if (state.current_water() < state.max_water())
        currentTree->Overhead()->ShowWaterNoteGuide();
    else if (state.has_fruits_info() && state.fruits_info().harvestable())
        currentTree->Overhead()->ShowHarvest();
}

Task<> PotScene::HarvestTree(bool isInit)
{
    const CancellationToken token = sceneCancellation.Token();
    if (currentTree)
        currentTree->GrowFruit();
    const Ref<const ::tree::TreeActionReply> reply = co_await model->HarvestAsync();
    if (token.IsCancelled() || !reply)
        co_return;
    NoteTreeReward(*reply, isInit);
    co_await DelayMilliseconds(HarvestPopupDelayMilliseconds, token);
    if (currentTree)
        currentTree->HideFruit();
    if (!reply->has_reward_info() || !reply->reward_info().has_fruits())
        co_return;
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(Localize("収穫成功！"),
                           Localize("フレンドにも収穫してもらいましょう\n木の実は24時間収穫できます"), {}, true);
    if (currentTree)
        currentTree->Overhead()->ShowHarvestNoteGuide();
}

Task<> PotScene::CollectVozovo()
{
    const CancellationToken token = sceneCancellation.Token();
    const Ref<const ::tree::TreeActionReply> reply = co_await model->GetVozovoAsync();
    if (token.IsCancelled() || !reply)
        co_return;
    NoteTreeReward(*reply, true);
    if (reply->has_reward_info())
        co_await DropCoins(reply->reward_info().gp(), token);
}

void PotScene::NoteTreeReward(const ::tree::TreeActionReply& reply, bool isInit)
{
    const bool leveledUp = reply.has_growth_info() && reply.growth_info().has_changed_level_info() &&
                           reply.growth_info().changed_level_info().before_info().level() !=
                               reply.growth_info().changed_level_info().current_info().level();
    if (leveledUp && potOperator)
        potOperator->LevelUp();
    if (!reply.has_reward_info())
        return;
    const auto& reward = reply.reward_info();
    if (reward.has_fruits() && !reward.fruits().item_id().empty())
        lastHarvestFruit = reward.fruits().item_id();
    std::vector<UserItemData> extras;
    for (const auto& extra : reward.extra_reward_list())
        extras.push_back({.Master = Master().Item().GetOrDefault(extra.item_id()), .Amount = 0});
    std::vector<RewardEventInfo> events;
    for (const auto& event : reward.reward_event_list())
        events.push_back({.itemType = event.item_type(), .eventMessage = event.event_message()});
    extraRewardHandler->CheckDropExtraRewardToast(isInit, extras);
    extraRewardHandler->CheckRewardEventInfo(isInit, events);
}

void PotScene::ResumeHeader()
{
    if (!globalHeader)
        return;
    if (vereras.empty()) {
        globalHeader->Resume();
        return;
    }
    // The dd counter waits for the droppings to be picked up.
    for (const HeaderTabType tab : {HeaderTabType::Exp, HeaderTabType::Veriduz, HeaderTabType::Stamina})
        globalHeader->Resume(tab);
}

Task<> PotScene::DropCoins(int gp, CancellationToken token)
{
    const auto prefab = Resources::TryLoad<Template>(CoinTemplatePath);
    if (!prefab)
        co_return;
    for (int coin = 0; coin < std::min(gp, MaxCoins); ++coin) {
        co_await DelayFrames(CoinIntervalFrames, token);
        const auto drop = prefab->Instantiate<PotDropObject>(Ref<Node>(&GetNode()));
        drop->SetupGp(std::string(PotLayouter::LayerName), PotDropObject::ForemostOrderInLayer);
        if (currentTree)
            drop->PlayGpDropAnimation(currentTree->GetNode().WorldPosition());
    }
}

} // namespace Verant::Pomlet
