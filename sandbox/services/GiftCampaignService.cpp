/*
 * Hands out one-time rewards, for visiting a gacha theme and for pressing a news button. Each call
 * checks that the offer is open and unclaimed, then notes the claim in the player's state and
 * gives the items. Theme freebies travel through the gift box, whereas campaign rewards go
 * straight to inventory and wallet.
 */
#include "giftcampaign/giftcampaign.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/NewsRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"

#include "enum/giftcampaign_enum.pb.h"

#include <charconv>

namespace Sandbox {

// The freebie of a gacha theme, once for each player and theme. Its items wait in the gift box under the freebie's
// title, as the game tells the player; the reply names them.
SANDBOX_CALL(::giftcampaign::GiftCampaign::ReceiveDeedReward)
{
    Require(request.deed_type() == ::giftcampaign_enum::GACHA_THEME_VISIT);
    int themeId = 0;
    const auto& text = request.condition1();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), themeId);
    // The whole text must be a number that fits an int: "12" passes, while "12a" and " 12" are
    // refused.
    Require(error == std::errc() && end == text.data() + text.size());
    auto& record = call.State<stored::GachaRecord>();
    const auto& theme = RequireOpenTheme(call, record, themeId);
    if (!theme.has_freebie())
        throw Refusal::BadRequest();
    if (std::find(record.freebies().begin(), record.freebies().end(), themeId) != record.freebies().end())
        throw Refusal("AlreadyReceived", "{{もう受け取りました|You have already received this.|已經領取過了}}");
    // The gacha theme calls read this same list to stop offering the freebie.
    record.add_freebies(themeId);
    for (const auto& item : theme.freebie().gained_item_list()) {
        ::giftbox::GiftboxItem gift;
        gift.set_title(theme.freebie().title());
        gift.set_text(theme.freebie().detail_text());
        gift.set_item_id(item.item_id());
        gift.set_qty(item.qty());
        // Deliver stamps the gift with the present time and marks the box on the home screen.
        GiftboxRules::Deliver(call, call.Caller(), std::move(gift));
        *reply.add_gained_item_list() = item;
    }
}

// The reward of a news button, once for each player while the campaign runs.
SANDBOX_CALL(::giftcampaign::GiftCampaign::AchieveSimpleCampaign)
{
    const auto& campaigns = call.World<stored::GiftCampaigns>(NewsRules::Folder).campaigns();
    const auto campaign = std::ranges::find(campaigns, request.simple_gift_campaign_id(), &stored::GiftCampaign::id);
    // The term includes its start and excludes its end. An unknown campaign gets the same answer
    // as one out of term, as a status rather than a refusal.
    if (campaign == campaigns.end() || call.Now() < campaign->term().start_time() ||
        call.Now() >= campaign->term().end_time()) {
        reply.set_status(::giftcampaign_enum::OUT_OF_PERIOD);
        return;
    }
    auto& claims = call.State<stored::CampaignClaims>();
    if (std::ranges::find(claims.campaign_ids(), campaign->id()) != claims.campaign_ids().end()) {
        reply.set_status(::giftcampaign_enum::ALREADY_ACHIEVED);
        return;
    }
    auto& inventory = call.State<stored::Inventory>();
    auto& wallet = call.State<stored::Wallet>();
    for (const auto& reward : campaign->rewards())
        GiveItem(call, inventory, wallet, reward.item_id(), reward.qty());
    // The claim is noted by campaign id, which is what the check above looks for on the next call.
    claims.add_campaign_ids(campaign->id());
    reply.set_status(::giftcampaign_enum::REQUEST_ACCEPTED);
}

} // namespace Sandbox
