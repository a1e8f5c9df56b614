#pragma once

// The gift box's rules that the services which fill it share.

#include "giftbox/giftbox.pb.h"
#include "master/item_master.pb.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Refusal.h"
#include "sandbox/services/NoticeRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/UserSummary.h"
#include "sandbox/state/giftbox.pb.h"

#include <string>
#include <utility>

namespace Sandbox::GiftboxRules {

/// Whether the gift is taken by a feature of its own rather than from the box.
inline bool UsedElsewhere(const ::master::ClientItemMst& row)
{
    switch (row.type()) {
    case ::item_type_enum::FUNCTION_REVIVAL_GACHA_TICKET:
    case ::item_type_enum::FUNCTION_CONNECT_CARD:
    case ::item_type_enum::FUNCTION_SELECT_POMLET_CAGE:
    case ::item_type_enum::FUNCTION_SELECT_POMLET_CAGE_LIGHT:
        return true;
    default:
        return false;
    }
}

/// Gives a gift its key, and turns times given as offsets from `base` into moments.
inline void Stamp(Context& context, ::giftbox::GiftboxItem& gift, std::int64_t base)
{
    if (gift.key().empty())
        gift.set_key("gift-" + std::to_string(context.NextNumber("gift")));
    gift.set_delivery_time(base + gift.delivery_time());
    if (gift.expire_time() != 0)
        gift.set_expire_time(base + gift.expire_time());
    if (gift.send_time() == 0)
        gift.set_send_time(gift.delivery_time());
}

/// Takes away the gifts whose time ran out; a gift without an expiry waits for good.
inline void DropExpired(Context& context, stored::Giftbox& box)
{
    auto& gifts = *box.mutable_gifts();
    for (int index = gifts.size() - 1; index >= 0; --index) {
        const std::int64_t expiry = gifts.Get(index).expire_time();
        if (expiry > 0 && expiry <= context.Now())
            gifts.DeleteSubrange(index, 1);
    }
}

/// Where the gift of that key waits in the box, or -1.
inline int IndexOf(const stored::Giftbox& box, const std::string& key)
{
    for (int index = 0; index < box.gifts_size(); ++index)
        if (box.gifts(index).key() == key)
            return index;
    return -1;
}

/// A gift that a player gives another: the giver's name, code and pictures as the receiver sees them.
inline ::giftbox::GiftboxItem FromPlayer(const Player& giver, const Player& receiver)
{
    ::giftbox::GiftboxItem gift;
    gift.set_is_user_present(true);
    gift.set_mycode(giver.Mycode());
    gift.set_nickname(giver.State<stored::Profile>().hom_name());
    ::common::SimpleUserInfo shown;
    UserSummary::Fill(giver, receiver, shown);
    gift.set_thumb_url1(shown.hom().thumb_url());
    if (shown.pomlet_list_size() > 0)
        gift.set_thumb_url2(shown.pomlet_list(0).thumb_url());
    return gift;
}

/// Puts a gift into the player's box, delivered now.
inline void Deliver(Context& context, stored::Giftbox& box, ::giftbox::GiftboxItem gift)
{
    gift.set_delivery_time(0);
    Stamp(context, gift, context.Now());
    *box.add_gifts() = std::move(gift);
}

/// Puts a gift into a player's box, delivered now, and marks the box on their home screen until they look.
inline void Deliver(Context& context, const Player& receiver, ::giftbox::GiftboxItem gift)
{
    Deliver(context, receiver.State<stored::Giftbox>(), std::move(gift));
    NoticeRules::Raise(receiver, "giftbox");
}

/// Puts so many of an item of the masters into the player's box as a gift of the game's own, under a title, and marks
/// the box.
inline void DeliverItem(Context& context, const Player& receiver, std::string title, const std::string& itemId, int qty)
{
    Require(ItemRow(context, itemId) != nullptr);
    ::giftbox::GiftboxItem gift;
    gift.set_title(std::move(title));
    gift.set_item_id(itemId);
    gift.set_qty(qty);
    Deliver(context, receiver, std::move(gift));
}

} // namespace Sandbox::GiftboxRules
