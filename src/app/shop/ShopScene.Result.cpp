/*
 * Carries a draw from its animation to what follows. TransitionAnim fades into PlayAnim, whose
 * finish callback leads to GachaAnimFinish, and that picks the tutorial's end, the guarantee or
 * retry layers, or the usual footer. CloseAnim fades back out through StopAnim. The animation
 * player is shared between draws in a member, and a failed load goes straight back to the theme.
 */
#include "app/shop/ShopScene.h"
#include "app/giftcatalog/GiftCatalogHandler.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/TutorialStep.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/gacha/GachaAgainLayer.h"
#include "app/gacha/ticket/LootboxTicketHeaderLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/shop/IShopSelector.h"
#include "app/shop/ShopSceneRules.h"
#include "app/shopmodel/ShopModel.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"

#include "gacha/gacha.pb.h"
#include "master/item_master.pb.h"

#include <exception>

namespace Verant::Pomlet {

void ShopScene::TransitionAnim(Shop::AnimType type, DrawResult items, int gachaId)
{
    // A player that reports Disposable is kept for the next draw; otherwise a new one is made.
    // PlayAnim asks the same question to choose between RePlay and Play.
    if (!animPlayer || !animPlayer->Disposable())
        animPlayer = Make<ShopAnimPlayer>(sceneCamera, subCamera, SceneHandler());
    // The lambda is mutable so that the items can be moved on instead of copied. They are gone
    // after its first run, so it must run once.
    Fade({this, [this, type, items = std::move(items),
                 gachaId]() mutable { return PlayAnim(type, std::move(items), gachaId); }})
        .Forget();
}

Task<> ShopScene::PlayAnim(Shop::AnimType type, DrawResult items, int gachaId)
{
    // C++ does not allow co_await inside a catch block, so the failure is noted here and handled
    // after it. The inner scope also ends the hold on the loading display before the theme is
    // reopened.
    bool failed = false;
    {
        const auto loading = co_await LayerHandler().HoldLoading();
        // The removal is not awaited, so the animation's start does not wait for these layers to
        // go.
        LayerHandler()
            .RemoveLayerAsync(CloseMode::Force, LayerType::Middle,
                              {SubLayerType::ShopConfirmLayer, SubLayerType::GachaAgainLayer})
            .Forget();
        ShowHeaders(false, false);
        if (const Ref<IShopSelector> selector = std::exchange(shopSelector, nullptr))
            selector->Clear();
        // The lot may be null, and its item may have no master. Either way the player gets null
        // for both, so it never sees a lot without its master.
        const ::gacha::LotItem* lot = model->Gacha().LotItem();
        const Ref<const ::master::ClientItemMst> lotMaster =
            lot ? Master().Item().GetOrDefault(lot->item_id()) : Ref<const ::master::ClientItemMst>();
        ShopAnimPlayer::PlayParam param{.type = type,
                                        .items = std::move(items),
                                        .lotMaster = lotMaster.Get(),
                                        .lotItem = lotMaster ? lot : nullptr,
                                        .finish = {this, [this, gachaId] { GachaAnimFinish(gachaId).Forget(); }},
                                        .playShopBgm = {this, [this] { PlayShopBgm(); }},
                                        .playGachaBgm = {this, [this] { PlayGachaBgm(); }}};
        // A reference of its own keeps the player alive through the awaits, even if the member is
        // replaced meanwhile.
        const Ref<ShopAnimPlayer> player = animPlayer;
        try {
            if (player->Disposable())
                co_await player->RePlay(std::move(param));
            else
                co_await player->Play(std::move(param));
        } catch (const std::exception& error) {
            Logger().Log(std::string("the draw's animation did not load: ") + error.what());
            failed = true;
        }
    }
    // The draw is the player's all the same: the theme comes back as after the footer.
    if (failed)
        co_await ReopenTheme(gachaId);
}

// The headers were hidden without animation when the draw began, so they are brought back the same
// way before the detail opens.
Task<> ShopScene::ReopenTheme(int gachaId)
{
    ShowHeaders(true, false);
    co_await OpenGachaDetail(model->Gacha().CurrentThemeId(), gachaId, true, false);
}

// The step is moved through the fade into StopAnim, so here too the callback is good for a single
// run.
void ShopScene::CloseAnim(Callback<Task<>()> step)
{
    Fade({this, [this, step = std::move(step)]() mutable { return StopAnim(std::move(step)); }}).Forget();
}

// Headers are shown and raised before the player stops. The step is handed to the player's Stop,
// so it depends on a player made by TransitionAnim.
Task<> ShopScene::StopAnim(Callback<Task<>()> step)
{
    ShowHeaders(true, false);
    BringHeadersToFront();
    if (animPlayer)
        co_await animPlayer->Stop(std::move(step));
}

// The order of the checks sets the priority: the tutorial first, then the chat event, then the
// usual ending. The first two return early, so neither the catalog hint nor the footer opens after
// them.
Task<> ShopScene::GachaAnimFinish(int gachaId)
{
    if (model->IsTutorial()) {
        co_await FinishTutorialDraw();
        co_return;
    }
    GachaModel& gacha = model->Gacha();
    if (gacha.ChatEventFlag()) {
        if (gacha.IsPooled())
            co_await OpenRetryOrGuaranteeLayer(gachaId);
        else
            OpenGuaranteeGachaLayerFromAfter(gachaId);
        co_return;
    }
    const bool hintShown = LocalData().GetValue<bool>(LocalSaveKey::SelectRotPopupShown, false);
    const bool catalogVisited = LocalData().GetValue<bool>(LocalSaveKey::CatalogGiftVisited, false);
    // The hint needs a lot item and neither saved flag. With both flags false and a lot present it
    // opens, and the flag saved below keeps it from opening after the next draw.
    if (!hintShown && !catalogVisited && gacha.LotItem()) {
        const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
        popup->SetupNotify({},
                           Localize("レシートに賞品と交換できる\nくじチケットがついています。\n"
                                    "ギフトカタログの賞品を\n見に行きますか？"),
                           Localize("ギフトカタログへ"),
                           {this, [this](bool yes) {
                                if (yes && giftCatalogHandler)
                                    giftCatalogHandler->OpenGiftCatalog({}, {this, [this] { BringHeadersToFront(); }},
                                                                        false);
                            }});
        LocalData().SetValue(LocalSaveKey::SelectRotPopupShown, true);
    }
    // The popup's answer is not awaited, so the footer opens on the middle layer while the
    // question still stands in front.
    co_await OpenGachaAgainLayer(gachaId);
}

Task<> ShopScene::FinishTutorialDraw()
{
    LocalData().SetValue(LocalSaveKey::TutorialStep, std::string("Gacha"));
    UserEventTracker::TutorialEvent(TutorialStep::Gacha);
    // The tutorial info is reloaded and its first result awaited before the footer appears, after
    // the step has been saved and tracked.
    co_await UserModel().Operator().LoadTutorialInfoAsync().FirstAsync();
    const auto footer =
        co_await LayerHandler().AddLayerAsync<GachaAgainLayer>(LayerType::Middle, SubLayerType::GachaAgainLayer);
    // Kept in the member because EndGachaTutorial's callback finds the close button through it.
    gachaAgainLayer = footer;
    // Whatever the footer's callback reports, the tutorial leads out of the shop; the bool is
    // ignored.
    co_await footer->Setup(false, {this, [this](bool) { LeaveTutorialShop().Forget(); }}, false, {}, false, {},
                           nullptr);
    EndGachaTutorial().Forget();
}

// The arrow's removal is awaited first, so the scene load is requested only after it is gone.
Task<> ShopScene::LeaveTutorialShop()
{
    co_await LayerHandler().RemoveLayerAsync(CloseMode::Normal, LayerType::Middle, {SubLayerType::TutorialArrow});
    SceneHandler().LoadScene(TutorialIsland());
}

} // namespace Verant::Pomlet
