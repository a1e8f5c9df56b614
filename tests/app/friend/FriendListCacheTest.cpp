#include "support/game/SignedInTest.h"

#include "account/account.client.h"
#include "app/core/TimeUtility.h"
#include "app/friend/FriendListCache.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/RequestKey.h"
#include "block/block.client.h"
#include "enum/friend_enum.pb.h"
#include "friend/friend.client.h"
#include "friend/join.client.h"
#include "friend/tag.client.h"
#include "present/coin_present.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/visit.pb.h"

#include <google/protobuf/descriptor.h>

#include <algorithm>
#include <chrono>

namespace Verant::Pomlet {
namespace {

using namespace std::chrono_literals;
using namespace ::friend_enum;
using ListType = FriendListLayoutData::ListType;

class FriendListCacheTest : public SignedInTest {
protected:
    /// The first page of the friend list as the friend list asks for it.
    Ref<const ::friend_::ListReply> Open(const FriendSortSetting& setting, std::string searchText = {},
                                         ListType kind = ListType::Friend, int offset = 0)
    {
        ::friend_::FriendListParam request;
        request.mutable_list_param()->set_offset(offset);
        request.mutable_list_param()->set_limit(50);
        request.set_order(setting.OrderType());
        request.set_search_text(searchText);
        return Await(FriendListCacheProxy::Instance().GetFriendList(kind, request, setting, *network));
    }

    int Loads() const { return sandbox.CallCount(::friend_::Friend::GetFriendList); }

    FriendListCacheProxy& Cache() { return FriendListCacheProxy::Instance(); }

    FriendSortSetting byName{NAME_ASC, std::nullopt};
};

TEST_F(FriendListCacheTest, AReopeningWithinFiftySecondsCostsOnlyACountAndLaterAskesForTheListAgain)
{
    ASSERT_TRUE(Open(byName));
    EXPECT_EQ(Loads(), 1);
    Later(30s);
    const auto served = Open(byName);
    ASSERT_TRUE(served);
    EXPECT_EQ(Loads(), 1);
    EXPECT_EQ(sandbox.CallCount(::friend_::Friend::GetFriendCount), 2);
    EXPECT_EQ(served->friend_infos(0).user_info().mycode(), "MIMI0001");
    // The clocks run on between the steps, so the steps keep a second from the edge.
    Later(19s);
    Open(byName);
    EXPECT_EQ(Loads(), 1) << "served at 49 seconds";
    Later(2s);
    Open(byName);
    EXPECT_EQ(Loads(), 2) << "refetched at 51 seconds";
}

TEST_F(FriendListCacheTest, TheCacheServesOnlyTheOrderFiltersAndWholeListItWasLoadedWith)
{
    FriendSortSetting setting(NAME_ASC, std::nullopt);
    Open(setting);
    // The handler rewrites its one setting in place: the copy kept tells the change.
    setting.SetSortType(FRIEND_DESC);
    Open(setting);
    EXPECT_EQ(Loads(), 2);
    Open(setting);
    EXPECT_EQ(Loads(), 2);
    setting.SetFilterSetting(std::vector{HARVESTABLE});
    Open(setting);
    EXPECT_EQ(Loads(), 3);

    // A search is a part of the list: never answered from memory, never kept as the whole.
    EXPECT_FALSE(Open(setting, "ミ"));
    EXPECT_EQ(Loads(), 3);
    EXPECT_TRUE(Open(setting));
    EXPECT_EQ(Loads(), 3);
    // Other kinds of list are not the cache's.
    EXPECT_FALSE(Open(setting, {}, ListType::FriendSelect));
    EXPECT_EQ(sandbox.CallCount(::friend_::Friend::GetFriendCount), 5);

    // A new friend changes the count, and the list is asked for again.
    sandbox.Edit([](Sandbox::Context& context) {
        const Sandbox::Player newcomer = context.CreatePlayer();
        for (const Sandbox::Player& player : context.Players())
            if (!player.IsNeighbour() && player != newcomer)
                player.State<stored::Friends>().add_mycodes(newcomer.Mycode());
    });
    Open(setting);
    EXPECT_EQ(Loads(), 4);
    // So does a change that the handler reports.
    Cache().SetCacheUpdateFlag();
    Open(setting);
    EXPECT_EQ(Loads(), 5);
}

TEST_F(FriendListCacheTest, AnAnsweredCallThatChangesFriendsMakesTheCacheForgetWithNoFlowTellingIt)
{
    ASSERT_FALSE(Open(byName)->friend_infos(0).coin_present_sent());
    // Reads keep the page.
    ASSERT_FALSE(Await(network->AsyncUnaryCallTask([](CallInvoker& invoker) {
                     return ::friend_::TagClient(invoker).GetTagStateList({});
                 })).Error);
    Open(byName);
    EXPECT_EQ(Loads(), 1);

    // A present sent from the friend's island, say, where no friend list is open to tell the cache.
    ::common::MycodeRequest mimi;
    mimi.set_mycode("MIMI0001");
    ASSERT_FALSE(Await(network->AsyncUnaryCallTask([mimi](CallInvoker& invoker) {
                     return ::present::CoinPresentClient(invoker).SendCoinPresent(mimi);
                 })).Error);
    const auto served = Open(byName);
    EXPECT_EQ(Loads(), 2);
    EXPECT_TRUE(served->friend_infos(0).coin_present_sent());
}

TEST(FriendListCalls, EveryCallOfTheFriendsServicesThatIsNoReadSaysWhetherItChangesTheFriendList)
{
    const auto count = [](const std::vector<RpcMethod>& calls, const std::string& path) {
        return std::ranges::count_if(calls, [&path](const RpcMethod& method) { return method.path == path; });
    };
    std::vector<std::string> walked;
    for (const google::protobuf::FileDescriptor* file :
         {::friend_::ListReply::descriptor()->file(), ::friend_::JoinListReply::descriptor()->file(),
          ::friend_::GetTagStateListReply::descriptor()->file(), ::block::ListReply::descriptor()->file(),
          ::present::SendCoinPresentReply::descriptor()->file()})
        for (int service = 0; service < file->service_count(); ++service)
            for (int index = 0; index < file->service(service)->method_count(); ++index) {
                const google::protobuf::MethodDescriptor& method = *file->service(service)->method(index);
                const std::string path = "/" + method.service()->full_name() + "/" + method.name();
                walked.push_back(path);
                const auto listed = count(FriendListChangingCalls(), path) + count(FriendListKeepingCalls(), path);
                if (ChangesState(path))
                    EXPECT_EQ(listed, 1) << path << " changes what the server holds: list it among the calls that "
                                         << "change the friend list, or among those that keep it, beside the cache";
                else
                    EXPECT_EQ(listed, 0) << path << " is a read";
            }
    for (const auto* calls : {&FriendListChangingCalls(), &FriendListKeepingCalls()})
        for (const RpcMethod& method : *calls)
            EXPECT_EQ(std::ranges::count(walked, std::string(method.path)), 1) << method.path << " is no such call";
}

TEST_F(FriendListCacheTest, AListLoadedBeforeMidnightInJapanIsNotServedAfterIt)
{
    SetTime(DateTime(2026, 5, 16, 14, 59, 40)); // 23:59:40 in Japan.
    Open(byName);
    Later(30s);
    Open(byName);
    EXPECT_EQ(Loads(), 2);
}

TEST_F(FriendListCacheTest, AListLoadedInAnotherLanguageIsNotServedAfterTheChange)
{
    const auto english = Open(byName);
    ASSERT_TRUE(english);
    EXPECT_EQ(english->friend_infos(0).user_info().island_name(), "Ripple Isle");
    // The settings tell the server, then the device.
    ::account::SwitchLangRequest request;
    request.set_lang("zh-TW");
    Reply(::account::AccountClient(invoker).SwitchLang(request));
    LocalizeManager::Instance().SetCurrentLang("zh-TW");
    Later(10s);
    const auto chinese = Open(byName);
    ASSERT_TRUE(chinese);
    EXPECT_EQ(Loads(), 2);
    EXPECT_EQ(chinese->friend_infos(0).user_info().island_name(), "漣漪島");
    // Within the new language the list is kept as before.
    Open(byName);
    EXPECT_EQ(Loads(), 2);
}

TEST_F(FriendListCacheTest, AFriendWateredOnAVisitShowsAsDoneAndAnUnsetHarvestNeverCountsAsToday)
{
    // The first of a month in Japan, whose day of the month an unset date would share.
    SetTime(DateTime(2026, 6, 1, 3));
    const auto loaded = Open(byName);
    ASSERT_TRUE(loaded->friend_infos(0).can_harvest());
    Cache().CacheWateredFriend("MIMI0001");
    const auto served = Open(byName);
    EXPECT_FALSE(served->friend_infos(0).can_water());
    EXPECT_TRUE(served->friend_infos(0).is_watered_or_harvested());
    EXPECT_TRUE(served->friend_infos(0).can_harvest());
    // The cached reply itself is never changed: the next server load brings the server's values.
    Later(1min);
    EXPECT_EQ(Open(byName)->friend_infos(0).can_water(), loaded->friend_infos(0).can_water());
}

TEST(FriendListCacheRules, TheNextPageStartsAfterTheEntriesHeldAndALaterPageMovesRepeatsToTheEnd)
{
    struct Case {
        int friends;
        int held;
        int nextOffset;
    };
    for (const Case& test : {Case{120, 50, 50}, Case{120, 100, 100}, Case{120, 120, -1}, Case{0, 0, -1}}) {
        ::friend_::ListReply reply;
        reply.set_friend_num(test.friends);
        for (int index = 0; index < test.held; ++index)
            reply.add_friend_infos();
        EXPECT_EQ(FriendListCacheProxy::ManipulateNextOffset(reply).next_offset(), test.nextOffset) << test.held;
    }

    TimeUtility::UpdateServerTime(DateTime(2026, 5, 16, 3).UnixMilliseconds());
    FriendListCacheModel model;
    const auto page = [](std::initializer_list<const char*> codes) {
        ::friend_::ListReply reply;
        for (const char* code : codes)
            reply.add_friend_infos()->mutable_user_info()->set_mycode(code);
        return reply;
    };
    ::friend_::FriendListParam first;
    ::friend_::FriendListParam second;
    second.mutable_list_param()->set_offset(3);
    // A later page with nothing cached is not kept.
    model.CacheFriendList(second, page({"X"}));
    EXPECT_FALSE(model.HasCachedReply());
    model.CacheFriendList(first, page({"A", "B", "C"}));
    model.CacheFriendList(second, page({"B", "D"}));
    const auto merged = model.GenerateCachedReply();
    std::vector<std::string> codes;
    for (const auto& info : merged->friend_infos())
        codes.push_back(info.user_info().mycode());
    EXPECT_EQ(codes, (std::vector<std::string>{"A", "C", "B", "D"}));
}

} // namespace
} // namespace Verant::Pomlet
