#include "app/shop/ShopScene.h"

#include "app/boot/ApplicationService.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/inventory/ItemDetailViewService.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/quest/QuestNoticeService.h"
#include "app/shop/IShopSelector.h"
#include "app/shop/model/ShopModel.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/web/WebViewLayer.h"
#include "engine/async/Wait.h"

#include "gacha/gacha.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr double NewYearCardDelaySeconds = 0.25;

} // namespace

bool ShopScene::MayShowNewYearCard() const
{
    return !UserModel().Account().RunawayMyPomletInfo() && !model->IsTutorial() && newYearDefine &&
           newYearDefine->IsNewYear() && !LocalData().GetValue<bool>(LocalSaveKey::NewYear2024CardPopup, false);
}

void ShopScene::OpenCheckNewYearCardPopup()
{
    if (!MayShowNewYearCard())
        return;
    OpenNewYearCardPopupSoon().Forget();
}

Task<> ShopScene::OpenNewYearCardPopupSoon()
{
    // Bound to the scene: a shop left within the wait shows no card.
    co_await Delay(NewYearCardDelaySeconds, Lifetime());
    co_await OpenNewYearCardPopup();
}

Task<> ShopScene::OpenNewYearCardPopup()
{
    if (!MayShowNewYearCard())
        co_return;
    const auto card =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::NewYearWebViewPopup);
    co_await card->Setup(ExternalUrlPage::NewYearCardPopup, false, {}, {});
    LocalData().SetValue(LocalSaveKey::NewYear2024CardPopup, true);
}

void ShopScene::TransitionAnim(Shop::AnimType type, DrawResult items, Callback<> finish)
{
    if (!animPlayer || !animPlayer->Disposable())
        animPlayer = Make<ShopAnimPlayer>(sceneCamera, subCamera, SceneHandler());
    Fade({this, [this, type, items = std::move(items),
                 finish = std::move(finish)]() mutable { return PlayAnim(type, std::move(items), std::move(finish)); }})
        .Forget();
}

Task<> ShopScene::PlayAnim(Shop::AnimType type, DrawResult items, Callback<> finish)
{
    const auto loading = co_await LayerHandler().HoldLoading();
    LayerHandler()
        .RemoveLayerAsync(CloseMode::Force, LayerType::Middle,
                          {SubLayerType::ShopConfirmLayer, SubLayerType::GachaAgainLayer})
        .Forget();
    ShowHeaders(false);
    if (const Ref<IShopSelector> selector = std::exchange(shopSelector, nullptr))
        selector->Clear();
    const ::gacha::LotItem* lot = model->Gacha().LotItem();
    const ::master::ClientItemMst* lotMaster = lot ? Master().Item().GetOrDefault(lot->item_id()).Get() : nullptr;
    ShopAnimPlayer::PlayParam param{.type = type,
                                    .items = std::move(items),
                                    .lotMaster = lotMaster,
                                    .lotItem = lotMaster ? lot : nullptr,
                                    .finish = std::move(finish),
                                    .playShopBgm = {this, [this] { PlayShopBgm(); }},
                                    .playGachaBgm = {this, [this] { PlayGachaBgm(); }}};
    const Ref<ShopAnimPlayer> player = animPlayer;
    if (player->Disposable())
        co_await player->RePlay(std::move(param));
    else
        co_await player->Play(std::move(param));
}

void ShopScene::CloseAnim(Callback<Task<>()> step)
{
    Fade({this, [this, step = std::move(step)]() mutable { return StopAnim(std::move(step)); }}).Forget();
}

Task<> ShopScene::StopAnim(Callback<Task<>()> step)
{
    ShowHeaders(true);
    if (const Ref<GlobalHeader> header = contentHeader.Lock())
        header->MoveFront();
    if (const Ref<GlobalTelopBar> ticker = contentTelopbar.Lock())
        ticker->MoveFront();
    if (animPlayer)
        co_await animPlayer->Stop(std::move(step));
    Service().QuestNotice().CheckProgress(false);
}

Task<> ShopScene::OnToggleItemWish(std::string itemId, bool wished)
{
    bool failed = false;
    co_await UserModel().Operator().CheckWishListAsync(itemId, wished, {this, [&failed](auto&&...) { failed = true; }});
    if (!failed)
        LayerHandler().AddExclusiveToast(ToastType::None,
                                         wished ? Localize("ウィッシュリストに追加されました")
                                                : Localize("ウィッシュリストから削除しました"),
                                         ToastTag::WishList);
    Service().QuestNotice().CheckBeginnerQuestProgress();
}

void ShopScene::OpenItemDetail(const std::string& itemId)
{
    Service().ItemDetail().Open(itemId, true, ItemLockStatus::Hide);
}

void ShopScene::OpenRecipe()
{
    SetSchemeParameter(ShopLinks::RecipeScheme(bourseId));
    SceneHandler().LoadScene(SceneType::Pot);
}

} // namespace Verant::Pomlet
