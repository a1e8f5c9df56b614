// The members' club's item shop room: what its signage shows, and the month's free item, which a member takes once a
// month (Japan time) into the gift box.

#include "sandbox/Service.h"
#include "sandbox/services/ClubShopRules.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/state/clubshop.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "voxitemshop/voxitemshop.client.h"

#include <cstdint>
#include <ctime>

namespace Sandbox {

namespace {

const ::voxitemshop::GetDisplayInfoReply& Display(Call& call)
{
    return call.World<::voxitemshop::GetDisplayInfoReply>("club-shop/display");
}

/// The month of a moment in Japan, as year × 100 + month.
int JapanMonth(std::int64_t now)
{
    // The offset is added before the division, so that gmtime_r, which applies no time zone, reads
    // out Japan's calendar. Japan is nine hours ahead of UTC, so 15:00 UTC on 31 January already
    // counts as February.
    const std::time_t seconds = static_cast<std::time_t>((now + JapanOffsetMilliseconds) / 1000);
    std::tm date{};
    gmtime_r(&seconds, &date);
    // tm_year counts from 1900 and tm_mon from 0: March 2025 is (125 + 1900) * 100 + 2 + 1 =
    // 202503.
    return (date.tm_year + 1900) * 100 + date.tm_mon + 1;
}

// Only the month of the last receipt is kept for each product. A new month therefore frees the
// item with no reset, and a product without an entry counts as not received.
bool ReceivedThisMonth(Call& call, const std::string& productId)
{
    const auto& freebies = call.State<stored::ClubShopRecord>().freebies();
    const auto found = freebies.find(productId);
    return found != freebies.end() && found->second == JapanMonth(call.Now());
}

} // namespace

SANDBOX_CALL(::voxitemshop::VoxItemShop::GetDisplayInfo)
{
    ClubShopRules::RequireMember(call);
    reply = Display(call);
}

SANDBOX_CALL(::voxitemshop::VoxItemShop::GetFreebieReceiveStatus)
{
    ClubShopRules::RequireMember(call);
    // Only the product on display now has a status to ask for.
    Require(request.product_id() == Display(call).display_product_id());
    reply.set_request_time(call.Now());
    reply.set_received(ReceivedThisMonth(call, request.product_id()));
}

SANDBOX_CALL(::voxitemshop::VoxItemShop::ReceiveFreebie)
{
    ClubShopRules::RequireMember(call);
    const auto& display = Display(call);
    // A display may name a product but no item; then there is nothing to give and the request is
    // turned down.
    Require(request.product_id() == display.display_product_id() && !display.display_item_id().empty());
    // This must come before the month is written below, since that write makes the answer true for
    // the rest of the month.
    if (ReceivedThisMonth(call, request.product_id()))
        throw Refusal("VoxFreebieReceived",
                      "{{今月のご優待アイテムは受け取り済みです|You have already taken this month's "
                      "member item.|本月的會員優待道具已經領取過了}}");
    (*call.State<stored::ClubShopRecord>().mutable_freebies())[request.product_id()] = JapanMonth(call.Now());
    ::giftbox::GiftboxItem gift;
    gift.set_title("{{V.O.X.クラブ|V.O.X. Club|V.O.X.俱樂部}}");
    gift.set_text("{{今月のご優待アイテム|This month's member item|本月的會員優待道具}}");
    gift.set_item_id(display.display_item_id());
    gift.set_qty(1);
    GiftboxRules::Deliver(call, call.Caller(), std::move(gift));
}

} // namespace Sandbox
