/*
 * Answers a tap on a recipe's material and runs the fruit hint layer that may follow. A fruit
 * opens the layer with the recipe's fruits as its pages, and each selected fruit costs a server
 * call that brings recommended players and the tree's shop details. The layer's buttons for shop,
 * wish and resale come back here as callbacks, which start coroutines with Forget, so the layer
 * learns the outcome through a result callback rather than by waiting. The recipeHintLayer member
 * ties the steps together: it has to be set before OnSelectTree runs, which looks the layer up
 * after its reply.
 */
#include "app/recipe/RecipeHandler.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/NotAvailable.h"
#include "app/core/TemporaryData.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SchemeLink.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/network/INetworkHandler.h"
#include "app/network/ServerRpc.h"
#include "app/recipe/RecipeHintLayer.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/items/ShopDetailInfo.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/core/Shared.h"

#include "recipe/recipe.client.h"
#include "wishlist/wishlist.client.h"

namespace Verant::Pomlet {

using namespace RecipeDefines;

// The entry handed in by the card is ignored and currentDetailData is used instead. Materials that
// are neither Radidiviv nor Fruit do nothing when tapped.
void RecipeHandler::OnSelectMaterial(const Ref<RecipeListLayoutData>&, const RecipeMaterialData& material)
{
    if (material.itemType == Radidiviv)
        OpenBalloon(material).Forget();
    else if (material.itemType == Fruit)
        OpenHint(currentDetailData, material).Forget();
}

Task<> RecipeHandler::OpenHint(Ref<RecipeListLayoutData> entry, RecipeMaterialData material)
{
    if (!entry)
        co_return;
    std::vector<RecipeMaterialData> fruits;
    // Counts among the fruits only, not among all materials: if a Radidiviv comes first, then
    // fruits A and B, a tap on B gives 1. It stays 0 when no fruit has the tapped id.
    int shown = 0;
    for (const RecipeMaterialData& candidate : entry->materials) {
        if (candidate.itemType != Fruit)
            continue;
        if (candidate.itemId == material.itemId)
            shown = static_cast<int>(fruits.size());
        fruits.push_back(candidate);
    }
    const auto hint =
        co_await LayerHandler().AddLayerAsync<RecipeHintLayer>(LayerType::Middle, SubLayerType::RecipeHintLayer);
    // Has to be stored before OnSelectTree is called below, as that finds the layer through this
    // member and gives up without it.
    recipeHintLayer = hint;
    hint->Setup({this, [this](const HintFriendLayoutData& player) { OnSelectUser(player); }});
    hint->SetTree(std::move(fruits), shown,
                  {this, [this](const std::string& fruitId) { OnSelectTree(fruitId).Forget(); }},
                  {this, [this](const ShopDetailInfo& shop, Callback<void(const std::string&)> balloon) {
                       GotoShop(shop, std::move(balloon));
                   }});
    LocalData().SetBool(LocalSaveKey::ShowedFruitHint, true);
    LocalData().Save();
    // The tapped fruit's details are asked for here by its id; the callback given to SetTree
    // serves the selections made in the layer.
    co_await OnSelectTree(material.itemId);
}

// Gives null on a network error, so OnSelectTree has a single test for a missing answer.
Task<Ref<const ::recipe::MaterialDetailData>> RecipeHandler::GetMaterialDetail(std::string fruitId)
{
    ::recipe::MaterialDetailRequest request;
    request.set_item_id(fruitId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        // Each fruit's hints are a call of their own: moving on to the next tree does not drop them.
        Keyed(
            fruitId,
            [request](CallInvoker& invoker) { return ::recipe::RecipeClient(invoker).GetMaterialDetailData(request); }),
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    co_return result.Error ? nullptr : result.Result;
}

Task<> RecipeHandler::OnSelectTree(std::string fruitId)
{
    const auto detail = co_await GetMaterialDetail(fruitId);
    // Locked after the wait and not before it: the layer may have gone while the reply was on its
    // way, and then the reply is dropped.
    const Ref<RecipeHintLayer> hint = recipeHintLayer.Lock();
    if (!detail || !hint)
        co_return;
    std::vector<HintFriendLayoutData> players;
    for (const ::recipe::RecommendUserInfo& user : detail->user_list())
        players.push_back({.thumbUrl = user.thumb_url(),
                           .nickname = user.name(),
                           .mycode = user.mycode(),
                           .isFriend = user.is_friend(),
                           .waterable = user.waterable(),
                           .harvestable = user.harvestable()});
    hint->SetRecommendUser(std::move(players));
    hint->SetShopDetailInfo(
        Share(detail->tree_item_detail()),
        {.onShop = {this, [this](const ::wishlist::ItemDetailInfo& item) { OnShop(item).Forget(); }},
         .onWish = {this, [this](const std::string& treeId, bool on,
                                 Callback<void(bool)> result) { OnWish(treeId, on, std::move(result)).Forget(); }},
         .onResale = {this,
                      [this](const ::wishlist::ItemDetailInfo& item, bool requested, Callback<void(bool)> done) {
                          OnResale(item, requested, std::move(done)).Forget();
                      }}},
        false, detail->registered_wishlist(), detail->requested_resale(), HiddenShopStoreId());
}

void RecipeHandler::OnSelectUser(const HintFriendLayoutData& player)
{
    // The profile callback comes from the constructor and may be empty, in which case a tap on a
    // player does nothing.
    if (openProfile)
        openProfile(player.mycode);
}

std::string RecipeHandler::HiddenShopStoreId() const
{
    return Master().Setting().Store().DefaultSecondaryCurrencyStoreId;
}

void RecipeHandler::LoadShopScene(SceneType scene, const std::string& scheme)
{
    // A scene that this build lacks keeps no scheme waiting, or the next shop would open on it.
    if (!SchemeLink::IsSceneAvailable(scene)) {
        NotAvailable(SchemeLink::FeatureOf(scene));
        return;
    }
    // Left in the temporary data before the scene is loaded, so that it is already there when the
    // scene starts. An empty scheme leaves no entry.
    if (!scheme.empty())
        TemporaryData().Add(TemporaryKey::SchemeParameter, scheme);
    SceneHandler().LoadScene(scene);
}

// Takes the item by value because the coroutine outlives the callback that started it. Within its
// sale term the item leads to the shop scene, otherwise to a popup saying that the sale has ended.
Task<> RecipeHandler::OnShop(::wishlist::ItemDetailInfo detail)
{
    const ShopDetailInfo shop(Share(std::move(detail)), HiddenShopStoreId());
    if (shop.IsValidTerm()) {
        LoadShopScene(SceneType::Shop, shop.Scheme);
        co_return;
    }
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(Localize("エラー"), Localize("このアイテムの販売期間は終了しています"), Callback<>{}, true);
}

Task<> RecipeHandler::OnResale(::wishlist::ItemDetailInfo detail, bool requested, Callback<void(bool)> onDone)
{
    // The banner marks the request as made only when it was.
    const bool made = co_await RequestResale(std::move(detail), requested);
    if (onDone)
        onDone(made);
}

// Returns whether the request counts as made, not whether one was sent now. With requested already
// true it shows the once-a-day toast, sends nothing and still returns true, so the banner keeps
// its mark.
Task<bool> RecipeHandler::RequestResale(::wishlist::ItemDetailInfo detail, bool requested)
{
    if (requested) {
        LayerHandler().AddExclusiveToast(Localize("再販依頼ができるのは1日1回までです"), ToastTag::None);
        co_return true;
    }
    if (detail.list().empty())
        co_return false;
    // Only the first entry of the list is used to name the shop item; the test above guards this
    // access against an empty list.
    const ::wishlist::ShopIdInfo request = detail.list(0).id_info();
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::wishlist::WishListClient(invoker).RequestResale(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error)
        co_return false;
    LayerHandler().AddExclusiveToast(Localize("再販依頼しました"), ToastTag::None);
    co_return true;
}

Task<> RecipeHandler::OnWish(std::string itemId, bool on, Callback<void(bool)> onResult)
{
    // The same wish, toasts and all, as from any item's detail.
    const bool taken = co_await Service().ItemDetail().ToggleWish(itemId, on);
    // A toggle that did not go through reports the opposite of what was asked, which is the state
    // before the tap: asking for on and failing gives false.
    if (onResult)
        onResult(taken ? on : !on);
}

// The shop type picks the scene, and the balloon is the way to tell the player that a limited sale
// is not running. It may be empty, and then a tap outside the term has no effect for lucky bags
// and street shops.
void RecipeHandler::GotoShop(const ShopDetailInfo& shop, Callback<void(const std::string&)> balloon)
{
    const std::string from = TimeUtility::ToPomletDateString(shop.StartTime);
    const std::string to = TimeUtility::ToPomletDateString(shop.EndTime);
    if (shop.ShopType == ShopDetailInfo::LuckyBagType) {
        if (shop.IsValidTerm())
            LoadShopScene(SceneType::LuckyBag, shop.Scheme);
        else if (balloon)
            balloon(Localize("rerozarで期間限定販売\n販売期間 : {0} ~ {1}", from, to));
        return;
    }
    if (shop.ShopType == ShopDetailInfo::StreetShopType) {
        if (!shop.IsValidTerm()) {
            if (balloon)
                balloon(Localize("{0}で期間限定販売<br>販売期間 : {1} ~ {2}", shop.ShopName, from, to));
            return;
        }
        // A creator's street shop has a scene of its own.
        const bool creator = shop.ShopId.find("CREATOR_SHOP") != std::string::npos;
        const SceneType scene = creator ? SceneType::CreatorShopScene : SceneType::DeroverShopScene;
        // LoadShopScene makes the same test, but only after this point. Without it here, a scene
        // that cannot be opened would still leave its shop id behind in the temporary data.
        if (SchemeLink::IsSceneAvailable(scene))
            TemporaryData().Add(TemporaryKey::DeroverShopTappedShopId, shop.ShopId);
        LoadShopScene(scene, shop.Scheme);
        return;
    }
    LoadShopScene(SceneType::Shop, shop.Scheme);
}

} // namespace Verant::Pomlet
