#include "sandbox/Service.h"
#include "sandbox/services/GiftboxRules.h"
#include "social/sns.client.h"

#include <algorithm>
#include <cctype>

namespace Sandbox {

namespace {

constexpr std::int64_t RewardIntervalMilliseconds = 7LL * 24 * 60 * 60 * 1000;
/// What a network's reward holds: free GP, which waits in the gift box under its title.
constexpr const char* RewardItem = "9100-0-001-CU";
constexpr int RewardQuantity = 50;
constexpr const char* RewardTitle = "{{SNS報酬|SNS reward|社群獎勵}}";

/// The sandbox's stand-in for the network's official page, in the reader's language.
std::string OfficialPage(::social::SNSType type)
{
    const std::string page = "/Sns.html#" + ::social::SNSType_Name(type);
    return "{{sandbox://pages/ja" + page + "|sandbox://pages/en" + page + "|sandbox://pages/zh-TW" + page + "}}";
}

/// A network's reward goes into the player's gift box once, and the game is told at its next look.
void Reward(Call& call, ::social::SNSStatus& status, ::social::SNSType type)
{
    using Status = ::social::SNSStatus;
    struct Flag {
        bool (Status::*received)() const;
        void (Status::*receive)(bool);
    };
    // In the order of the network numbers.
    static constexpr Flag Flags[] = {
        {&Status::twitter_received, &Status::set_twitter_received},
        {&Status::facebook_received, &Status::set_facebook_received},
        {&Status::instagram_received, &Status::set_instagram_received},
        {&Status::youtube_received, &Status::set_youtube_received},
        {&Status::discord_received, &Status::set_discord_received},
    };
    Require(type >= 0 && type < static_cast<int>(std::size(Flags)));
    const Flag& flag = Flags[type];
    if ((status.*flag.received)())
        return;
    (status.*flag.receive)(true);
    GiftboxRules::DeliverItem(call, call.Caller(), RewardTitle, RewardItem, RewardQuantity);
    status.set_toaster_required(true);
}

} // namespace

// Each look tells of a new reward once.
SANDBOX_CALL(::social::SNS::GetSNSStatus)
{
    auto& status = call.State<::social::SNSStatus>();
    reply = status;
    status.set_toaster_required(false);
}

// Linking happens on the network's page, which the player is sent to; other networks' pages reward a first visit.
SANDBOX_CALL(::social::SNS::SNSLink)
{
    auto& status = call.State<::social::SNSStatus>();
    if (request.sns_type() == ::social::Twitter) {
        if (!status.twitter_linked()) {
            std::string id = "pom_" + call.Caller().Mycode();
            std::ranges::transform(id, id.begin(), [](unsigned char c) { return std::tolower(c); });
            status.set_twitter_linked(true);
            status.set_twitter_id(id);
        }
    } else {
        Reward(call, status, request.sns_type());
    }
    reply.set_sns_url(OfficialPage(request.sns_type()));
}

SANDBOX_CALL(::social::SNS::Follow)
{
    auto& status = call.State<::social::SNSStatus>();
    if (!status.twitter_linked())
        throw Refusal("SnsNotLinked", "{{先にアカウントを連携してください|Link your account first.|請先連動帳號}}");
    status.set_twitter_follow(true);
    Reward(call, status, ::social::Twitter);
    status.set_next_reward_date(call.Now() + RewardIntervalMilliseconds);
    reply.set_success(true);
    reply.set_sns_url(OfficialPage(::social::Twitter));
    reply.set_next_reward_date(status.next_reward_date());
    reply.set_twitter_id(status.twitter_id());
}

SANDBOX_CALL(::social::SNS::Disconnect)
{
    Require(request.sns_type() == ::social::Twitter);
    auto& status = call.State<::social::SNSStatus>();
    status.set_twitter_linked(false);
    status.set_twitter_follow(false);
    status.clear_twitter_id();
    status.clear_next_reward_date();
}

} // namespace Sandbox
