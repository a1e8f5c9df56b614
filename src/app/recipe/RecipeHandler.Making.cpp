/*
 * Carries a recipe from the button to the finished medicine. OnMake checks the entry and asks for
 * confirmation, Make sends the request and brings the local items and balance up to date, then the
 * result layer leads through the reveal to the reward popups, each step started by the callback of
 * the layer before it. A material that is itself a recipe can be made from a balloon over the open
 * card, and the byBalloon flag carries that origin through to Make. Entries and rewards are held
 * by Ref in the callbacks, so they outlive the coroutine that created them.
 */
#include "app/recipe/RecipeHandler.h"
#include "app/ui/layer/ApplicationService.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/RecipeMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/items/UserItemData.h"
#include "app/network/INetworkHandler.h"
#include "app/network/ServerRpc.h"
#include "app/recipe/RecipeBalloonLayer.h"
#include "app/recipe/RecipeDetailLayer.h"
#include "app/recipe/RecipeResultLayer.h"
#include "app/recipe/transformation/RecipeTransformationHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/items/ItemPopupLayer.h"
#include "app/ui/popup/IgnoreBackPopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/core/Shared.h"

#include "master/item_master.pb.h"
#include "master/recipe_master.pb.h"
#include "recipe/recipe.client.h"

namespace Verant::Pomlet {

using namespace RecipeDefines;

namespace {

/// The vertical distance, in units, between the tapped material and the balloon's point.
constexpr int BalloonOffsetY = 32;

} // namespace

// Uses the confirmation layer with its other texts and callbacks left empty, so it only informs.
Task<> RecipeHandler::OpenNotice(std::string title, std::string message)
{
    const auto notice =
        co_await LayerHandler().AddLayerAsync<PomletConfirmLayer>(LayerType::Middle, SubLayerType::PomletConfirmLayer);
    notice->Setup(title, {}, message, {}, {}, {}, {});
}

Task<> RecipeHandler::OnMake(Ref<RecipeListLayoutData> entry, bool byBalloon)
{
    if (!entry->canMake) {
        // The verera notice shows only when money is the sole thing missing. When materials are
        // short too, the material notice wins, so the player sees one reason at a time.
        if (entry->materialEnough && !entry->vereraEnough)
            co_await OpenNotice(Localize("生成に必要なvereraが足りません..."), Localize("vereraを確認してください"));
        else
            co_await OpenNotice(Localize("生成に必要な材料が足りません..."),
                                Localize("詳細ページから必要な材料を確認してください"));
        co_return;
    }
    const std::string medicine = GetMedicineName(entry->MedicineType()).value_or("");
    const auto confirm =
        co_await LayerHandler().AddLayerAsync<PomletConfirmLayer>(LayerType::Middle, SubLayerType::PomletConfirmLayer);
    // The callback holds its own Ref to the entry, so a list reload that replaces the rows while
    // the question is open cannot take it away.
    confirm->Setup(Localize("今すぐ{0}を生成しますか？", medicine), Localize("【{0}の取扱説明書】", medicine),
                   Localize("生成で使用した木の実等は消費します\n生成に{0}ddを消費します。", entry->cost),
                   Localize("生成開始"), Localize("いいえ"),
                   {this, [this, entry, byBalloon] { Make(entry, byBalloon).Forget(); }}, {});
}

// Nothing local changes until the server has accepted the making; on an error the method ends with
// items, balance and layers as they were.
Task<> RecipeHandler::Make(Ref<RecipeListLayoutData> entry, bool byBalloon)
{
    ::recipe::RecipeIdData request;
    request.set_recipe_id(entry->recipeId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::recipe::RecipeClient(invoker).Compound(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error)
        co_return;
    const ::recipe::CompoundResultData& made = *result.Result;
    // The entry is not updated by this method, so the flag still tells whether the recipe had been
    // made before, and the event goes out for a first making only.
    if (!entry->compounded)
        UserEventTracker::RecipeEvent(made.compounded_recipe_count());
    // The server has spent the fruits and the dd: the mark as seen is only a courtesy, and what follows must happen.
    co_await Checked(entry->recipeId);

    // The numbers are differences, not new totals: a recipe that needs three of a fruit gives +1
    // for the recipe's item and -3 for the fruit.
    std::vector<std::pair<std::string, int>> changes{{entry->recipeId, 1}};
    for (const RecipeMaterialData& material : entry->materials)
        changes.emplace_back(material.itemId, -material.requiredNum);
    UserModel().Operator().UpsertItems(changes, IslandNotice::Yes);
    // Shared because the reward popups take items from it one by one after this coroutine has
    // ended.
    const auto rewards = MakeShared<std::vector<UserItemData>>();
    for (const ::common::ItemWithQty& reward : made.extra_reward_list())
        rewards->push_back(UserModel().Operator().UpsertItem(reward.item_id(), reward.qty(), IslandNotice::Yes));
    // The balance after the gifts, which it already counts: dd or GP among them then shows once.
    co_await UserModel().Operator().LoadBalanceTask();

    // The card closes before the result layer is added. When the making came from the balloon,
    // RefreshDetailStocks below therefore has to check whether the card has begun closing.
    if (const Ref<RecipeDetailLayer> detail = recipeDetailLayer.Lock())
        detail->Close();
    const auto resultLayer =
        co_await LayerHandler().AddLayerAsync<RecipeResultLayer>(LayerType::Middle, SubLayerType::RecipeResultLayer);
    resultLayer->Setup(entry, {this, [this, entry, rewards] { OpenResultPopup(entry, rewards).Forget(); }});
    soundHandler.PlaySystemSe(SeType::GeneratePotion);
    if (byBalloon) {
        // The balloon made a material of the card, not the card's own medicine: only the material stocks change, and
        // only on a card still open.
        if (const Ref<RecipeBalloonLayer> balloon = recipeBalloonLayer.Lock())
            balloon->Close();
        RefreshDetailStocks();
    }
    ReloadAll();
}

void RecipeHandler::RefreshDetailStocks()
{
    const Ref<RecipeDetailLayer> detail = recipeDetailLayer.Lock();
    if (!detail || detail->HasBegunClosing() || !currentDetailData)
        return;
    // Writes into the entry the card already shows, and a count below zero becomes 0. The card
    // then redraws from that same entry.
    for (RecipeMaterialData& material : currentDetailData->materials)
        material.stock = std::max(0, UserModel().Own().HavingCount(material.itemId));
    detail->UpdateData(currentDetailData);
}

// A recipe made before goes straight to its rewards; a first making puts the reveal in between and
// passes the rewards on through its callback.
Task<> RecipeHandler::OpenResultPopup(Ref<RecipeListLayoutData> entry, Ref<std::vector<UserItemData>> rewards)
{
    // The entry keeps the mark from before this making: the card is revealed the first time only.
    if (entry->compounded) {
        co_await OpenRewardPopup(rewards);
        co_return;
    }
    const auto reveal = co_await LayerHandler().AddLayerAsync<RecipeResultAnimLayer>(
        LayerType::Middle, SubLayerType::RecipeResultAnimLayer);
    reveal->Setup(entry, {this, [this, rewards] { OpenRewardPopup(rewards).Forget(); }});
    soundHandler.PlaySystemSe(SeType::ItemGetSuperRare);
}

// Works through the rewards one popup at a time. With two rewards the first call shows one and
// leaves one, the popup's callback calls again for the second, and the third call finds the list
// empty and ends the chain.
Task<> RecipeHandler::OpenRewardPopup(Ref<std::vector<UserItemData>> rewards)
{
    if (rewards->empty())
        co_return;
    // Copied out before the erase, which would leave a reference to the front element pointing at
    // something else.
    const UserItemData reward = rewards->front();
    rewards->erase(rewards->begin());
    const auto popup =
        co_await LayerHandler().AddLayerAsync<ItemPopupLayer>(LayerType::Middle, SubLayerType::ItemPopupLayer);
    popup->Setup(Localize("受け取りました"), "", reward, &soundHandler,
                 {this, [this, rewards] { OpenRewardPopup(rewards).Forget(); }});
}

Task<std::optional<::recipe::RecipeInfo>> RecipeHandler::GetSpecificRecipe(std::string recipeId)
{
    ::recipe::RecipeIdData request;
    request.set_recipe_id(recipeId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        Keyed(recipeId,
              [request](CallInvoker& invoker) { return ::recipe::RecipeClient(invoker).GetRecipeInfo(request); }),
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error)
        co_return std::nullopt;
    co_return *result.Result;
}

Task<> RecipeHandler::OpenBalloon(RecipeMaterialData material)
{
    // The card recorded where the material was tapped before it asked for the balloon.
    const Ref<RecipeDetailLayer> detail = recipeDetailLayer.Lock();
    // Read before the first wait, since the card may be closed by the time the recipe arrives.
    // Without a card the position is the default Vec3.
    const Vec3 position = detail ? detail->BalloonPosition() : Vec3{};
    // The material's item id serves as the recipe id here, so the balloon's entry describes how to
    // make the material and not the recipe on the card.
    const auto info = co_await GetSpecificRecipe(material.itemId);
    if (!info)
        co_return;
    const Ref<RecipeListLayoutData> entry = CreateRecipeLayoutData(*info);
    const auto balloon =
        co_await LayerHandler().AddLayerAsync<RecipeBalloonLayer>(LayerType::Middle, SubLayerType::RecipeBalloonLayer);
    recipeBalloonLayer = balloon;
    balloon->SetPosition(position, BalloonOffsetY);
    // The balloon shares OnMake with the list and the card, so it gets the same checks and the
    // same confirmation.
    balloon->Setup(entry, material.itemName, {this, [this](const Ref<RecipeListLayoutData>& made, bool byBalloon) {
                                                  OnMake(made, byBalloon).Forget();
                                              }});
}

Task<> RecipeHandler::OnUse(Ref<RecipeListLayoutData> entry)
{
    if (!entry->canUse) {
        co_await OpenNotice(Localize("この変身薬を持っていません。"), Localize("変身薬を生成してください"));
        co_return;
    }
    co_await OpenTransformationTargetSelectLayer(entry);
}

Task<> RecipeHandler::OpenTransformationTargetSelectLayer(Ref<RecipeListLayoutData> entry)
{
    co_await transformationHandler->OpenTransformationTargetSelectLayer(entry);
    // Raised only after the wait, when the transformation handler has finished opening its layer,
    // so that the ticker comes to the front last.
    if (const Ref<GlobalTelopBar> ticker = telopBar.Lock())
        ticker->MoveFront();
}

} // namespace Verant::Pomlet
