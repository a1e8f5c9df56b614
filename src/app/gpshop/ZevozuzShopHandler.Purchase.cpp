/*
 * Takes a purchase from the age question to the granted goods, and runs the members' club shop,
 * whose plans are bought the same way. A tier picked in the popup starts `Purchase`, which
 * reserves at the server, pays at the store, hands the receipt to `Redeem` and reads the balances
 * again. A bought plan then refreshes the club's screens, while other goods reopen the GP shop if
 * it is still up. Both paths lean on `productListReply` and `catalogue`, which must be loaded
 * before plans can be shown. A store transaction is finished only once the server has settled its
 * receipt, so an interrupted one can be redeemed later.
 */
#include "app/gpshop/ZevozuzShopHandler.h"

#include "app/core/ExternalUrl.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/ParkEntry.h"
#include "app/core/scene/SceneLoadParam.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/gpshop/AgeVerifyPopupLayer.h"
#include "app/gpshop/VoxShopLayer.h"
#include "app/gpshop/ZevozuzShopLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/network/CallRefusal.h"
#include "app/network/GrpcClientException.h"
#include "app/network/INetworkHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/popup/PopupLayer.h"
#include "billing/billing.pb.h"
#include "billing/store_purchase.client.h"
#include "engine/core/ScopeGuard.h"
#include "faq/faq.client.h"

namespace Verant::Pomlet {

namespace {

// Compared with the status message of a failed `Redeem` call, so it has to match the server's text
// exactly.
constexpr const char* ReceiptUsedCode = "ReceiptUsed";
constexpr const char* ClubGateId = "GATE_001";
constexpr const char* ClubAreaId = "VOX_001";

::billing::AgeTier WireTier(AgeTier tier)
{
    // Only two tiers have a case of their own. Every other value goes out as `OVER_20`, so a tier
    // added to the app needs a case here, or its purchases are reserved as those of an adult.
    switch (tier) {
    case AgeTier::Under15:
        return ::billing::UNDER_15;
    case AgeTier::From16To19:
        return ::billing::FROM_16_TO_19;
    default:
        return ::billing::OVER_20;
    }
}

} // namespace

void ZevozuzShopHandler::AskAndBuyZevozuz(const ::billing::ProductInfo& product, UserEvent event, Callback<> onComplete)
{
    // Returns before the popup is up. The coroutine takes its own copy of `product`, since the
    // caller's reference need not outlive the first suspension.
    AskAgeAndBuy(product, event, std::move(onComplete)).Forget();
}

Task<> ZevozuzShopHandler::AskAgeAndBuy(::billing::ProductInfo product, UserEvent event, Callback<> onComplete)
{
    // The club's shop always opens on the front layer, even over a GP shop on the middle one. With
    // `isFront` false and the club open, the question must still go to the front, or it would lie
    // beneath the club.
    const LayerType layer = isFront || LayerHandler().Exists(LayerType::Front, SubLayerType::VoxShopLayer)
                                ? LayerType::Front
                                : LayerType::Middle;
    const Ref<AgeVerifyPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<AgeVerifyPopupLayer>(layer, SubLayerType::AgeVerifyPopupLayer);
    // This coroutine ends as soon as the popup is set up, long before the player answers, so the
    // lambda holds copies of all that the purchase needs.
    popup->Setup({this, [this, product, event, onComplete](AgeTier tier) {
                      Purchase(product, tier, event, onComplete).Forget();
                  }});
}

Task<> ZevozuzShopHandler::Purchase(::billing::ProductInfo product, AgeTier tier, UserEvent event,
                                    Callback<> onComplete)
{
    // The flag is read and set in one step, with no suspension between. A dropped call leaves
    // before the guard below exists, so it can't clear the flag of the purchase that is running,
    // and its `onComplete` is not called.
    if (std::exchange(purchasing, true))
        co_return;
    // Clears the flag on every way out from here on, early returns included; otherwise one failed
    // purchase would block all later ones.
    const ScopeGuard done([this] { purchasing = false; });
    const LayerType noticeLayer = LayerType::Front;
    // Held over the reservation, the store's own dialogue and the redemption. Each exit that shows
    // a notice releases it first, so that the notice isn't shown under the loading screen.
    Hold loading = co_await LayerHandler().HoldLoading();

    // The server keeps the tier's monthly limit before the store takes any money.
    ::billing::ReservePurchaseRequest reserve;
    reserve.set_product_id(product.product_id());
    reserve.set_age_tier(WireTier(tier));
    // The general error handling is told to ignore failures because the two branches below report
    // them here.
    const auto reserved = co_await Network().AsyncUnaryCallTask(
        [reserve](CallInvoker& invoker) { return ::billing::StorePurchaseClient(invoker).Reserve(reserve); },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    if (reserved.Error) {
        loading.Release();
        co_await ShowNotice(Localize("サーバーとの通信に失敗しました"), noticeLayer);
        co_return;
    }
    // The call went through but the server declined the reservation, for instance over the limit;
    // its own words are shown.
    if (reserved.Result->has_error_info()) {
        loading.Release();
        co_await ShowNotice(reserved.Result->error_info().error_msg(), noticeLayer);
        co_return;
    }

    // The order number ties the payment to the reservation made above. The account code is the
    // same one by which `RedeemUnfinished` later asks for what was left over.
    const Engine::StorePurchaseResult bought = co_await Engine::AppStore::Get().Purchase(
        product.product_id(), UserModel().Account().Mycode(), reserved.Result->order_no());
    // Nothing was bought, so there is no receipt to redeem. An outcome other than the two named
    // below ends without a notice.
    if (bought.outcome != Engine::StoreOutcome::Purchased) {
        loading.Release();
        if (bought.outcome == Engine::StoreOutcome::Failed)
            co_await ShowNotice(Localize("購入できませんでした"), noticeLayer);
        else if (bought.outcome == Engine::StoreOutcome::Unavailable)
            co_await ShowNotice(Localize("この端末ではストアを利用できません"), noticeLayer);
        co_return;
    }
    const bool granted = co_await Redeem(bought.transaction);
    // The balances come from the server, also when the grant was refused or cut short, so that the shop counts from
    // them.
    co_await UserModel().Operator().LoadBalanceTask();
    loading.Release();
    if (!granted)
        co_return;
    // Reached only after a grant, so refused or abandoned purchases are not tracked.
    if (event != UserEvent::Unknown)
        UserEventTracker::TrackEvent(event);

    // A plan is known by its product id being among the subscriptions of the last list. Without a
    // list the product counts as ordinary goods.
    const bool plan =
        productListReply && std::ranges::any_of(productListReply->subscription_product_list(),
                                                [&](const ::billing::SubscriptionProductInfo& each) {
                                                    return each.product_info().product_id() == product.product_id();
                                                });
    if (plan) {
        co_await OnCompleteSubscription(false);
    } else if (const Ref<ZevozuzShopLayer> shop = zevozuzShopLayer.Lock(); shop && !shop->HasBegunClosing()) {
        // Reopens on the layer where the shop was, which also refreshes its cards and balances. A
        // shop that the player has closed meanwhile is not brought back.
        if (isFront)
            OpenShopForFrontAfterThanks();
        else
            OpenShopAfterThanks();
    }
    // Runs only for a granted purchase. The reopening above is merely started, so the shop may
    // still be loading at this point.
    if (onComplete)
        onComplete();
}

Task<bool> ZevozuzShopHandler::Redeem(Engine::StoreTransaction transaction)
{
    ::billing::RedeemReceiptRequest request;
    // Receipt and signature go to the server as the store gave them; the app itself doesn't judge
    // them.
    request.set_receipt(transaction.receipt);
    request.set_signature(transaction.signature);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::billing::StorePurchaseClient(invoker).Redeem(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    // Tested ahead of the refusal, so that a used receipt counts as granted whatever `IsRefusal`
    // would say of the same error.
    if (result.Error && result.Error->StatusMessage() == ReceiptUsedCode) {
        // Granted before, by an answer that was lost: the store may let it go.
        co_await Engine::AppStore::Get().Finish(transaction.id);
        co_return true;
    }
    if (result.Error && IsRefusal(*result.Error)) {
        // The server refused the receipt itself; handing it again would change nothing. A server that failed for its
        // own fault, or a session that lapsed, has refused nothing: those end on the title, and the store keeps the
        // purchase for the next opening.
        co_await ShowNotice(result.Error->Message(), LayerType::Front);
        // Finished although nothing was granted: otherwise the store would offer the same receipt
        // again at each opening, and the player would get the same notice each time.
        co_await Engine::AppStore::Get().Finish(transaction.id);
        co_return false;
    }
    // A call cut short by the game itself tells the player nothing; the store keeps the purchase for the next opening.
    if (result.Error)
        co_return false;
    // A reply without member info passes null rather than an empty message.
    UserModel().Operator().UpdateVoxMemberInfo(result.Result->has_vox_member_info() ? &result.Result->vox_member_info()
                                                                                    : nullptr);
    // Comes last on purpose. If the game ends before this line, the transaction stays unfinished
    // and is handed to the server again, where the used-receipt branch above settles it.
    co_await Engine::AppStore::Get().Finish(transaction.id);
    co_return true;
}

Task<> ZevozuzShopHandler::RedeemUnfinished()
{
    const auto unfinished = co_await Engine::AppStore::Get().Unfinished(UserModel().Account().Mycode());
    // A store that gave no answer and one with nothing left over are treated alike, without a
    // notice.
    if (!unfinished || unfinished->empty())
        co_return;
    bool granted = false;
    // `Redeem` stands left of the `||` so that it runs for every transaction. With results true
    // then false, `granted` becomes true and stays true; the other way round, the second receipt
    // would be skipped after the first success.
    for (const Engine::StoreTransaction& transaction : *unfinished)
        granted = co_await Redeem(transaction) || granted;
    // One read of the balances serves the whole batch.
    if (granted)
        co_await UserModel().Operator().LoadBalanceTask();
}

// The members' club.

void ZevozuzShopHandler::OpenVoxShopConfirmPopup()
{
    OpenVoxShopConfirmPopupAsync().Forget();
}

Task<> ZevozuzShopHandler::OpenVoxShopConfirmPopupAsync()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotify(
        Localize("確認"),
        Localize("V.O.X.クラブ会員様限定で<br>ご利用が可能な施設です<br>下記のボタンからお申し込みいただけます"),
        Localize("会員申し込み"), {this, [this](bool apply) {
                                       // Declining just closes the matter; only the apply button
                                       // leads on to the club's shop.
                                       if (apply)
                                           OpenVoxShop();
                                   }});
}

void ZevozuzShopHandler::OpenVoxShop()
{
    OpenVoxShopAsync().Forget();
}

Task<> ZevozuzShopHandler::OpenVoxShopAsync()
{
    Hold loading = co_await LayerHandler().HoldLoading();
    // The shared list is replaced even by a failed load, which leaves it null. `LoadCatalogue`
    // dereferences it, so the check below has to come first.
    productListReply = co_await LoadProductsForAp();
    if (!productListReply)
        co_return;
    if (!catalogue.PlansLoaded())
        co_await LoadCatalogue();
    // Asks the catalogue again instead of using the result of `LoadCatalogue`, so plans missing
    // for whatever reason end here.
    if (!catalogue.PlansLoaded()) {
        loading.Release();
        co_await ShowNotice(Localize("ストアに接続できませんでした"), LayerType::Front);
        co_return;
    }
    // The layout data is built only now because prices and subscription state come from the filled
    // catalogue.
    co_await OpenVoxLayerAsync(CreateSubscriptionShopLayoutDataList());
}

void ZevozuzShopHandler::OpenVoxLayer(std::vector<SubscriptionLayoutData> plans)
{
    OpenVoxLayerAsync(std::move(plans)).Forget();
}

std::string ZevozuzShopHandler::IslandPomletImageUrl() const
{
    const PomletProperties island = UserModel().Account().IslandPomletPropertyList();
    // Only the first island pomlet is pictured; without one the URL is empty.
    return island.empty() ? std::string() : island.front()->ImageUrl();
}

Task<> ZevozuzShopHandler::OpenVoxLayerAsync(std::vector<SubscriptionLayoutData> plans)
{
    ::faq::FaqListRequest request;
    request.set_type(::faq_enum::VOX);
    // The questions and answers are optional: if this call fails, the shop still opens and gets
    // null in their place.
    const auto faq = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::faq::FAQClient(invoker).GetFaqList(request); }, UseConnecting::Yes,
        NetworkErrorNotifyRule::OpenTiming);
    const Ref<VoxShopLayer> shop =
        co_await LayerHandler().AddLayerAsync<VoxShopLayer>(LayerType::Front, SubLayerType::VoxShopLayer);
    // Kept weakly so that `OnCompleteSubscription` can refresh the open shop without keeping it
    // alive.
    voxShopLayer = shop;
    const IUserAccountModel& account = UserModel().Account();
    const Callback<void(const SubscriptionLayoutData*)> buy{
        this, [this](const SubscriptionLayoutData* plan) { BuyPlan(plan, false); }};
    shop->Setup(
        plans, faq.Error ? nullptr : faq.Result,
        {account.HomName().Value(), account.VoxMemberId(), account.VoxExpireTime(), account.HomThumbUrl(),
         IslandPomletImageUrl()},
        {.onBuy = buy,
         .onRestore = {this, [this](const SubscriptionLayoutData* plan) { BuyPlan(plan, true); }},
         .openWebPage = {this, [this](ExternalUrlPage page, const std::string& url) { OpenWebViewPopup(page, url); }},
         .onClose = {this, [this] { CloseVoxLayer(); }}});
    // Paired with the `UndoBgm` in `CloseVoxLayer`, which the shop's close callback reaches.
    soundHandler.PlayBgm(SoundTypeExtention::ToName(BgmType::Vox));
}

void ZevozuzShopHandler::BuyPlan(const SubscriptionLayoutData* plan, bool restore)
{
    // Comes before the null check because restoring concerns no particular plan and ignores
    // `plan`.
    if (restore) {
        RestorePlans().Forget();
        return;
    }
    // The active plan's button, or a plan of no product, buys nothing.
    if (!plan || !plan->ProductInfo)
        return;
    // No event is tracked and no callback is needed: `Purchase` recognises the plan by its id and
    // refreshes the club itself.
    AskAndBuyZevozuz(*plan->ProductInfo, UserEvent::Unknown, {});
}

Task<> ZevozuzShopHandler::RestorePlans()
{
    // What the store paid for and the server has not granted is granted now, as after a lost answer; the server
    // then tells the membership.
    Hold loading = co_await LayerHandler().HoldLoading();
    co_await RedeemUnfinished();
    // Runs even when there was nothing to redeem, so the cells show the server's current state.
    // Passing true leaves out the welcome screen.
    co_await OnCompleteSubscription(true);
}

void ZevozuzShopHandler::CloseVoxLayer()
{
    soundHandler.UndoBgm();
}

Task<> ZevozuzShopHandler::OnCompleteSubscription(bool isRestore)
{
    // Loaded anew because each plan's active flag and expiry time come from the list, and the old
    // one dates from before the change.
    productListReply = co_await LoadProductsForAp();
    if (!productListReply)
        co_return;
    const std::vector<SubscriptionLayoutData> plans = CreateSubscriptionShopLayoutDataList();
    const IUserAccountModel& account = UserModel().Account();
    const VoxShopLayer::Member member{account.HomName().Value(), account.VoxMemberId(), account.VoxExpireTime(),
                                      account.HomThumbUrl(), IslandPomletImageUrl()};
    // The shop may have been closed during the purchase. That skips only the refresh; a new member
    // still gets the welcome screen below.
    if (const Ref<VoxShopLayer> shop = voxShopLayer.Lock(); shop && !shop->HasBegunClosing())
        shop->UpdateVoxCells(plans, member);
    if (isRestore)
        co_return;
    const Ref<VoxJoinedLayer> joined =
        co_await LayerHandler().AddLayerAsync<VoxJoinedLayer>(LayerType::Front, SubLayerType::VoxJoinedLayer);
    joined->Setup(member.homName, member.voxMemberId, member.voxContractRenewalTime, member.homImageUrl,
                  member.pomletUrl, {this, [this] { GotoVox(); }});
}

void ZevozuzShopHandler::GotoVox()
{
    // Goes straight to the club's gate and area in the park, given as strings in the scene's
    // parameters.
    SceneHandler().LoadScene(SceneType::Park, SceneLoadParam::DefaultVoxLoadParam,
                             {{"ChangeChatRoomType", ParkDefines::ChangeChatRoomType::Direct},
                              {"NextGateId", std::string(ClubGateId)},
                              {"NextAreaId", std::string(ClubAreaId)}});
}

} // namespace Verant::Pomlet
