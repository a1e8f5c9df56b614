/*
 * Fetches the player's wallet, lists, notices, tutorial, login bonuses, tricks and lotteries, and
 * writes the answers into the user model. A flow builds a request, awaits it through Fetch or
 * RequireFresh, and normally changes the model only once a usable reply is there. Fetch hands a
 * failure back as a value; RequireFresh throws it and gives null only when the account was left
 * meanwhile, so a reply is checked for null in both cases. The currency additions, the
 * notification switches and the record of login bonuses already shown work on local state without
 * a call.
 */
#include "app/model/ModelOperator.h"

#include "app/core/DictionarySerializer.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/contentsdk/BrimService.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/ModelCalls.h"
#include "app/model/UserModel.h"
#include "app/model/account/UserAccountModel.h"
#include "app/model/items/UserItemModel.h"
#include "app/model/items/UserWishlistModel.h"
#include "app/model/notices/UserNoticeModel.h"
#include "app/model/notices/UserNotificationSettingModel.h"
#include "app/model/progress/AirLotteryModel.h"
#include "app/model/progress/UserLoginBonusModel.h"
#include "app/model/progress/UserTutorialModel.h"
#include "app/model/progress/UserZodOvodiModel.h"
#include "app/model/wallet/UserWalletModel.h"
#include "app/network/AbstractNetworkHandler.h"
#include "billing/billing.client.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Shared.h"
#include "gacha/gacha.client.h"
#include "loginbonus/loginbonus.client.h"
#include "master/item_master.pb.h"
#include "notice/notice.client.h"
#include "street/streetairlottery.client.h"
#include "trick/zodovodi.client.h"
#include "tutorial/tutorial.client.h"
#include "wishlist/wishlist.client.h"

#include <algorithm>

// The wallet, the lists, the notices and the player's progress. The other flows are in ModelOperator.cpp.

namespace Verant::Pomlet {

// Wallet

Task<> ModelOperator::LoadBalanceTask(ErrorCallback onError)
{
    co_await LoadBalanceTaskInternal(::billing::SELECT_ALL_COIN, false, std::move(onError));
}

// Passes no callback, so a caller cannot tell from this task whether the load failed.
Task<> ModelOperator::LoadBalanceTaskForWebPayment()
{
    co_await LoadBalanceTaskInternal(::billing::SELECT_ALL_COIN, true, {});
}

Task<> ModelOperator::LoadBalanceTaskInternal(::billing::CoinSelectType type, bool isWebPayment, ErrorCallback onError)
{
    const LoadError error = co_await LoadBalance(type, isWebPayment);
    // A failure is not thrown here: it goes to the callback if there is one, and the task then
    // ends normally.
    if (error && onError)
        onError(*error);
}

// Gives the error back instead of throwing, so that each caller picks its own way to report it. An
// empty result does not prove that the wallet changed: a reply that arrives after the account was
// left is dropped without an error.
Task<ModelOperator::LoadError> ModelOperator::LoadBalance(::billing::CoinSelectType type, bool isWebPayment)
{
    ::billing::CoinSelectRequest request;
    request.set_select_type(type);
    request.set_web_payment_update_check(isWebPayment);
    // The count of web purchases is another question than the balances: it is never dropped as a repeat of them.
    const auto balances =
        co_await Fetch(Keyed(isWebPayment ? "web-payment" : "balances", [request](CallInvoker& invoker) {
            return ::billing::BillingClient(invoker).GetUserBillingAmount(request);
        }));
    if (balances.Reply)
        UpdateWalletInternal(*balances.Reply);
    co_return balances.Error;
}

void ModelOperator::UpdateWalletInternal(const ::billing::UserAllCoinInfo& coinInfo)
{
    UserWalletModel& wallet = model->WalletInternal();
    wallet.Update(BillingAmountInfo::From(wallet, coinInfo));
}

Task<ModelOperator::LoadError> ModelOperator::LoadLootboxTicketAsync()
{
    const auto info =
        co_await Fetch([](CallInvoker& invoker) { return ::gacha::GachaClient(invoker).GetUserGachaTicketInfo({}); });
    // This covers a failed call and a stale one. A stale call may carry no error, and then the
    // result looks like success although the tickets were not touched.
    if (!info.Reply)
        co_return info.Error;
    std::vector<Ticket> tickets;
    // Each expiry entry becomes at most one Ticket. Entries with counts 3, 0 and -1 give a single
    // Ticket with a count of 3.
    for (const ::gacha::TicketExpire& expiry : info.Reply->expire_info()) {
        // The count stays a count: the server's number never becomes that many objects.
        if (expiry.ticket_count() > 0)
            tickets.push_back({expiry.ticket_rarity(), expiry.exp_dt(), expiry.ticket_count()});
    }
    // This is reached with an empty list too, so a player without tickets gets that passed on as
    // well.
    model->WalletInternal().UpdateLootboxTicket(std::move(tickets));
    co_return std::nullopt;
}

// Changes only the wallet held in memory, for amounts that the caller already knows; the server is
// not asked.
void ModelOperator::AddCurrencyInLocal(std::int64_t gp, std::int64_t verera, int tickets)
{
    UserWalletModel& wallet = model->WalletInternal();
    wallet.AddZevozuz(gp);
    wallet.AddVerera(verera);
    wallet.AddTicket(tickets);
}

// Wish list and private list

Task<> ModelOperator::LoadWishListAsync()
{
    ::wishlist::ItemListRequest request;
    // The server is told whose list is wanted, so the account's code has to be in the model before
    // this runs.
    request.set_mycode(model->Account().Mycode());
    if (const auto reply = co_await RequireFresh(
            [request](CallInvoker& invoker) { return ::wishlist::WishListClient(invoker).List(request); }))
        model->WishlistInternal().UpdateWishList(reply);
}

// Makes one change to one list and gives the server's reply, or null after a failure or a change
// of account. Storing the reply is left to the caller. For an item x7 the call's key is "wish+x7"
// when it is added to the wish list and "private-x7" when it is taken off the private list.
Task<Ref<const ::wishlist::WishListReply>> ModelOperator::ChangeListAsync(ItemList list, std::string itemId, bool adds,
                                                                          ErrorCallback onError,
                                                                          std::source_location site)
{
    ::wishlist::ItemActionRequest request;
    request.set_item_id(itemId);
    // Each list, direction and item is a call of its own to the pipeline, so that one never cancels another as a
    // repeat: two hearts tapped one right after the other both count, and only the same tap made twice is dropped.
    const std::string key = Format("{0}{1}{2}", list == ItemList::Wish ? "wish" : "private", adds ? "+" : "-", itemId);
    const auto changed =
        co_await Fetch(Keyed(key,
                             [list, adds, request](CallInvoker& invoker) {
                                 if (list == ItemList::Wish)
                                     return adds ? ::wishlist::WishListClient(invoker).Regist(request)
                                                 : ::wishlist::WishListClient(invoker).Unregist(request);
                                 return adds ? ::wishlist::PrivateListClient(invoker).Regist(request)
                                             : ::wishlist::PrivateListClient(invoker).Unregist(request);
                             }),
                       NetworkErrorNotifyRule::OpenTiming, UseConnecting::Yes, site);
    // This must come before the error check, because a stale call can carry an error as well. The
    // model may belong to another account by now, so neither the refresh nor the callback should
    // run.
    if (changed.Stale)
        co_return nullptr;
    if (changed.Error) {
        // No list is stored on this path. Only the item that was to change is refreshed, in the
        // list it was meant for, before the callback hears of the failure.
        if (list == ItemList::Wish)
            model->WishlistInternal().RefreshWishItem(itemId);
        else
            model->WishlistInternal().RefreshPrivateItem(itemId);
        if (onError)
            onError(*changed.Error);
        co_return nullptr;
    }
    co_return changed.Reply;
}

Task<> ModelOperator::CheckWishListAsync(std::string itemId, bool isWished, ErrorCallback onError)
{
    // A null needs no handling here: ChangeListAsync has already refreshed the item and called
    // onError if the call failed.
    if (const auto reply = co_await ChangeListAsync(ItemList::Wish, itemId, isWished, std::move(onError)))
        model->WishlistInternal().UpdateWishList(reply);
}

Task<> ModelOperator::GetWishlistMaxCountAsync()
{
    if (const auto reply = co_await RequireFresh(
            [](CallInvoker& invoker) { return ::wishlist::WishListClient(invoker).GetMaxCount({}); }))
        model->WishlistInternal().UpdateMaxCount(reply->max_count());
}

void ModelOperator::SetWishlistMaxCountDirty()
{
    model->WishlistInternal().SetMaxCountDirty();
}

Task<> ModelOperator::LoadPrivateListAsync()
{
    if (const auto reply =
            co_await RequireFresh([](CallInvoker& invoker) { return ::wishlist::PrivateListClient(invoker).List({}); }))
        model->WishlistInternal().UpdatePrivateList(reply);
}

// Does the same as LoadPrivateListAsync, except that a failure is not thrown: the list held so far
// stays and the caller is not told.
Task<> ModelOperator::UpdatePrivateList()
{
    const auto list =
        co_await Fetch([](CallInvoker& invoker) { return ::wishlist::PrivateListClient(invoker).List({}); });
    if (list.Reply)
        model->WishlistInternal().UpdatePrivateList(list.Reply);
}

Task<> ModelOperator::CheckPrivateListAsync(std::string itemId, bool isPublic, ErrorCallback onError)
{
    // Public means off the private list.
    if (const auto reply = co_await ChangeListAsync(ItemList::Private, itemId, !isPublic, std::move(onError))) {
        // The mark on the owned item and the private list are two records of the same fact, so
        // both are set. Making an item public takes it off the list and sets its mark to false.
        // itemId was passed on as a copy above, because it is still needed here.
        model->OwnItemInternal().SetPrivate(itemId, !isPublic);
        model->WishlistInternal().UpdatePrivateList(reply);
    }
}

Task<> ModelOperator::BulkRegistAsync(::wishlist::WishItemCategory category, std::vector<std::string> itemIds)
{
    // Being registered on the private list means being hidden, hence the true.
    return SetCategoryPrivateAsync(category, std::move(itemIds), true);
}

Task<> ModelOperator::BulkUnregistAsync(::wishlist::WishItemCategory category, std::vector<std::string> itemIds)
{
    return SetCategoryPrivateAsync(category, std::move(itemIds), false);
}

// Hides or shows a whole category in two calls: the change itself, then a read of the resulting
// private list. itemIds are not sent; they serve only to update the model on this side.
Task<> ModelOperator::SetCategoryPrivateAsync(::wishlist::WishItemCategory category, std::vector<std::string> itemIds,
                                              bool hides, std::source_location site)
{
    ::wishlist::BulkRequest request;
    request.set_category(category);
    // Hiding and showing are calls of their own to the pipeline, so that one never cancels the other as a repeat.
    const auto changed =
        co_await Fetch(Keyed(hides ? "hide" : "show",
                             [hides, request](CallInvoker& invoker) {
                                 return hides ? ::wishlist::PrivateListClient(invoker).BulkRegist(request)
                                              : ::wishlist::PrivateListClient(invoker).BulkUnregist(request);
                             }),
                       NetworkErrorNotifyRule::OpenTiming, UseConnecting::Yes, site);
    // Nothing has been marked yet, so a failed or stale change leaves the model as it was.
    if (!changed.Reply)
        co_return;
    model->WishlistInternal().BulkSetPrivate(itemIds, hides);
    // The server changed the whole kind, also what the list on the screen left out: the marks follow its own list.
    const auto hidden =
        co_await Fetch([](CallInvoker& invoker) { return ::wishlist::PrivateListClient(invoker).List({}); });
    if (!hidden.Reply) {
        // Without the server's list, only the ids that the caller named can be marked. Other owned
        // items of the category keep their old marks.
        for (const std::string& itemId : itemIds)
            model->OwnItemInternal().SetPrivate(itemId, hides);
        co_return;
    }
    model->WishlistInternal().UpdatePrivateList(hidden.Reply);
    for (const Ref<const ::item::UserItem>& item : model->Own().Items()) {
        // Every owned item is checked against the list, whatever its category, so the work grows
        // with the number of owned items times the number of listed ones.
        const bool listed = std::ranges::any_of(hidden.Reply->item_list(), [&](const ::wishlist::WishItemInfo& entry) {
            return entry.item_id() == item->id();
        });
        // Only marks that disagree with the list are written. A listed item that is not marked
        // hidden becomes hidden, and a hidden one that is not listed becomes visible.
        if (listed != item->is_hidden())
            model->OwnItemInternal().SetPrivate(item->id(), listed);
    }
}

// Notices and notification switches

Task<bool> ModelOperator::LoadNoticeAsync(UseConnecting useConnecting)
{
    // The result is true only when the notices were replaced; a failed call and a stale one both
    // give false.
    const auto notices =
        co_await Fetch([](CallInvoker& invoker) { return ::notice::NoticeClient(invoker).GetList({}); },
                       NetworkErrorNotifyRule::OpenTiming, useConnecting);
    if (!notices.Reply)
        co_return false;
    UpdateNoticeList(ModelReplies::ToVector(notices.Reply->notice_info_list()));
    co_return true;
}

Task<> ModelOperator::LoadNoticeAsyncIfDirty()
{
    // The outcome is dropped: whether the load worked cannot be learnt from this task.
    if (model->NoticeInternal().IsDirty())
        co_await LoadNoticeAsync();
}

void ModelOperator::UpdateNoticeList(const std::vector<::notice::NoticeInfo>& notices)
{
    model->NoticeInternal().Update(notices);
}

void ModelOperator::AddNoticeKey(NoticeType key, DateTime expireTime)
{
    // Unknown is refused here, just as RemoveNoticeKeys passes over it.
    if (key != NoticeType::Unknown)
        model->NoticeInternal().Add(key, expireTime);
}

Task<> ModelOperator::RemoveNoticeKey(NoticeType key)
{
    return RemoveNoticeKeys({key});
}

// Queues the keys and waits until the queue has been sent. Callers that arrive during a removal
// add to the same queue and wait for the same task instead of starting a second one.
Task<> ModelOperator::RemoveNoticeKeys(std::vector<NoticeType> keys)
{
    UserNoticeModel& notices = model->NoticeInternal();
    for (const NoticeType key : keys) {
        // A notice that the model does not hold costs no call.
        if (key == NoticeType::Unknown || !notices.Exists(key))
            continue;
        if (key == NoticeType::FruitCollection) {
            // That badge lives on this device only.
            notices.Remove(key);
            continue;
        }
        // A key without a text form cannot be named to the server. One that already waits is not
        // queued twice: the same key given two times is sent once.
        if (!KeyToString(key).empty() &&
            std::find(noticesToRemove.begin(), noticesToRemove.end(), key) == noticesToRemove.end()) {
            noticesToRemove.push_back(key);
        }
    }
    // The queue is emptied when a send begins, so a call that adds nothing can return at once even
    // while a removal is still on its way.
    if (noticesToRemove.empty())
        co_return;
    // One removal at a time, so that none is dropped as a repeat; the keys that wait go with the next call.
    if (noticeRemoval.IsDone())
        noticeRemoval = SendNoticeRemovals();
    co_await noticeRemoval.Completion();
}

Task<> ModelOperator::SendNoticeRemovals()
{
    bool isFirst = true;
    while (!noticesToRemove.empty()) {
        // The first batch goes out at once. Each later one waits for one and a half request
        // intervals, also after a failed batch.
        if (!isFirst)
            co_await DelayRealTime(AbstractNetworkHandler::RequestInterval * 1.5);
        isFirst = false;
        // The queue is taken over and emptied before the wait below. Keys that are added during
        // the call then land in the fresh queue, and the loop picks them up on its next turn.
        const std::vector<NoticeType> sending = std::exchange(noticesToRemove, {});
        ::notice::NoticeKeyList request;
        for (const NoticeType key : sending)
            request.add_keys(std::string(KeyToString(key)));
        const auto removed =
            co_await Fetch([request](CallInvoker& invoker) { return ::notice::NoticeClient(invoker).Remove(request); });
        // Keys of a failed batch are not queued again. Their notices stay in the model, so a later
        // RemoveNoticeKeys can still ask for them.
        if (!removed.Reply)
            continue;
        // The notices leave the model only after the server has confirmed. The keys are turned
        // back from the text that was sent, so exactly the confirmed batch goes.
        for (const std::string& key : request.keys())
            model->NoticeInternal().Remove(StringToKey(key));
    }
}

Task<> ModelOperator::LoadNotificationSettingAsync()
{
    // Switches that cannot be read come back as none, which the defaults fill.
    model->NotificationSettingInternal().Update(
        localData->GetFromJson<DictionarySerializer<PushType, bool>>(LocalSaveKey::NotificationSettings)
            .ToDictionary());
    // The switches come from local storage, so there is no call to wait for. This co_await is also
    // what makes the function a coroutine; without it, the function would have to return a Task
    // itself.
    co_await Yield();
}

Task<> ModelOperator::SaveNotificationSettingAsync()
{
    UserNotificationSettingModel& settings = model->NotificationSettingInternal();
    if (!settings.IsDirty())
        co_return;
    localData->SetToJson(LocalSaveKey::NotificationSettings,
                         DictionarySerializer<PushType, bool>(settings.PushTypeSetting()));
    // Flush comes after the write, so it is reached only once the switches have been handed to
    // localData.
    settings.Flush();
    co_await Yield();
}

void ModelOperator::UpdateNotificationSetting(PushType type, bool enabled)
{
    // This changes the model only. The switch reaches local storage when
    // SaveNotificationSettingAsync runs.
    model->NotificationSettingInternal().Set(type, enabled);
}

// Tutorial

Observable<> ModelOperator::LoadTutorialInfoAsync()
{
    // A tutorial known to be complete needs no call: the event is tracked and the observable
    // answers at once. Otherwise the same event is tracked below, if the reply shows the tutorial
    // to be complete.
    if (model->Tutorial().Completed()) {
        UserEventTracker::TrackEvent(UserEvent::CheckReconversion);
        return Observable<>::Return({});
    }
    const auto info = Network().AsyncUnaryCallObservable(
        [](CallInvoker& invoker) { return ::tutorial::TutorialClient(invoker).GetTutorialInfo({}); });
    return ApplyWhenAnswered<::tutorial::TutorialInfoReply>(info, [this](const ::tutorial::TutorialInfoReply& reply) {
        // The step has to be stored first, since Completed is read from the model on the next
        // line.
        model->TutorialInternal().UpdateStep(reply.step());
        if (model->Tutorial().Completed())
            UserEventTracker::TrackEvent(UserEvent::CheckReconversion);
    });
}

Task<bool> ModelOperator::UpdateTutorialStepAsync(::tutorial_enum::TutorialStep step)
{
    ::tutorial::TutorialInfoRequest request;
    request.set_step(step);
    const auto updated = co_await Fetch(
        [request](CallInvoker& invoker) { return ::tutorial::TutorialClient(invoker).UpdateTutorialInfo(request); });
    // The result says only that the call did not fail. When the account was left without an error,
    // it is true although the step is not stored and no event is sent.
    if (updated.Error)
        co_return false;
    if (updated.Reply) {
        model->TutorialInternal().UpdateStep(step);
        if (step == ::tutorial_enum::TUTORIAL_COMPLETE)
            BrimService::actionPlayed(BrimActionType::TutorialClear);
    }
    co_return true;
}

Task<> ModelOperator::LoadTutorialFlagAsync()
{
    const auto reply = co_await RequireFresh(
        [](CallInvoker& invoker) { return ::tutorial::TutorialClient(invoker).GetTutorialFlag({}); });
    // A failure has already been thrown, so null here means that the account was left.
    if (!reply)
        co_return;
    const auto& flags = reply->flag_map();
    model->TutorialInternal().UpdateFlags({flags.begin(), flags.end()});
}

Task<> ModelOperator::UpdateTutorialFlagAsync(::tutorial_enum::TutorialFlag flag)
{
    ::tutorial::TutorialFlagRequest request;
    request.set_flag(flag);
    const auto updated = co_await Fetch(
        [request](CallInvoker& invoker) { return ::tutorial::TutorialClient(invoker).UpdateTutorialFlag(request); });
    // The flag is set only when the server has accepted it. A failure leaves it as it was and is
    // not reported to the caller.
    if (updated.Reply)
        model->TutorialInternal().UpsertFlag(flag, true);
}

// Login bonuses

Task<> ModelOperator::LoadLoginBonusAsync()
{
    const auto reply = co_await RequireFresh(
        [](CallInvoker& invoker) { return ::loginbonus::LoginbonusClient(invoker).ProcessingUserLogboInfoList({}); });
    if (!reply)
        co_return;
    // The new bonuses go in before the seen ones are cleared below. In the opposite order, the
    // rewards just cleared would come back with the update.
    model->LoginBonusInternal().Updates(PartsOf(reply, reply->user_logbo_info()));
    // The server lists the day's gifts until the day turns: those that were shown before the game last closed are
    // not offered again.
    const std::vector<std::string> seen = SeenLoginBonusIdsToday();
    for (const std::string& id : seen)
        model->LoginBonusInternal().ClearRewards(id);
    // The server has handed over what today's logins gave: the wallet, the tickets and the belongings are fetched
    // anew, so that the header and the lists count it from now on.
    const bool gave = std::ranges::any_of(reply->user_logbo_info(), [](const ::loginbonus::UserLogboInfo& bonus) {
        // A bonus counts as having given something as soon as it lists one item id.
        return bonus.cell_item_id_size() > 0;
    });
    if (!gave)
        co_return;
    // The loads run one after another, and the first failure is thrown, which skips those that
    // follow.
    ThrowIfFailed(co_await LoadBalance(::billing::SELECT_ALL_COIN, false));
    ThrowIfFailed(co_await LoadLootboxTicketAsync());
    // The kinds of goods given are read again even when they were read before, as on a day that turned while the
    // game was open.
    std::vector<ItemCategory> categories = model->OwnItemInternal().GetDirtyCategories();
    const std::vector<ItemCategory> kept = UserItemModel::KeptCategories();
    for (const ::loginbonus::UserLogboInfo& bonus : reply->user_logbo_info()) {
        for (const std::string& itemId : bonus.cell_item_id()) {
            const auto row = masterHandler->Item().GetOrDefault(itemId);
            // A category is added only if the item is in the master data, its kind is one that the
            // model keeps, and it is not in the list yet. With A dirty, A and B kept, and gifts of
            // A, B, B and D, the list becomes A, B.
            if (row && std::ranges::find(kept, row->category()) != kept.end() &&
                std::ranges::find(categories, row->category()) == categories.end())
                categories.push_back(row->category());
        }
    }
    ThrowIfFailed(co_await LoadUserItemAsync(std::move(categories)));
}

void ModelOperator::ClearUserLoginBonusRewards(const std::string& mstLoginBonusId)
{
    // This is read before the clearing, which may change the answer. Without rewards to clear,
    // nothing is recorded as seen.
    const bool hadRewards = model->LoginBonus().ExistsLoginBonus(mstLoginBonusId);
    model->LoginBonusInternal().ClearRewards(mstLoginBonusId);
    if (!hadRewards)
        return;
    std::vector<std::string> seen = SeenLoginBonusIdsToday();
    if (std::ranges::find(seen, mstLoginBonusId) != seen.end())
        return;
    seen.push_back(mstLoginBonusId);
    // SeenLoginBonusIdsToday strips the day from the front, so it is put back before saving. If a
    // was seen today and b follows, the record is day, a, b. On the next day the old ids read as
    // none, and the record starts again with the new day and b.
    seen.insert(seen.begin(), LoginBonusDay());
    localData->SetValue(LocalSaveKey::SeenLoginBonusIds, seen);
}

std::string ModelOperator::LoginBonusDay()
{
    // The day turns at midnight in Japan, whatever time zone the device is in.
    return TimeUtility::UTCtoJST(TimeUtility::CurrentUtc()).Format("yyyy.MM.dd");
}

std::vector<std::string> ModelOperator::SeenLoginBonusIdsToday() const
{
    std::vector<std::string> stored =
        localData->GetValue<std::vector<std::string>>(LocalSaveKey::SeenLoginBonusIds, std::vector<std::string>{});
    // The first entry is the day on which the ids were recorded. The test for empty must come
    // first, because front may not be called on an empty vector.
    if (stored.empty() || stored.front() != LoginBonusDay())
        return {};
    stored.erase(stored.begin());
    return stored;
}

// Gives the received items grouped by month, newest first. A failed or stale call gives an empty
// list, just as an empty history does.
Task<std::vector<RewardRecordMonthList>> ModelOperator::LoadLoginBonusHistoryAsync()
{
    const auto last = co_await Fetch(
        [](CallInvoker& invoker) { return ::loginbonus::LoginbonusClient(invoker).GetItemHistoryLastMonth({}); },
        NetworkErrorNotifyRule::CloseTiming);
    std::vector<RewardRecordMonthList> months;
    if (!last.Reply)
        co_return months;

    // These point into the reply, which last keeps alive until the function ends, so sorting moves
    // pointers and not messages.
    std::vector<const ::loginbonus::LogboHistory*> history;
    for (const ::loginbonus::LogboHistory& entry : last.Reply->history())
        history.push_back(&entry);
    // Entries with the same time keep the server's order. The grouping below relies on the sort,
    // because it compares each entry only with the latest group.
    std::stable_sort(history.begin(), history.end(),
                     [](const auto* left, const auto* right) { return left->get_time() > right->get_time(); });
    for (const ::loginbonus::LogboHistory* entry : history) {
        const auto master = masterHandler->Item().GetOrDefault(entry->get_item_id());
        // An item without master data is left out before a month is opened for it, so no group
        // stays empty.
        if (!master)
            continue;
        // The same local time decides the month and the text shown, so an entry close to midnight
        // appears under the month that its text names.
        const DateTime local = TimeUtility::ServerTimeToUtcDateTime(entry->get_time()).ToLocal();
        // Months 5, 5 and 4 in a row give two groups, the first with two records.
        if (months.empty() || months.back().Month != local.Month())
            months.push_back({.Month = local.Month()});
        // The year is cut to its last two digits and padded, as are the other parts: 2031 shows as
        // 31, and month 2 as 02.
        months.back().RecordList.push_back({
            .Master = master,
            .EventTitle = entry->cell_tag(),
            .Time = Format("{0:02}/{1:02}/{2:02} {3:02}:{4:02}", local.Year() % 100, local.Month(), local.Day(),
                           local.Hour(), local.Minute()),
            .Count = entry->get_item_count(),
        });
    }
    co_return months;
}

// Tricks

Task<ModelOperator::LoadError> ModelOperator::LoadZodOvodiAsync()
{
    const auto tricks = co_await Fetch([](CallInvoker& invoker) {
        return ::zodovodi::ZodovodiClient(invoker).GetUserZodovodiList(::zodovodi::GetUserZodovodiListRequest());
    });
    if (const auto& reply = tricks.Reply) {
        model->ZodOvodiInternal().Updates(PartsOf(reply, reply->zodovodi_list()),
                                          ModelReplies::ToVector(reply->new_mst_zodovodi_spell_id_list()));
    }
    // The error is returned, not thrown. After a failure the tricks held so far stay.
    co_return tricks.Error;
}

Task<ModelOperator::LoadError> ModelOperator::RemoveNewZodovodiFlags()
{
    const auto removed = co_await Fetch(
        [](CallInvoker& invoker) { return ::zodovodi::ZodovodiClient(invoker).RemoveNewZodovodiFlags({}); });
    // The marks for new spells go only once the server has dropped its own; otherwise the next
    // load would bring them back.
    if (removed.Reply)
        model->ZodOvodiInternal().ClearNewZodOvodiSpellIds();
    co_return removed.Error;
}

void ModelOperator::AddZodOvodi(const std::string& zodOvodiSpellId)
{
    // The spell is added to the model alone, without a call.
    model->ZodOvodiInternal().AddZodOvodi(zodOvodiSpellId);
}

// Street lotteries

Task<> ModelOperator::LoadAirLotteryModelAsync()
{
    if (const auto reply = co_await RequireFresh(
            [](CallInvoker& invoker) { return ::street::StreetAirLotteryClient(invoker).GetInfo({}); }))
        model->AirLotteryInternal().UpdateAirLottery(*reply);
}

// Gives the first lottery in the model's list that belongs to both the area and the gate and is
// running now, or null if there is none. It reads only what LoadAirLotteryModelAsync has stored.
Ref<const ::street::StreetAirLotteryInfo> ModelOperator::GetAirLotteryInfoInArea(const std::string& areaId,
                                                                                 const std::string& gateId) const
{
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    for (const auto& lottery : model->AirLottery().AirLotteryInfos()) {
        // Both ends are excluded: a lottery from 100 to 200 is found at 101 and at 199, but not at
        // 100 or 200.
        if (lottery->area_id() == areaId && lottery->gate_id() == gateId && lottery->start_time() < now &&
            now < lottery->end_time()) {
            return lottery;
        }
    }
    return nullptr;
}

void ModelOperator::UpdateAfterDraw(const std::string& eventId, bool isRemainDrawCountToday,
                                    const ::common::ItemIdAndQuantity& requiredItemOwn)
{
    // The values come from the caller, so the model follows a draw without loading the lotteries
    // again.
    model->AirLotteryInternal().UpdateAfterDraw(eventId, isRemainDrawCountToday, requiredItemOwn);
}

} // namespace Verant::Pomlet
