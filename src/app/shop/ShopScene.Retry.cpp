/*
 * Carries a finished draw through what may follow it: a retry on a ticket, a guaranteed pick,
 * another draw, or the replay of a result that was cut off. A pooled result is still held, and
 * TurnDefinitionAsync settles it for the player, so paths that end a draw await that call before
 * moving on. Popups report back through callbacks bound to the scene, which start the next
 * coroutine with Forget. The gacha model holds the draw and the theme detail, while returnType
 * remembers whether coins or a ticket paid, since a retry must go the same way.
 */
#include "app/shop/ShopScene.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/gacha/GachaAgainLayer.h"
#include "app/gacha/guarantee/GuaranteeHandler.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/shop/ShopSceneRules.h"
#include "app/shopmodel/ShopModel.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/popup/IgnoreBackPopupLayer.h"
#include "engine/core/Shared.h"

#include "gacha/gacha.pb.h"
#include "master/item_master.pb.h"
#include "sale/shop/shop.pb.h"

namespace Verant::Pomlet {

// Read from the wallet on each call, so the count taken when a layer opens may differ from the one
// taken when its button is pressed.
int ShopScene::RetryTicketCount() const
{
    return ShopSceneRules::RetryTicketCount(UserModel().Wallet().LootboxTicketList());
}

Task<> ShopScene::OpenRetryOrGuaranteeGuide()
{
    const auto popup =
        co_await LayerHandler().AddLayerAsync<IgnoreBackPopupLayer>(LayerType::Front, SubLayerType::IgnoreBackPopup);
    popup->Setup(Localize("zezジャが通心チャットの準備中です。\nこのまま通心チャットに進むか\n"
                          "このガチャ結果を引き直しするか\nお選びいただけます。"),
                 Localize("O K"), {});
}

// The guide is started without being awaited, so it and the choice load side by side: the guide on
// the Front layer, the choice on Middle. The choice's third callback opens the same guide again on
// request.
Task<> ShopScene::OpenRetryOrGuaranteeLayer(int gachaId)
{
    OpenRetryOrGuaranteeGuide().Forget();
    const auto choice = co_await LayerHandler().AddLayerAsync<GachaRetryOrGuaranteeLayer>(
        LayerType::Middle, SubLayerType::GachaRetryOrGuaranteeLayer);
    gachaRetryOrGuaranteeLayer = choice;
    choice->Setup({this,
                   [this, gachaId] {
                       // Tickets are counted at the press and not when the layer opens, because
                       // they can run out while the player is deciding.
                       if (RetryTicketCount() < 1)
                           ExpiredRetryTicket().Forget();
                       else
                           OpenRetryConfirmLayer(gachaId).Forget();
                   }},
                  {this, [this, gachaId] { TakeGuaranteeAfterDraw(gachaId).Forget(); }},
                  {this, [this] { OpenRetryOrGuaranteeGuide().Forget(); }});
}

// Closes the choice before the wait, so a retry is no longer on offer while the draw is being
// settled. The guarantee layer opened at the end leads on to the footer of OpenGachaAgainLayer
// when it closes.
Task<> ShopScene::TakeGuaranteeAfterDraw(int gachaId)
{
    if (const Ref<GachaRetryOrGuaranteeLayer> choice = gachaRetryOrGuaranteeLayer.Lock())
        choice->Close();
    // The pick comes after the draw is the player's for good.
    co_await model->Gacha().TurnDefinitionAsync();
    OpenGuaranteeGachaLayerFromAfter(gachaId);
}

Task<> ShopScene::OpenGachaAgainLayer(int gachaId)
{
    const bool pooled = model->Gacha().IsPooled();
    // A held result without a ticket gets the expiry notice in place of the footer. A draw that is
    // not pooled skips this check and needs no ticket.
    if (pooled && RetryTicketCount() < 1) {
        co_await ExpiredRetryTicket();
        co_return;
    }
    // The balloon is worked out before the flag is written. On the first pooled draw the flag
    // reads false, so the balloon shows and the flag is saved; the next one reads true and shows
    // none. A draw that is not pooled leaves the flag alone, keeping the guide for the first that
    // is.
    const bool balloon = !LocalData().GetValue<bool>(LocalSaveKey::RetryGachaGuide, false);
    if (pooled && balloon)
        LocalData().SetValue(LocalSaveKey::RetryGachaGuide, true);
    const auto footer =
        co_await LayerHandler().AddLayerAsync<GachaAgainLayer>(LayerType::Middle, SubLayerType::GachaAgainLayer);
    gachaAgainLayer = footer;
    const bool tutorial = model->IsTutorial();
    co_await footer->Setup(
        !tutorial, {this, [this, gachaId, pooled](bool again) { OnGachaAgainAnswer(gachaId, again, pooled).Forget(); }},
        pooled, {this, [this, gachaId] { OpenRetryConfirmLayer(gachaId).Forget(); }}, balloon, {},
        tutorial ? nullptr : skin);
}

// The pooled value is the one captured when the footer opened. Declining settles a held result
// first, then closes the animation and reopens the theme with reload set.
Task<> ShopScene::OnGachaAgainAnswer(int gachaId, bool again, bool pooled)
{
    if (again) {
        // A held result is confirmed by the gacha model before its next draw.
        co_await OnReLotteryGacha(gachaId);
        co_return;
    }
    if (pooled)
        co_await model->Gacha().TurnDefinitionAsync();
    CloseAnim(
        {this, [this, gachaId] { return OpenGachaDetail(model->Gacha().CurrentThemeId(), gachaId, true, false); }});
    PlayShopBgm();
}

// Counts again although callers may have checked, since this is also reached straight from the
// footer. Declining in the popup does nothing here, so the result stays as it was.
Task<> ShopScene::OpenRetryConfirmLayer(int gachaId)
{
    const int count = RetryTicketCount();
    if (count < 1) {
        co_await ExpiredRetryTicket();
        co_return;
    }
    const auto confirm = co_await LayerHandler().AddLayerAsync<GachaRetryPopupLayer>(
        LayerType::Middle, SubLayerType::GachaRetryPopupLayer);
    confirm->Setup(count, {this, [this, gachaId](bool retry) {
                               if (retry)
                                   RetryGacha(gachaId).Forget();
                           }});
}

Task<> ShopScene::RetryGacha(int gachaId)
{
    // Must be read before the choice is closed: afterwards the weak handle may no longer lock, and
    // a failed retry would not know to bring the choice back.
    const bool fromChoice = static_cast<bool>(gachaRetryOrGuaranteeLayer.Lock());
    if (const Ref<GachaRetryOrGuaranteeLayer> choice = gachaRetryOrGuaranteeLayer.Lock())
        choice->Close();
    GachaModel& gacha = model->Gacha();
    // A theme that ended while the player was deciding cannot be drawn from again, so the held
    // result is settled and the notice follows.
    if (IsFinished(gacha.CurrentThemeId())) {
        co_await gacha.TurnDefinitionAsync();
        co_await ExpiredTheme();
        co_return;
    }
    SoundHandler().PlaySystemSe(SeType::Decision);
    std::optional<DrawResult> items;
    {
        // The loading curtain lasts for this block alone, so it is gone before the animation
        // starts or the choice returns.
        const auto loading = co_await LayerHandler().HoldLoading();
        if (returnType == ReturnType::TurnCoin)
            items = co_await gacha.RetryCoinAsync();
        else if (returnType == ReturnType::TurnTicket)
            items = co_await gacha.RetryTicketAsync();
        else
            co_return;
    }
    if (items) {
        TransitionAnim(Shop::AnimType::Duro, std::move(*items), gachaId);
        co_return;
    }
    // The choice closed as the retry began, and the failed call changed nothing on the server: the pick is still
    // due and the result still held, so the choice comes back rather than a receipt with no control left.
    if (fromChoice)
        co_await OpenRetryOrGuaranteeLayer(gachaId);
}

// Offers the result of an interrupted draw, if the shop list came with one. Setting returnType
// here lets a later retry of the replayed result go through RetryGacha by the same payment.
Task<> ShopScene::OpenRePlayConfirm()
{
    const ::shop::ReturnAction* action = model->PomletShop().ReturnAction();
    if (!action)
        co_return;
    returnType = static_cast<ReturnType>(action->return_type());
    Callback<> replay;
    if (returnType == ReturnType::TurnCoin) {
        const auto& param = action->turn_coin_param();
        defaultGachaThemeId = param.turn_coin_request().theme_id();
        defaultGachaDetailId = param.turn_coin_request().gacha_id();
        // The ids are captured by value and the reply is shared into the callback, as it runs when
        // the popup is answered, after this coroutine may have ended.
        replay = {this, [this, reply = Share(param.turn_coin_reply()), themeId = defaultGachaThemeId,
                         gachaId = defaultGachaDetailId] { RePlayGacha(themeId, gachaId, reply).Forget(); }};
    } else if (returnType == ReturnType::TurnTicket) {
        const auto& param = action->turn_ticket_param();
        defaultGachaThemeId = param.turn_ticket_request().theme_id();
        defaultGachaDetailId = param.turn_ticket_request().gacha_id();
        replay = {this, [this, reply = Share(param.turn_ticket_reply()), themeId = defaultGachaThemeId,
                         gachaId = defaultGachaDetailId] { RePlayGachaTicket(themeId, gachaId, reply).Forget(); }};
    } else {
        co_return;
    }
    const auto popup =
        co_await LayerHandler().AddLayerAsync<IgnoreBackPopupLayer>(LayerType::Front, SubLayerType::IgnoreBackPopup);
    popup->Setup(Localize("前回中断されたガチャの結果を確認します"), Localize("はい"), std::move(replay));
}

Task<> ShopScene::RePlayGacha(int themeId, int gachaId, Ref<const ::gacha::TurnCoinReply> reply)
{
    co_await ShowReplay(themeId, gachaId, {this, [this, reply] { return model->Gacha().ReplayGacha(reply); }});
}

Task<> ShopScene::RePlayGachaTicket(int themeId, int gachaId, Ref<const ::gacha::TurnTicketReply> reply)
{
    co_await ShowReplay(themeId, gachaId, {this, [this, reply] { return model->Gacha().ReplayGachaTicket(reply); }});
}

// Both kinds of replay meet here. The replay comes as a callback so that this method decides when
// it runs: after the theme's detail is loaded, or at once if the theme has ended.
Task<> ShopScene::ShowReplay(int themeId, int gachaId, Callback<Task<std::optional<DrawResult>>()> replay)
{
    GachaModel& gacha = model->Gacha();
    if (IsFinished(themeId)) {
        // The items are dropped, but the replay still has to run before the settling call that
        // follows it.
        co_await replay();
        co_await gacha.TurnDefinitionAsync();
        co_await ExpiredTheme();
        co_return;
    }
    co_await gacha.LoadDetailAsync(themeId, false);
    std::optional<DrawResult> items = co_await replay();
    // Nothing to show: the result is settled and the player stays on the news.
    if (!items || items->empty()) {
        co_await gacha.TurnDefinitionAsync();
        co_return;
    }
    TransitionAnim(Shop::AnimType::Duro, std::move(*items), gachaId);
}

// Gathers the names the layer shows from the loaded detail, the item master and the account. A
// missing detail, gacha or item row falls back to a default value and does not stop the layer from
// opening.
void ShopScene::OpenGuaranteeGachaLayer(int gachaId, int usedCount, const std::string& lastPickItemId,
                                        Callback<void(int)> onClose)
{
    const Ref<const ::gacha::ThemeDetailReply>& theme = model->Gacha().CurrentDetail();
    const Ref<const ::gacha::DetailInfo> info = FindDetailInfo(gachaId);
    std::string lastItemName;
    if (!lastPickItemId.empty())
        if (const auto row = Master().Item().GetOrDefault(lastPickItemId))
            lastItemName = row->name();
    guaranteeHandler->OpenGuaranteeGachaLayer(
        gachaId, theme ? theme->name() : "", info ? info->type() : ::gacha_enum::GachaType{},
        UserModel().Account().HomName().Value(), usedCount, lastItemName, std::move(onClose));
}

// The entry after a draw: count and last pick come from the gacha model, and closing the layer
// continues to the footer.
void ShopScene::OpenGuaranteeGachaLayerFromAfter(int gachaId)
{
    const GachaModel& gacha = model->Gacha();
    OpenGuaranteeGachaLayer(gachaId, gacha.StampGachaUsedTotalCount(), gacha.LastPickItemId(),
                            {this, [this](int id) { OnGuaranteedGachaLayerClose(id); }});
}

// The entry from a theme's screen: the figures come from the loaded detail, and the empty callback
// means closing leads nowhere further.
void ShopScene::OpenGuaranteeGachaLayerForGacha(int gachaId)
{
    const Ref<const ::gacha::ThemeDetailReply>& theme = model->Gacha().CurrentDetail();
    const Ref<const ::gacha::DetailInfo> info = FindDetailInfo(gachaId);
    OpenGuaranteeGachaLayer(gachaId, theme ? theme->stamp_gacha_used_total_count() : 0,
                            info ? info->last_pick_item_id() : "", {});
}

Task<> ShopScene::OpenGuaranteeGachaLayerFromShop()
{
    if (!shopNewsStampGachaData)
        co_return;
    // Copied before the first wait, because the member may be replaced while the detail loads.
    const StampGachaData stamp = *shopNewsStampGachaData;
    // The detail has to be loaded first, since OpenGuaranteeGachaLayer reads the theme's name and
    // gacha type from it.
    co_await model->Gacha().LoadDetailAsync(stamp.ThemeId, IsRevivalGacha(stamp.ThemeId));
    if (!model->Gacha().CurrentDetail())
        co_return;
    if (IsFinished(stamp.ThemeId)) {
        co_await ExpiredTheme();
        co_return;
    }
    OpenGuaranteeGachaLayer(stamp.GachaId, model->PomletShop().StampGachaUsedTotalCount(), stamp.LastPickItemId, {});
}

void ShopScene::OnGuaranteedGachaLayerClose(int gachaId)
{
    OpenGachaAgainLayer(gachaId).Forget();
}

void ShopScene::OpenPackList()
{
    zevozuzShopHandler->OpenPackageShop({});
}

} // namespace Verant::Pomlet
