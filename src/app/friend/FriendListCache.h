#pragma once

#include "app/friend/FriendDefine.h"
#include "app/friend/FriendListLayoutData.h"
#include "app/network/KeptCopy.h"
#include "engine/core/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace friend_ {
class FriendListParam;
class ListReply;
} // namespace friend_

namespace Verant::Pomlet {

class INetworkHandler;

/// The last first page of the plain friend list, kept for a short while so that reopening the list costs a count
/// of friends instead of the list. It is served only for the first page, at most 50 seconds after it was loaded, on
/// the same day in Japan, while the server's count of friends is unchanged, and only for the order, filters and
/// trees it was loaded with, in the language it was loaded in, and no search. Later pages always come from the server
/// and are merged into it.
class FriendListCacheModel final : public Object {
public:
    static constexpr std::int64_t CacheKeepSeconds = 50;

    /// A watering or harvest on a friend's island since the list was last loaded.
    struct WaterHarvestFriendInfo {
        std::string mycode;
        std::optional<DateTime> wateredDate;
        std::optional<DateTime> harvestedDate;
    };

    /// A copy of the setting is kept: the handler changes its own in place.
    const FriendSortSetting* CachedFriendSortSetting() const { return sortSetting.Get(); }
    void SetCachedFriendSortSetting(const FriendSortSetting& setting);
    void SetCachedInclusionTreeIdList(std::vector<std::string> treeIds);
    bool NeedCacheUpdate = false;
    /// Something changed the list: the next first page comes from the server.
    void Forget() { NeedCacheUpdate = true; }

    bool IsNecessaryUpdate() const;
    bool IsChangedDate() const;
    bool IsExpireCache() const;
    /// The names and islands of the cached reply are in another language than the game's.
    bool IsChangedLanguage() const;
    bool HasCachedReply() const { return static_cast<bool>(cachedFriendListReply); }

    /// The cached first page when it is still good, else the page from the server, kept.
    Task<Ref<const ::friend_::ListReply>> Serve(::friend_::FriendListParam request, Ref<INetworkHandler> network);
    /// Loads from the server and caches; empty when the call failed.
    Task<Ref<const ::friend_::ListReply>> GetFriendList(::friend_::FriendListParam request,
                                                        Ref<INetworkHandler> network);
    static Task<Ref<const ::friend_::ListReply>> GetFriendListAsync(::friend_::FriendListParam request,
                                                                    Ref<INetworkHandler> network);
    void CacheFriendList(const ::friend_::FriendListParam& request, const ::friend_::ListReply& reply);
    Task<> CheckFriendCount(Ref<INetworkHandler> network);
    /// The count of friends, or -1 when the call failed.
    static Task<int> GetFriendCountAsync(Ref<INetworkHandler> network);
    void CacheWatered(const std::string& mycode);
    void CacheHarvest(const std::string& mycode);
    /// A copy of the cached reply with today's waterings and harvests applied.
    Ref<::friend_::ListReply> GenerateCachedReply() const;
    /// Whether a moment falls on today in Japan, by the day of the month. An unset moment never does.
    static bool IsJstToday(const std::optional<DateTime>& moment, std::int64_t now);

private:
    int cachedServerFriendCount = -1;
    std::vector<WaterHarvestFriendInfo> cachedWaterHarvestFriendInfoList;
    Ref<::friend_::ListReply> cachedFriendListReply;
    DateTime cachedDate = DateTime::Earliest();
    /// The game's language when the first page was loaded: the server words its names in the player's language.
    std::string cachedLanguage;
    Ref<FriendSortSetting> sortSetting;
    std::optional<std::vector<std::string>> inclusionTreeIdList;

    WaterHarvestFriendInfo& Record(const std::string& mycode);
};

/// The calls whose answers leave a kept page out of date, since they change who the player's friends are, the presents
/// between them or the tags that the list is filtered by. The network layer makes the cache forget at each of their
/// answers, whichever flow made the call.
const std::vector<RpcMethod>& FriendListChangingCalls();
/// The calls of the friends' services that change what the server holds and leave the friend list as it was. Each
/// call of those services that is no read is in one of the two lists.
const std::vector<RpcMethod>& FriendListKeepingCalls();

/// The one friend-list cache of the run.
class FriendListCacheProxy final {
public:
    FriendListCacheProxy();

    static FriendListCacheProxy& Instance();

    /// For the plain friend list only: the cached first page when it is still good, else the page from the server,
    /// kept; empty for any other kind of list and when the call failed.
    Task<Ref<const ::friend_::ListReply>> GetFriendList(FriendListLayoutData::ListType friendDataType,
                                                        ::friend_::FriendListParam friendListParam,
                                                        const FriendSortSetting& setting, INetworkHandler& network);
    Ref<const ::friend_::ListReply> GetCachedFriendList() const;
    /// Where the next page starts after the entries the reply holds; -1 when it holds every friend.
    static ::friend_::ListReply& ManipulateNextOffset(::friend_::ListReply& reply);
    /// Something changed the list: the next first page comes from the server.
    void SetCacheUpdateFlag();
    void CacheWateredFriend(const std::string& mycode);
    void CacheHarvestedFriend(const std::string& mycode);
    FriendListCacheModel& Model() const { return *model; }

private:
    Ref<FriendListCacheModel> model;
    KeptCopy keptPage;
};

} // namespace Verant::Pomlet
