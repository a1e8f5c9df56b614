/*
 * Takes the shop scene's draws from the confirmation to the start of the animation.
 * `OnLotteryGacha` opens the confirmation, whose choices lead to a coin draw in
 * `ExecuteGachaLottery` or, by way of the choice of a rarity, to a ticket draw in
 * `ExecuteGachaTicketLottery`. Both note the kind of draw in `returnType`, ask the model for the
 * result and hand it to `TransitionAnim`. The steps started from callbacks are not awaited, so
 * they carry their currency and gacha with them and check balance or tickets again when they run.
 * Shortages, store purchases and expired themes or tickets are answered here too.
 */
#include "app/shop/ShopScene.h"
#include "app/tutorial/TutorialDefine.h"
#include "app/tutorial/overlays/TutorialBlocker.h"
#include "app/tutorial/overlays/TutorialToast.h"

#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/gacha/ShopConfirmLayer.h"
#include "app/gacha/ticket/LootboxTicketChoicePopupLayer.h"
#include "app/gacha/ticket/LootboxTicketDefine.h"
#include "app/gacha/ticket/LootboxTicketHeaderLayer.h"
#include "app/gacha/ticket/LootboxTicketListPopupLayer.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/notices/NoticeType.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/shop/ShopSceneRules.h"
#include "app/shopmodel/ShopModel.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/popup/IgnoreBackPopupLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/async/Wait.h"
#include "engine/core/Shared.h"

#include "enum/billing_enum.pb.h"
#include "enum/gacha_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "gacha/gacha.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr std::int64_t TutorialToastDelayMilliseconds = 500;
/// The tutorial's arrow stands this far above the draw it points at.
constexpr Vec2 TutorialDrawArrowOffset{0, 48};

// Two balances cover every currency: anything but the primary coin is measured against
// `TotalVerera`.
std::int64_t BalanceOf(const IUserWalletModel& wallet, ::billing_enum::CurrencyType currency)
{
    return currency == ::billing_enum::primary_coin ? wallet.TotalZevozuz().Value() : wallet.TotalVerera().Value();
}

int PriceOf(const ::gacha::DetailInfo& info, ::gacha_enum::TurnType turn)
{
    // Only `MULTI` costs the multi price; any other turn type gets the single price, so an unknown
    // one has to be refused before this is asked.
    return turn == ::gacha_enum::MULTI ? info.price_multi() : info.price();
}

} // namespace

Shop::AnimType ShopScene::AnimTypeOf(::billing_enum::CurrencyType currency)
{
    // Chooses between two animations only; the lucky bags' one is never the answer here.
    return currency == ::billing_enum::primary_coin ? Shop::AnimType::Duro : Shop::AnimType::Vozovo;
}

Ref<const ::gacha::DetailInfo> ShopScene::FindDetailInfo(int gachaId) const
{
    // Null means either that no theme detail is loaded or that the loaded theme has no such gacha.
    // Callers need not tell the two apart.
    const Ref<const ::gacha::ThemeDetailReply>& detail = model->Gacha().CurrentDetail();
    if (!detail)
        return nullptr;
    for (const ::gacha::DetailInfo& info : detail->detail_info_list()) {
        if (info.gacha_id() == gachaId)
            return Share(info);
    }
    return nullptr;
}

Task<> ShopScene::OnLotteryGacha(int gachaId, bool isAgain)
{
    const Ref<const ::gacha::ThemeDetailReply> detail = model->Gacha().CurrentDetail();
    const Ref<const ::gacha::DetailInfo> info = FindDetailInfo(gachaId);
    if (!detail || !info || detail->currency_type() == ::billing_enum::currency_type_none)
        co_return;
    // Name, currency and ticket count are taken before the first wait, so the confirmation shows
    // one consistent state even if the model moves to another theme while the layer loads.
    const std::string themeName = detail->name();
    const ::billing_enum::CurrencyType currency = detail->currency_type();
    const int tickets = UserModel().Wallet().TotalLootboxTicket().Value();
    // Captures by value: the player chooses long after this coroutine's locals are gone. `info`
    // keeps the gacha's details held until then.
    const TurnTypeSelect onTurn{this, [this, currency, info](::gacha_enum::TurnType turn) {
                                    ExecuteGachaLottery(currency, turn, info).Forget();
                                }};
    const Callback<> onTicket{this, [this, currency, info] { OpenLootboxTicketChoicePopup(currency, info).Forget(); }};
    if (!model->IsTutorial()) {
        const auto confirm =
            co_await LayerHandler().AddLayerAsync<ShopConfirmLayer>(LayerType::Middle, SubLayerType::ShopConfirmLayer);
        confirm->Setup(currency, themeName, *info, tickets, onTurn, onTicket,
                       {this, [this, isAgain] {
                            // A confirmation over the receipt leaves it as it was: without the headers.
                            if (!isAgain)
                                return;
                            if (const Ref<GlobalHeader> header = contentHeader.Lock())
                                header->ShowHeader(false, false);
                            if (const Ref<LootboxTicketHeaderLayer> header = ticketHeader.Lock())
                                header->Show(false);
                        }});
    } else {
        co_await OpenTutorialConfirm(currency, themeName, info, tickets);
    }
    // Done after the confirmation has been added, in the tutorial as well, so that the headers end
    // up above the new layer.
    BringHeadersToFront();
    // The scene holds the headers weakly, so either may be gone by now and is then skipped.
    if (const Ref<GlobalHeader> header = contentHeader.Lock())
        header->ShowHeader(true, true);
    if (const Ref<LootboxTicketHeaderLayer> header = ticketHeader.Lock())
        header->Show(true);
}

Task<> ShopScene::OpenTutorialConfirm(::billing_enum::CurrencyType currency, std::string themeName,
                                      Ref<const ::gacha::DetailInfo> info, int tickets)
{
    const auto confirm =
        co_await LayerHandler().AddLayerAsync<ShopConfirmLayer>(LayerType::Middle, SubLayerType::ShopConfirmLayer);
    confirm->SetupTutorial(currency, themeName, *info, tickets,
                           {this,
                            [this, currency, info](::gacha_enum::TurnType turn) {
                                // Cleared before the draw starts; `ExecuteGachaLottery` sets the
                                // real kind only after its own checks have passed.
                                returnType = ReturnType::Unknown;
                                ExecuteTutorialGachaLottery(currency, turn, info).Forget();
                            }},
                           {this, [this, currency, info] {
                                returnType = ReturnType::Unknown;
                                OpenLootboxTicketChoicePopup(currency, info).Forget();
                            }});
    // Not awaited, so that `OnLotteryGacha` can go on to show the headers while the message is
    // still to come.
    ShowTutorialDrawMessageSoon(confirm).Forget();
}

Task<> ShopScene::ExecuteTutorialGachaLottery(::billing_enum::CurrencyType currency, ::gacha_enum::TurnType turn,
                                              Ref<const ::gacha::DetailInfo> info)
{
    // The arrow pointing at the draw has done its work and must not stay over the animation.
    co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::TutorialArrow});
    co_await ExecuteGachaLottery(currency, turn, std::move(info));
}

Task<> ShopScene::ShowTutorialDrawMessageSoon(Weak<ShopConfirmLayer> confirm)
{
    // Nothing is drawn before the message has been read.
    const Ref<Tutorial::TutorialBlocker> blocker = co_await LayerHandler().AddLayerAsync<Tutorial::TutorialBlocker>(
        LayerType::Front, SubLayerType::TutorialBlocker);
    // Bound to the scene, like every wait that nobody awaits.
    co_await DelayMilliseconds(TutorialToastDelayMilliseconds, Lifetime());
    // The blocker covers only the pause before the message; it closes just before the message
    // opens.
    blocker->Close();
    const Callback<> pointAtDraw{
        this, [this, confirm] {
            // The confirmation may have closed while the message was being read. Then there is no
            // draw to point at and no arrow appears.
            if (const Ref<ShopConfirmLayer> open = confirm.Lock())
                PointTutorialArrow(open->TutorialArrowPosition(), TutorialDrawArrowOffset).Forget();
        }};
    Tutorial::OpenTutorialMessage(LayerHandler(), pointAtDraw,
                                  {Tutorial::Define::Translated(Tutorial::TutorialMessageType::Gacha2)});
}

Task<> ShopScene::ExecuteGachaLottery(::billing_enum::CurrencyType currency, ::gacha_enum::TurnType turn,
                                      Ref<const ::gacha::DetailInfo> info)
{
    // Leaves the confirmation open: only the tap is heard, and the player can choose again.
    if (turn == ::gacha_enum::TURN_TYPE_UNKNOWN || !info) {
        SoundHandler().PlaySystemSe(SeType::Tap);
        co_return;
    }
    // The tutorial's draw is not measured against the wallet. Otherwise a price of 300 needs a
    // balance of at least 300, and 299 leads to the shortage dialog. The confirmation is not
    // removed on that path.
    if (!model->IsTutorial() && BalanceOf(UserModel().Wallet(), currency) < PriceOf(*info, turn)) {
        SoundHandler().PlaySystemSe(SeType::Tap);
        co_await OpenShortageDialog(currency);
        co_return;
    }
    SoundHandler().PlaySystemSe(SeType::Decision);
    co_await LayerHandler().RemoveLayerAsync(CloseMode::Force, LayerType::Middle, {SubLayerType::ShopConfirmLayer});
    // Held in a local, so it lasts until this coroutine returns and covers the whole request,
    // whether or not it brings a result.
    const auto loading = co_await LayerHandler().HoldLoading();
    returnType = ReturnType::TurnCoin;
    std::optional<DrawResult> items = co_await model->Gacha().LotteryAsync(info, currency, turn);
    // No result means no animation: the coroutine ends with the confirmation already closed and
    // the loading released.
    if (items)
        TransitionAnim(AnimTypeOf(currency), std::move(*items), info->gacha_id());
}

Task<> ShopScene::OpenLootboxTicketChoicePopup(::billing_enum::CurrencyType currency,
                                               Ref<const ::gacha::DetailInfo> info)
{
    SoundHandler().PlaySystemSe(SeType::Tap);
    const auto popup = co_await LayerHandler().AddLayerAsync<LootboxTicketChoicePopupLayer>(
        LayerType::Middle, SubLayerType::LootboxTicketChoicePopup);
    // The popup reports only a rarity. Whether a ticket of that rarity can be used is decided in
    // `ExecuteGachaTicketLottery`.
    popup->Setup(UserModel().Wallet().LootboxTicketList(),
                 {this, [this, currency, info](::item_enum::ItemRarity rarity) {
                      ExecuteGachaTicketLottery(currency, info, rarity).Forget();
                  }});
}

Task<> ShopScene::ExecuteGachaTicketLottery(::billing_enum::CurrencyType currency, Ref<const ::gacha::DetailInfo> info,
                                            ::item_enum::ItemRarity rarity)
{
    // Read again at the moment of the choice, as a copy. The later steps keep working on the
    // tickets as they were before the draw.
    const std::vector<Ticket> tickets = UserModel().Wallet().LootboxTicketList();
    const bool held =
        std::ranges::any_of(tickets, [rarity](const Ticket& t) { return t.Type == rarity && t.Count > 0; });
    // An entry with a count of 0 is as good as no entry: a rarity listed with no tickets left also
    // ends in this notice.
    if (!held) {
        SoundHandler().PlaySystemSe(SeType::Tap);
        const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
        popup->SetupNotifyOnly(Localize("{0}を所持していません", LootboxTicket::TicketName(rarity)), {});
        co_return;
    }
    // Counted before the request, because it works on the list from before the draw and the time
    // of the choice.
    const int expiring = ShopSceneRules::ExpiringTicketCount(tickets, rarity, TimeUtility::CurrentUtc());
    SoundHandler().PlaySystemSe(SeType::Decision);
    const auto loading = co_await LayerHandler().HoldLoading();
    returnType = ReturnType::TurnTicket;
    std::optional<DrawResult> items = co_await model->Gacha().LotteryByTicketAsync(info, rarity);
    if (!items)
        co_return;
    // The ticket notice goes only after a draw that succeeded, and before the animation starts. A
    // failed draw returns above and leaves the notice alone.
    if (expiring == 0)
        co_await UserModel().Operator().RemoveNoticeKey(NoticeType::LootboxTicket);
    TransitionAnim(AnimTypeOf(currency), std::move(*items), info->gacha_id());
}

Task<> ShopScene::OpenShortageDialog(::billing_enum::CurrencyType currency)
{
    // Only the primary coin can be bought from this dialog. A shortage of another currency opens
    // nothing, so the caller's tap sound is the whole answer.
    if (currency != ::billing_enum::primary_coin)
        co_return;
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect(Localize("GPが足りません\n購入しますか？"), {this, [this](bool yes) {
                                                                        // A "no" needs no action of its own, since nothing
                                                                        // has been spent or changed.
                                                                        if (yes)
                                                                            zevozuzShopHandler->OpenShopFront();
                                                                    }});
}

Task<> ShopScene::OnReLotteryGacha(int gachaId)
{
    // The theme is noted first and its detail loaded again, so the repeated draw is offered with
    // current data. If the gacha is no longer in it, `OnLotteryGacha` finds no info and returns
    // quietly. Passing true makes a cancelled confirmation hide the headers again over the
    // receipt.
    const int themeId = model->Gacha().CurrentThemeId();
    co_await model->Gacha().LoadDetailAsync(themeId, IsRevivalGacha(themeId));
    co_await OnLotteryGacha(gachaId, true);
}

Task<> ShopScene::BuyStoreItem(std::string json)
{
    const auto request = ShopLinks::ReadStorePurchase(json);
    if (!request)
        co_return;
    // Only the balance is checked here: the store's own screen buys the products.
    const auto currency = static_cast<::billing_enum::CurrencyType>(request->currencyType);
    // A balance equal to the price is enough and nothing happens here. For example, a price of 500
    // with a balance of 499 opens the dialog, provided the currency is the primary coin.
    if (BalanceOf(UserModel().Wallet(), currency) < request->price)
        co_await OpenShortageDialog(currency);
}

Task<> ShopScene::OpenLootboxTicketListPopup()
{
    const auto popup = co_await LayerHandler().AddLayerAsync<LootboxTicketListPopupLayer>(
        LayerType::Middle, SubLayerType::LootboxTicketListPopup);
    // Awaited, so this task completes only when the popup's setup has finished.
    co_await popup->Setup(Ref(&UserModel()));
}

Task<> ShopScene::ExpiredTheme()
{
    // Both are reset before the first wait, so nothing that runs while the popup loads finds the
    // old player or default theme.
    animPlayer = nullptr;
    defaultGachaThemeId = 0;
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    // The shop is loaded afresh from the popup's action, not straight away, so the player sees the
    // reason first.
    popup->SetupNotifyOnly(Localize("開催期間が過ぎています。"),
                           {this, [this] { SceneHandler().LoadScene(SceneType::Shop); }});
}

Task<> ShopScene::ExpiredRetryTicket()
{
    animPlayer = nullptr;
    defaultGachaThemeId = 0;
    // Awaited before the popup is added, so the shop cannot be reloaded from it while this request
    // is still running.
    co_await model->Gacha().TurnDefinitionAsync();
    // Placed on the front layer, unlike the notice for an expired theme, which uses the middle
    // one.
    const auto popup =
        co_await LayerHandler().AddLayerAsync<IgnoreBackPopupLayer>(LayerType::Front, SubLayerType::IgnoreBackPopup);
    popup->Setup(Localize("ガチャ引き直しチケットの使用期限は\n既に過ぎています"), Localize("O K"),
                 {this, [this] { SceneHandler().LoadScene(SceneType::Shop); }});
}

} // namespace Verant::Pomlet
