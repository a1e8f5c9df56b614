/*
 * Lets a player trade a connect card from the gift box for one item out of the gacha themes that
 * the card names. The game asks for the candidate themes, then uses the card on a theme, gacha and
 * item, and may afterwards send a comment. The first two calls find the card anew from its gift
 * key through RequireCard. The comment comes when the card has already left the waiting gifts, so
 * it relies on the used keys that UseConnectCard records.
 */
#include "connectcard/connectcard.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/GuaranteeRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/connectcard.pb.h"
#include "sandbox/state/giftbox.pb.h"

#include <algorithm>
#include <string_view>

namespace Sandbox {

namespace {

const stored::ConnectCardWorld& Cards(Call& call)
{
    return call.World<stored::ConnectCardWorld>("connect-cards");
}

/// The card of the key that waits in the caller's box; a key of another player's, a used one or another gift is
/// refused.
const stored::ConnectCardWorld::Card& RequireCard(Call& call, const std::string& giftKey)
{
    auto& box = call.State<stored::Giftbox>();
    // Expired gifts go first, so that an expired card is not found. The index is taken only
    // afterwards, because dropping gifts can move the others.
    GiftboxRules::DropExpired(call, box);
    const int index = GiftboxRules::IndexOf(box, giftKey);
    if (index >= 0) {
        const auto* row = ItemRow(call, box.gifts(index).item_id());
        if (row && row->type() == ::item_type_enum::FUNCTION_CONNECT_CARD)
            for (const auto& card : Cards(call).cards())
                if (card.item_id() == row->id())
                    return card;
    }
    throw Refusal("ConnectCardNotFound", "{{このコネクトカードはつかえません|This connect card cannot be used.|"
                                         "這張連結卡無法使用}}");
}

/// Whether the item is a reward of that gacha of the theme.
bool IsRewardOf(const stored::GachaWorld::Theme& theme, int gachaId, const std::string& itemId)
{
    // The gacha is looked up within the theme, so a gacha of another theme does not count even if
    // it holds the item.
    const auto* gacha = FindGacha(theme, gachaId);
    if (!gacha)
        return false;
    for (const auto& reward : gacha->detail().item_list())
        for (const auto& item : reward.item_list())
            if (item.item_id() == itemId)
                return true;
    return false;
}

/// A refusal that zezジャ says in the call; the card stays in the box.
void Refuse(::connectcard::UseConnectCardReply& reply, std::string_view message)
{
    // Written into the reply instead of thrown, so the caller must return by itself before it
    // changes anything.
    reply.mutable_response_header()->set_status_code(::common_enum::WITH_ERROR_MESSAGE);
    reply.mutable_response_header()->set_err_msg(std::string(message));
}

} // namespace

SANDBOX_CALL(::connectcard::ConnectCard::GetCandidateGachaThemeList)
{
    const auto& card = RequireCard(call, request.gift_key());
    for (const int themeId : card.theme_ids()) {
        const auto* theme = FindTheme(call, themeId);
        // A theme that the card names but that is not found is left out, and the others are still
        // offered.
        if (!theme)
            continue;
        auto& summary = *reply.add_candidate_theme_list();
        summary.set_gacha_theme_id(theme->theme_id());
        summary.set_title(theme->name());
        summary.set_text(theme->text());
        summary.set_image_url(theme->image_url());
        summary.set_start_time(theme->start_at());
        summary.set_end_time(theme->end_at());
    }
}

SANDBOX_CALL(::connectcard::ConnectCard::UseConnectCard)
{
    const auto& card = RequireCard(call, request.gift_key());
    // The choice comes from the game, so it is checked again here: the theme must be on this
    // card's own list, even if it exists otherwise.
    const bool candidate = std::ranges::find(card.theme_ids(), request.gacha_theme_id()) != card.theme_ids().end();
    const auto* theme = candidate ? FindTheme(call, request.gacha_theme_id()) : nullptr;
    if (!theme || !IsRewardOf(*theme, request.gacha_mst_id(), request.item_id())) {
        Refuse(reply, "{{そのアイテムはえらべないみたい…ほかのアイテムをえらんでね|That item can't be chosen... please "
                      "pick another.|好像不能選那個道具…請選別的吧}}");
        return;
    }
    // The card leaves the box as taken, and the chosen item comes in its place.
    auto& box = call.State<stored::Giftbox>();
    // RequireCard returns the card and not its place in the box. The key is surely found here,
    // since RequireCard has just found it and the box has not changed since.
    const int index = GiftboxRules::IndexOf(box, request.gift_key());
    ::giftbox::GiftboxItem used = box.gifts(index);
    // The gift was copied before this, so it outlives the removal of its row below.
    used.set_open_time(call.Now());
    *box.add_received() = used;
    box.mutable_gifts()->DeleteSubrange(index, 1);

    GuaranteeRules::DeliverPick(call, call.Caller(), Cards(call).giver(), request.item_id(), 1);
    // AppendAdditionalResponse accepts a comment only for a key in this list.
    call.State<stored::ConnectCardUses>().add_used_keys(request.gift_key());
    reply.mutable_gained_item()->set_item_id(request.item_id());
    reply.mutable_gained_item()->set_qty(1);
}

SANDBOX_CALL(::connectcard::ConnectCard::AppendAdditionalResponse)
{
    const auto& used = call.State<stored::ConnectCardUses>().used_keys();
    if (std::ranges::find(used, request.gift_key()) == used.end())
        throw Refusal("ConnectCardNotUsed", "{{まだコネクトカードをつかっていません|The connect card has not been "
                                            "used yet.|還沒有使用連結卡}}");
    GuaranteeRules::RequireComment(request.user_response_text());
    // The comment is kept under the gift key with a prefix that marks it as a card's: key 7
    // becomes connectcard:7.
    GuaranteeRules::KeepComment(call, call.State<stored::GuaranteeComments>(), "connectcard:" + request.gift_key(),
                                request.user_response_text());
}

} // namespace Sandbox
