#include "giftcampaign/giftcampaign.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/GachaRules.h"

#include "enum/giftcampaign_enum.pb.h"

#include <charconv>

namespace Sandbox {

// The freebie of a gacha theme, once for each player and theme. The sandbox keeps no gift box, so the items go
// straight to the player's belongings; the reply names them as the gift box's.
SANDBOX_CALL(::giftcampaign::GiftCampaign::ReceiveDeedReward)
{
    Require(request.deed_type() == ::giftcampaign_enum::GACHA_THEME_VISIT);
    int themeId = 0;
    const auto& text = request.condition1();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), themeId);
    Require(error == std::errc() && end == text.data() + text.size());
    auto& record = call.State<stored::GachaRecord>();
    const auto& theme = RequireOpenTheme(call, record, themeId);
    if (!theme.has_freebie())
        throw Refusal::BadRequest();
    if (std::find(record.freebies().begin(), record.freebies().end(), themeId) != record.freebies().end())
        throw Refusal("AlreadyReceived", "{{もう受け取りました|You have already received this.|已經領取過了}}");
    record.add_freebies(themeId);
    for (const auto& item : theme.freebie().gained_item_list()) {
        GiveItem(call, call.State<stored::Inventory>(), call.State<stored::Wallet>(), item.item_id(), item.qty());
        *reply.add_gained_item_list() = item;
    }
}

} // namespace Sandbox
