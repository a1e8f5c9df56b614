/*
 * Answers requests for the friend list from a page held in memory when it can, and from the server
 * otherwise. FriendListCacheProxy turns away searches and other kinds of list, passes the sort
 * order and trees to the model, then lets Serve ask for the friend count and choose. The setters
 * and the count check raise NeedCacheUpdate, so they have to run before IsNecessaryUpdate is
 * asked. Loaded pages go through CacheFriendList, while waterings and harvests are noted apart and
 * laid over a copy by GenerateCachedReply.
 */
#include "app/friend/FriendListCache.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "engine/core/Global.h"
#include "engine/core/Shared.h"

#include "block/block.client.h"
#include "friend/friend.client.h"
#include "friend/tag.client.h"
#include "present/coin_present.client.h"

#include <algorithm>
#include <unordered_set>

namespace Verant::Pomlet {

namespace {

constexpr std::int64_t JstOffsetMilliseconds = 9LL * 60 * 60 * 1000;

int JstDayOfMonth(std::int64_t unixMilliseconds)
{
    // Shifting the time by nine hours lets the UTC calendar give Japan's day: 15:00 UTC on 31
    // March becomes 00:00 on 1 April, so the result is 1. A fixed shift is enough because Japan
    // has no summer time.
    return DateTime::FromUnixMilliseconds(unixMilliseconds + JstOffsetMilliseconds).Day();
}

std::int64_t Now()
{
    return TimeUtility::GetCurrentUnixTimestampMillis();
}

} // namespace

// The model

void FriendListCacheModel::SetCachedFriendSortSetting(const FriendSortSetting& setting)
{
    // The proxy passes the setting on every request, so without this test each reopening of the
    // list would count as a change and load it again.
    if (sortSetting && sortSetting->IsEqual(setting))
        return;
    sortSetting = setting.Copy();
    NeedCacheUpdate = true;
}

void FriendListCacheModel::SetCachedInclusionTreeIdList(std::vector<std::string> treeIds)
{
    // The comparison minds the order: the same ids in another order count as a change. The very
    // first list does too, even an empty one, because the optional is still unset.
    if (inclusionTreeIdList && *inclusionTreeIdList == treeIds)
        return;
    inclusionTreeIdList = std::move(treeIds);
    NeedCacheUpdate = true;
}

bool FriendListCacheModel::IsNecessaryUpdate() const
{
    return NeedCacheUpdate || IsChangedDate() || IsExpireCache() || IsChangedLanguage();
}

bool FriendListCacheModel::IsChangedDate() const
{
    // Catches a page that is young but from yesterday: loaded at 23:59:50 in Japan and asked for
    // at 00:00:05, it is 15 seconds old and still has to go.
    return JstDayOfMonth(cachedDate.UnixMilliseconds()) != JstDayOfMonth(Now());
}

bool FriendListCacheModel::IsExpireCache() const
{
    // The limit is 50 * 1000 = 50,000 ms. A page of exactly that age still counts as fresh, one of
    // 50,001 ms does not.
    return Now() - cachedDate.UnixMilliseconds() > CacheKeepSeconds * 1000;
}

bool FriendListCacheModel::IsChangedLanguage() const
{
    return cachedLanguage != LocalizeManager::Instance().CurrentLang();
}

bool FriendListCacheModel::IsJstToday(const std::optional<DateTime>& moment, std::int64_t now)
{
    return moment && JstDayOfMonth(moment->UnixMilliseconds()) == JstDayOfMonth(now);
}

Task<Ref<const ::friend_::ListReply>> FriendListCacheModel::Serve(::friend_::FriendListParam request,
                                                                  Ref<INetworkHandler> network)
{
    // The count comes first because it may raise NeedCacheUpdate, which the next test reads: 30
    // friends before and 31 now means a reload.
    co_await CheckFriendCount(network);
    if (!IsNecessaryUpdate() && request.list_param().offset() == 0 && cachedFriendListReply) {
        const auto served = GenerateCachedReply();
        FriendListCacheProxy::ManipulateNextOffset(*served);
        co_return served;
    }
    co_return co_await GetFriendList(std::move(request), network);
}

Task<Ref<const ::friend_::ListReply>> FriendListCacheModel::GetFriendList(::friend_::FriendListParam request,
                                                                          Ref<INetworkHandler> network)
{
    // The request is passed as a copy, since its offset is needed again once the answer is here.
    const auto reply = co_await GetFriendListAsync(request, network);
    // A failed call leaves everything as it was: the held page stays, and a raised NeedCacheUpdate
    // stays raised, so the next request tries the server again.
    if (!reply)
        co_return nullptr;
    cachedWaterHarvestFriendInfoList.clear();
    NeedCacheUpdate = false;
    // Only a first page restarts the clock. A later page joins the held one without making it look
    // younger.
    if (request.list_param().offset() == 0) {
        cachedDate = DateTime::FromUnixMilliseconds(Now());
        cachedLanguage = LocalizeManager::Instance().CurrentLang();
    }
    CacheFriendList(request, *reply);
    co_return reply;
}

Task<Ref<const ::friend_::ListReply>> FriendListCacheModel::GetFriendListAsync(::friend_::FriendListParam request,
                                                                               Ref<INetworkHandler> network)
{
    const auto result = co_await network->AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::friend_::FriendClient(invoker).GetFriendList(request); });
    co_return result.Error ? nullptr : Ref<const ::friend_::ListReply>(result.Result);
}

void FriendListCacheModel::CacheFriendList(const ::friend_::FriendListParam& request, const ::friend_::ListReply& reply)
{
    if (request.list_param().offset() <= 0) {
        cachedFriendListReply = Share(reply);
        return;
    }
    // With no first page held there is nothing to join. The page is not kept, but GetFriendList
    // still returns it to its caller.
    if (!cachedFriendListReply)
        return;
    // A friend met again on a later page moves to its end, with the later values.
    std::unordered_set<std::string> arriving;
    for (const auto& info : reply.friend_infos())
        arriving.insert(info.user_info().mycode());
    // With A, B, C held and B, D arriving, A and C are moved over first, then B and D are added,
    // which gives A, C, B, D. Only the entries change: friend_num stays that of the first page,
    // and ManipulateNextOffset measures against it.
    auto& cached = *cachedFriendListReply->mutable_friend_infos();
    google::protobuf::RepeatedPtrField<::friend_::FriendInfo> merged;
    for (auto& info : cached)
        if (!arriving.contains(info.user_info().mycode()))
            *merged.Add() = std::move(info);
    for (const auto& info : reply.friend_infos())
        *merged.Add() = info;
    cached.Swap(&merged);
}

Task<> FriendListCacheModel::CheckFriendCount(Ref<INetworkHandler> network)
{
    const int count = co_await GetFriendCountAsync(network);
    // A failed count is -1, which differs from any count known before and so leads to a reload.
    if (count != cachedServerFriendCount)
        NeedCacheUpdate = true;
    cachedServerFriendCount = count;
}

Task<int> FriendListCacheModel::GetFriendCountAsync(Ref<INetworkHandler> network)
{
    const auto result = co_await network->AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::friend_::FriendClient(invoker).GetFriendCount({}); });
    co_return result.Error ? -1 : result.Result->friend_num();
}

// Finds the player's record or adds an empty one, so a player has one record with both dates. The
// reference points into the vector and holds only until the next record is added, so use it at
// once.
FriendListCacheModel::WaterHarvestFriendInfo& FriendListCacheModel::Record(const std::string& mycode)
{
    const auto found = std::ranges::find(cachedWaterHarvestFriendInfoList, mycode, &WaterHarvestFriendInfo::mycode);
    if (found != cachedWaterHarvestFriendInfoList.end())
        return *found;
    return cachedWaterHarvestFriendInfoList.emplace_back(WaterHarvestFriendInfo{.mycode = mycode});
}

void FriendListCacheModel::CacheWatered(const std::string& mycode)
{
    Record(mycode).wateredDate = DateTime::FromUnixMilliseconds(Now());
}

void FriendListCacheModel::CacheHarvest(const std::string& mycode)
{
    Record(mycode).harvestedDate = DateTime::FromUnixMilliseconds(Now());
}

// Needs a held reply; both callers test for one first. Working on a copy keeps the held page as
// the server sent it, so a record that is no longer of today simply stops applying.
Ref<::friend_::ListReply> FriendListCacheModel::GenerateCachedReply() const
{
    const auto copy = Share(*cachedFriendListReply);
    // One reading of the clock serves all rows, so midnight cannot fall between two of them.
    const std::int64_t now = Now();
    for (auto& info : *copy->mutable_friend_infos())
        for (const WaterHarvestFriendInfo& record : cachedWaterHarvestFriendInfoList) {
            if (record.mycode != info.user_info().mycode())
                continue;
            if (IsJstToday(record.wateredDate, now)) {
                info.set_can_water(false);
                info.set_is_watered_or_harvested(true);
            }
            if (IsJstToday(record.harvestedDate, now)) {
                info.set_can_harvest(false);
                info.set_is_watered_or_harvested(true);
            }
        }
    return copy;
}

// The calls that change friends

const std::vector<RpcMethod>& FriendListChangingCalls()
{
    // A request to someone who has asked the player already makes them friends.
    static const std::vector<RpcMethod> calls{
        ::friend_::Friend::Accept,
        ::friend_::Friend::Delete,
        ::friend_::Friend::SendFriendRequest,
        ::friend_::Tag::AssociateTagToFriends,
        ::block::Block::Block,
        ::present::CoinPresent::SendCoinPresent,
        ::present::CoinPresent::SendCoinPresentList,
        ::present::CoinPresent::ReceiveCoinPresent,
        ::present::CoinPresent::ReceiveCoinPresentBulk,
    };
    return calls;
}

const std::vector<RpcMethod>& FriendListKeepingCalls()
{
    // Requests are not friends yet, a tag's name and colour are not in the list, and whom the player lets be again is
    // still no friend.
    static const std::vector<RpcMethod> calls{
        ::friend_::Friend::RequestCancel,
        ::friend_::Friend::AcceptReject,
        ::friend_::Tag::ChangeTagProperties,
        ::block::Block::Unblock,
    };
    return calls;
}

// The proxy

FriendListCacheProxy::FriendListCacheProxy()
    : model(Make<FriendListCacheModel>()),
      keptPage(FriendListChangingCalls(), {model.Get(), &FriendListCacheModel::Forget})
{}

FriendListCacheProxy& FriendListCacheProxy::Instance()
{
    return Global<FriendListCacheProxy>();
}

Task<Ref<const ::friend_::ListReply>> FriendListCacheProxy::GetFriendList(FriendListLayoutData::ListType friendDataType,
                                                                          ::friend_::FriendListParam friendListParam,
                                                                          const FriendSortSetting& setting,
                                                                          INetworkHandler& network)
{
    // Only the whole list is kept: a search gives a part of it, which must never be served as the whole.
    if (friendDataType != FriendListLayoutData::ListType::Friend || !friendListParam.search_text().empty())
        return CompletedTask<Ref<const ::friend_::ListReply>>(nullptr);
    // Both setters must come before Serve, which decides on the flag they may raise.
    model->SetCachedFriendSortSetting(setting);
    model->SetCachedInclusionTreeIdList(
        {friendListParam.inclusion_tree_id_list().begin(), friendListParam.inclusion_tree_id_list().end()});
    return model->Serve(std::move(friendListParam), Ref<INetworkHandler>(network));
}

// Gives whatever is held, without asking the server or testing its age, with the noted waterings
// and harvests applied.
Ref<const ::friend_::ListReply> FriendListCacheProxy::GetCachedFriendList() const
{
    if (!model->HasCachedReply())
        return nullptr;
    const auto reply = model->GenerateCachedReply();
    ManipulateNextOffset(*reply);
    return reply;
}

::friend_::ListReply& FriendListCacheProxy::ManipulateNextOffset(::friend_::ListReply& reply)
{
    const int held = reply.friend_infos_size();
    // With 120 friends, a reply holding 50 entries gives 50 as the next start, and one holding all
    // 120 gives -1.
    reply.set_next_offset(reply.friend_num() == held ? -1 : held);
    return reply;
}

// Only raises the flag. The page itself stays, so GetCachedFriendList can still return it.
void FriendListCacheProxy::SetCacheUpdateFlag()
{
    model->Forget();
}

void FriendListCacheProxy::CacheWateredFriend(const std::string& mycode)
{
    model->CacheWatered(mycode);
}

void FriendListCacheProxy::CacheHarvestedFriend(const std::string& mycode)
{
    model->CacheHarvest(mycode);
}

} // namespace Verant::Pomlet
