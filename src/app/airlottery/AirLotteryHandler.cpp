/*
 * Leads the player through the air lottery: the question, the draw, the prize, the odds and the
 * help. CheckAirLotteryState words the question and opens the screen, whose buttons call back into
 * the handler. A draw tests the conditions afresh, asks the server, brings the user model up to
 * date and shows the prize, from where the first screen may open again. The lottery travels as a
 * shared reference to const data, which the callbacks hold on to, so after a draw a newer one has
 * to be fetched from the model. Tasks begun from plain functions and callbacks are let go with
 * Forget, and nothing waits for their end.
 */
#include "app/airlottery/AirLotteryHandler.h"

#include "app/airlottery/AirLotteryLayer.h"
#include "app/airlottery/AirLotteryLayoutData.h"
#include "app/airlottery/AirLotteryRatioLayer.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserWishlistModel.h"
#include "app/model/items/UserItemData.h"
#include "app/model/progress/IAirLotteryModel.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/items/ItemPopupLayer.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "engine/core/Format.h"
#include "engine/core/Shared.h"
#include "master/item_master.pb.h"
#include "street/streetairlottery.client.h"

namespace Verant::Pomlet {

AirLotteryHandler::AirLotteryHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler)
    : AbstractHandler(appHandlers), soundHandler(soundHandler)
{}

Task<> AirLotteryHandler::ReloadAirLotteryModel(std::string areaId, std::string gateId)
{
    // Without a lottery at this area and gate there is nothing to load.
    if (!UserModel().Operator().GetAirLotteryInfoInArea(areaId, gateId))
        co_return;
    co_await UserModel().Operator().LoadAirLotteryModelAsync();
}

// An item without a row in the item data counts as no currency.
bool AirLotteryHandler::IsCurrency(const std::string& itemId) const
{
    const auto row = Master().Item().GetOrDefault(itemId);
    return row && row->category() == ::item_enum::currency;
}

std::string AirLotteryHandler::DrawNotes(const ::street::StreetAirLotteryInfo& lottery) const
{
    // A lottery that costs nothing asks only whether to try, with the once-a-day rule.
    if (!HasRequiredItem(lottery))
        return Localize("おひとり様1日1回引くことができます\nエアー抽選器に挑戦しますか？");
    const ::common::ItemIdAndQuantity& required = lottery.required_item();
    const auto row = Master().Item().GetOrDefault(required.item_id());
    const std::string name = row ? row->name() : Localize("アイテム");
    // Both texts get the same arguments, name as {0} and quantity as {1}, but place them
    // differently. A currency "dd" with 100 reads "100dd", while an item "Ticket" with 2 reads
    // "Ticket2個".
    if (row && row->category() == ::item_enum::currency)
        return Format(Localize("{1}{0}を\n使用して抽選に挑戦しますか？"), name, required.quantity());
    return Format(Localize("{0}{1}個を\n使用して抽選に挑戦しますか？"), name, required.quantity());
}

// The silent twin of CheckCanDraw, for setting up the screen: the same conditions, but no popup.
// Both ends of the period belong to it, so a draw at exactly end_time is still allowed. Keep the
// two in step, or the screen and the press will disagree.
bool AirLotteryHandler::CanDrawNow(const ::street::StreetAirLotteryInfo& lottery, std::int64_t now)
{
    if (now < lottery.start_time() || lottery.end_time() < now || !lottery.is_remain_draw_count_today())
        return false;
    return !HasRequiredItem(lottery) || lottery.required_item_own().quantity() >= lottery.required_item().quantity();
}

void AirLotteryHandler::CheckAirLotteryState(Ref<const ::street::StreetAirLotteryInfo> lottery)
{
    // The notes are made in a statement of their own, because the next one moves the reference
    // away, and the order in which a call's arguments are evaluated is not fixed.
    std::string notes = DrawNotes(*lottery);
    OpenAirLotteryLayer(std::move(lottery), std::move(notes)).Forget();
}

Task<> AirLotteryHandler::OpenAirLotteryLayer(Ref<const ::street::StreetAirLotteryInfo> lottery,
                                              std::string lotteryMessage)
{
    const auto layer =
        co_await LayerHandler().AddLayerAsync<AirLotteryLayer>(LayerType::Middle, SubLayerType::AirLotteryLayer);
    // This is judged once, when the layer has been added. The period may end or the day's draw be
    // used while the screen stays open, which is why DrawAirLottery checks again at the press.
    const bool canDraw = CanDrawNow(*lottery, TimeUtility::GetCurrentUnixTimestampMillis());
    const AirLotteryLayoutData data(*lottery, std::move(lotteryMessage), lottery->required_item().item_id(),
                                    lottery->required_item_own().quantity());
    // The callbacks capture the reference by value, which keeps the lottery alive after this
    // coroutine has ended.
    layer->Setup(data, {this, [this] { OpenHelp().Forget(); }},
                 {this, [this, lottery] { DrawAirLottery(lottery).Forget(); }},
                 {this, [this, lottery] { OpenAirLotteryRatio(lottery).Forget(); }}, canDraw);
}

bool AirLotteryHandler::CheckCanDraw(const ::street::StreetAirLotteryInfo& lottery)
{
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    // The period and the day's draws come before the cost, so a player who has no draw left and
    // also lacks the item hears only that the draws are over.
    if (!lottery.is_remain_draw_count_today() || now < lottery.start_time() || lottery.end_time() < now) {
        // The popup is not waited for; the answer goes back at once while it opens.
        OpenAlertAirPopup(lottery.title(), Localize("本日分の抽選は終了しました")).Forget();
        return false;
    }
    if (!HasRequiredItem(lottery))
        return true;
    // Holding exactly the required quantity is enough: with a cost of 3, holding 3 passes, and
    // holding 2 leads to the popup that names the item.
    if (lottery.required_item_own().quantity() >= lottery.required_item().quantity())
        return true;
    const auto row = Master().Item().GetOrDefault(lottery.required_item().item_id());
    const std::string name = row ? row->name() : Localize("アイテム");
    OpenAlertAirPopup(lottery.title(), Format(Localize("{0}が足りません"), name)).Forget();
    return false;
}

Task<> AirLotteryHandler::DrawAirLottery(Ref<const ::street::StreetAirLotteryInfo> lottery)
{
    if (!CheckCanDraw(*lottery))
        co_return;
    const Ref<const ::street::DrawResponse> reply = co_await Draw(lottery->event_id());
    // A failed call yields null, and the draw ends here with the user model untouched and no prize
    // shown.
    if (!reply)
        co_return;
    // A cost in currency also changes the player's balance, which is loaded again before the prize
    // appears. Other items need only the held quantity that the reply brings.
    if (HasRequiredItem(*lottery) && IsCurrency(lottery->required_item().item_id()))
        co_await UserModel().Operator().LoadBalanceTask();

    // This must run before Latest, which looks the lottery up in the model that is updated here.
    UserModel().Operator().UpdateAfterDraw(lottery->event_id(), reply->is_remain_draw_count_today(),
                                           reply->required_item_own());
    const Ref<const ::street::StreetAirLotteryInfo> latest = Latest(*lottery, *reply);

    // The prize may have no row in the item data. The message then says just "アイテム", and the
    // popup's item carries an empty Master.
    const auto prize = Master().Item().GetOrDefault(reply->got_item().item_id());
    const std::string message =
        Format(Localize("{0}が当選いたしました！\n\n当選アイテムはプレゼントボックスで確認できます。"),
               prize ? prize->name() : Localize("アイテム"));
    const UserItemData item{.Master = prize, .Amount = reply->got_item().quantity(), .IsNew = false};
    const auto popup =
        co_await LayerHandler().AddLayerAsync<ItemPopupLayer>(LayerType::Front, SubLayerType::ItemPopupLayer);
    // The callback captures the latest lottery, not the one the draw began with, whose held
    // quantity is out of date. With 5 held and a cost of 2, the screen that opens again should
    // speak of 3.
    popup->Setup(Localize("おめでとうございます！"), message, item, &soundHandler,
                 {this, [this, latest] {
                      // Another draw today opens the screen again, with what is now held.
                      if (latest->is_remain_draw_count_today())
                          CheckAirLotteryState(latest);
                  }});
}

// Gives the model's own entry for the event when there is one. Otherwise it makes a copy of the
// held lottery with the reply's figures, so the caller gets a lottery to work with either way.
Ref<const ::street::StreetAirLotteryInfo> AirLotteryHandler::Latest(const ::street::StreetAirLotteryInfo& held,
                                                                    const ::street::DrawResponse& reply) const
{
    for (const auto& entry : UserModel().AirLottery().AirLotteryInfos())
        if (entry->event_id() == held.event_id())
            return entry;
    ::street::StreetAirLotteryInfo copy = held;
    // The remaining draw and the held quantity are the two things the reply tells anew; title,
    // period and cost stay as they were held.
    copy.set_is_remain_draw_count_today(reply.is_remain_draw_count_today());
    *copy.mutable_required_item_own() = reply.required_item_own();
    return Share(std::move(copy));
}

Task<Ref<const ::street::DrawResponse>> AirLotteryHandler::Draw(std::string eventId)
{
    ::street::DrawRequest request;
    request.set_event_id(eventId);
    // The lambda has its own copy of the request, so it does not depend on this coroutine's local
    // variable.
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::street::StreetAirLotteryClient(invoker).Draw(request); });
    // The error itself goes no further than this: callers learn of a failure only by the null.
    co_return result.Error ? nullptr : Ref<const ::street::DrawResponse>(result.Result);
}

Task<> AirLotteryHandler::OpenAirLotteryRatio(Ref<const ::street::StreetAirLotteryInfo> lottery)
{
    const auto layer = co_await LayerHandler().AddLayerAsync<AirLotteryRatioLayer>(LayerType::Middle,
                                                                                   SubLayerType::AirLotteryRatioLayer);
    const AirLotteryRatioLayoutData data(*lottery, Master().Item());
    layer->Setup(lottery->title(), data,
                 {
                     .onSelect = {this,
                                  [this](const std::string& itemId) {
                                      Service().ItemDetail().Open(itemId, true, ItemLockStatus::Show);
                                  }},
                     .isWishedItem = {this,
                                      [this](const std::string& itemId) {
                                          // The property itself is handed over rather than its
                                          // present value, so the layer can follow a wish that
                                          // changes while the odds are open.
                                          return Ref<const ReactiveProperty<bool>>(
                                              UserModel().Wishlist().GetWishedProperty(itemId));
                                      }},
                     .onWish = {this, [this](const std::string& itemId,
                                             bool wished) { OnToggleItemWish(itemId, wished).Forget(); }},
                     // The odds never mark a prize as held.
                     .getItemHavingCount = {this, [](const std::string&) { return 0; }},
                 });
}

Task<> AirLotteryHandler::OnToggleItemWish(std::string itemId, bool wished)
{
    bool failed = false;
    // The error callback writes to a local variable by reference. That holds because the coroutine
    // waits here, and its frame lives on until the call is over.
    co_await UserModel().Operator().CheckWishListAsync(itemId, wished, {this, [&failed](auto&&...) { failed = true; }});
    if (failed)
        co_return;
    // The toast tells the state that was asked for, and is reached only if no error was reported.
    LayerHandler().AddExclusiveToast(wished ? Localize("ウィッシュリストに追加されました")
                                            : Localize("ウィッシュリストから削除しました"),
                                     ToastTag::WishList);
}

Task<> AirLotteryHandler::OpenHelp()
{
    const auto popup =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    co_await popup->Setup(ExternalUrlPage::AirLotteryHelp, true, {}, {});
}

// Title and message are taken by value: the task is let go by its callers, and the strings must
// outlast the wait for the popup.
Task<> AirLotteryHandler::OpenAlertAirPopup(std::string title, std::string message)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(title, message, Callback<>{}, true);
}

} // namespace Verant::Pomlet
