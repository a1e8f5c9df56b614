#include "sandbox/services/BlockRules.h"
#include "block/block.client.h"
#include "profile/profile.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Registry.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"
#include "translate/translate.client.h"
#include "tree/tree.client.h"

#include <algorithm>
#include <functional>
#include <string>

namespace Verant::Pomlet {
namespace {

// The one rule of a block holds before any handler: a call whose request names a player on the other side of a block
// is refused, even a call written with no thought of blocks, in the words of the caller's side.
class BlockRulesTest : public EngineTest {
protected:
    Sandbox::Server sandbox;
    SecondPlayer blocker{*this, sandbox, SecondPlayer::NewAccount, "en"};
    SecondPlayer blocked{*this, sandbox, SecondPlayer::NewAccount, "en"};
};

TEST_F(BlockRulesTest, ACallNamingAPlayerOnTheOtherSideOfABlockIsRefusedInTheWordsOfTheCallersSide)
{
    ::common::MycodeRequest block;
    block.set_mycode(blocked.Mycode());
    blocker.Send(::block::BlockClient(blocker.Invoker()).Block(block));
    struct Call {
        const char* what;
        std::function<std::string(SecondPlayer& caller, const std::string& other)> refusal;
    };
    const Call calls[] = {
        {"friend points",
         [](SecondPlayer& caller, const std::string& other) {
             ::profile::GetFriendPointRequest request;
             request.set_mycode(other);
             return caller.RefusalOf(::profile::ProfileClient(caller.Invoker()).GetFriendPoint(request));
         }},
        {"a translation of a profile's words, the player named inside the request",
         [](SecondPlayer& caller, const std::string& other) {
             ::translate::TranslateRequest request;
             request.set_text("hello");
             request.mutable_user_param()->set_mycode(other);
             return caller.RefusalOf(::translate::TranslateClient(caller.Invoker()).Translate(request));
         }},
        {"a watering by the code",
         [](SecondPlayer& caller, const std::string& other) {
             ::common::MycodeRequest request;
             request.set_mycode(other);
             return caller.RefusalOf(::tree::TreeClient(caller.Invoker()).WaterV2(request));
         }},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.what);
        EXPECT_EQ(call.refusal(blocked, blocker.Mycode()), "UserNotFound");
        EXPECT_EQ(call.refusal(blocker, blocked.Mycode()), "BlockingUser");
    }
    // A profile tells the blocker of the block, and to the blocked player the blocker is no one to be found.
    ::common::MycodeRequest profile;
    profile.set_mycode(blocked.Mycode());
    EXPECT_TRUE(blocker.Send(::profile::ProfileClient(blocker.Invoker()).GetInfo(profile))->is_blocking());
    profile.set_mycode(blocker.Mycode());
    EXPECT_EQ(blocked.RefusalOf(::profile::ProfileClient(blocked.Invoker()).GetInfo(profile)), "UserNotFound");
}

// A call let through to meet the block in its own way must be one that the server has, so that a renamed call is not
// left outside the rule unseen.
TEST_F(BlockRulesTest, EveryCallWithAWayOfItsOwnIsOneTheServerHas)
{
    const auto& handlers = Sandbox::Registry::Instance().Handlers();
    for (const std::string_view way : Sandbox::BlockRules::CallsWithWaysOfTheirOwn()) {
        const bool many = way.ends_with('/') || way.ends_with('.');
        EXPECT_TRUE(std::ranges::any_of(handlers, [&](const auto& handler) {
            return many ? handler.first.starts_with(way) : handler.first == way;
        })) << way;
    }
}

} // namespace
} // namespace Verant::Pomlet
