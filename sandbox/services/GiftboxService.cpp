#include "giftbox/giftbox.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/BlockRules.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/MyShopRules.h"
#include "sandbox/services/NoticeRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/StorageRules.h"
#include "sandbox/services/TrickRules.h"
#include "sandbox/state/giftbox.pb.h"

#include <algorithm>
#include <string>

// The gift box: gifts from the game and from friends wait in it until the player takes them, one by one or all at
// once. Taking one moves it to the history with the time it was opened; a gift whose time has run out goes away.
// A gift that a feature of its own uses (a creature cage, a connect card, a revival ticket) is taken there instead; a
// gift of a species is a newborn of it, which goes to storage and is taken only one by one.
namespace Sandbox {

namespace {

/// The most gifts that the box tells of.
constexpr int MostGifts = 500;
/// The most entries that a history tells of, the latest.
constexpr int MostHistory = 100;

/// Hands the gift's contents to the player and moves it to the history. A gift of a species is a newborn that goes to
/// storage.
void Take(Call& call, stored::Giftbox& box, int index)
{
    ::giftbox::GiftboxItem gift = box.gifts(index);
    if (!ItemRow(call, gift.item_id()) && StorageRules::IsSpecies(call, gift.item_id()))
        StorageRules::GiveNewborn(call, gift.item_id());
    else if (!LearnTrick(call, gift.item_id()))
        GiveItem(call, call.State<stored::Inventory>(), call.State<stored::Wallet>(), gift.item_id(), gift.qty());
    gift.set_open_time(call.Now());
    *box.add_received() = gift;
    box.mutable_gifts()->DeleteSubrange(index, 1);
}

/// Whose pictures a record carries: a gift carries its giver's, the record of a present sent the sender's own.
enum class Pictures { Giver, Own };

/// A record as the player sees it. The other player of a record who has since blocked the player is named by the code
/// alone, as their profile names them to the player: their name goes, and so do their pictures, whose addresses show
/// whatever picture they have now. So does the name of their shop where it is their name, on what the player bought
/// there. What the record holds stays.
void SeenBy(Call& call, ::giftbox::GiftboxItem& gift, Pictures pictures)
{
    if (gift.mycode().empty())
        return;
    const auto other = FriendRules::AnyByMycode(call, gift.mycode());
    if (!other || !BlockRules::Blocks(*other, call.Caller().Mycode()))
        return;
    gift.clear_nickname();
    if (!gift.is_user_present() && MyShopRules::NamesTheOwner(gift.text()))
        gift.clear_text();
    if (pictures == Pictures::Giver) {
        gift.clear_thumb_url1();
        gift.clear_thumb_url2();
    }
}

void Listed(Call& call, const google::protobuf::RepeatedPtrField<::giftbox::GiftboxItem>& gifts,
            ::giftbox::GiftboxListReply& reply, int most = MostGifts, Pictures pictures = Pictures::Giver)
{
    // The latest first.
    for (int index = gifts.size() - 1; index >= 0 && reply.giftboxes_size() < most; --index)
        SeenBy(call, *reply.add_giftboxes() = gifts.Get(index), pictures);
    reply.set_max_item(MostGifts);
}

/// The gifts that wait in the box, the latest delivered first, as every answer that lists them gives them.
void ListedWaiting(Call& call, const stored::Giftbox& box, ::giftbox::GiftboxListReply& reply)
{
    Listed(call, box.gifts(), reply);
    std::stable_sort(reply.mutable_giftboxes()->begin(), reply.mutable_giftboxes()->end(),
                     [](const auto& one, const auto& other) { return one.delivery_time() > other.delivery_time(); });
}

} // namespace

SANDBOX_NEW_PLAYER(Giftbox)
{
    auto& box = player.State<stored::Giftbox>();
    for (::giftbox::GiftboxItem& gift : *box.mutable_gifts())
        GiftboxRules::Stamp(context, gift, context.Now());
    // What waits in the box from the start is marked on the home screen, as any gift that arrives later is.
    if (!box.gifts().empty())
        NoticeRules::Raise(player, "giftbox");
}

SANDBOX_CALL(::giftbox::Giftbox::List)
{
    auto& box = call.State<stored::Giftbox>();
    GiftboxRules::DropExpired(call, box);
    ListedWaiting(call, box, reply);
}

SANDBOX_CALL(::giftbox::Giftbox::History)
{
    Listed(call, call.State<stored::Giftbox>().received(), reply, MostHistory);
    // The history names every gift by its record's name: one of the game's own goes by the title it came under, also
    // one taken before the game named its gifts so.
    for (::giftbox::GiftboxItem& gift : *reply.mutable_giftboxes())
        if (!gift.is_user_present() && gift.nickname().empty())
            gift.set_nickname(gift.title());
}

SANDBOX_CALL(::giftbox::Giftbox::PresentHistory)
{
    Listed(call, call.State<stored::Giftbox>().sent(), reply, MostHistory, Pictures::Own);
}

SANDBOX_CALL(::giftbox::Giftbox::Open)
{
    auto& box = call.State<stored::Giftbox>();
    GiftboxRules::DropExpired(call, box);
    const int index = GiftboxRules::IndexOf(box, request.key());
    if (index < 0)
        throw Refusal("GiftNotFound", "{{このプレゼントはもう受け取られているか、期限が過ぎています|This present has "
                                      "already been received or has run out.|這個禮物已經領取過或已過期}}");
    const ::giftbox::GiftboxItem& gift = box.gifts(index);
    const auto* row = ItemRow(call, gift.item_id());
    if (!row && StorageRules::IsSpecies(call, gift.item_id())) {
        // A creature: the reply names its species, and it waits in storage.
        reply.set_pomlet_id(gift.item_id());
        Take(call, box, index);
        return;
    }
    if (!row || GiftboxRules::UsedElsewhere(*row))
        throw Refusal::BadRequest();
    reply.set_item_id(gift.item_id());
    reply.set_qty(gift.qty());
    Take(call, box, index);
}

SANDBOX_CALL(::giftbox::Giftbox::BulkOpen)
{
    auto& box = call.State<stored::Giftbox>();
    GiftboxRules::DropExpired(call, box);
    // Each gift taken is one entry, in the order of the box, so that the game counts the presents the player got.
    for (int index = box.gifts_size() - 1; index >= 0; --index) {
        const ::giftbox::GiftboxItem& gift = box.gifts(index);
        const auto* row = ItemRow(call, gift.item_id());
        if (!row || GiftboxRules::UsedElsewhere(*row)) {
            reply.set_exists_excluded(true);
            continue;
        }
        auto& item = *reply.add_received_items();
        item.set_item_id(gift.item_id());
        item.set_qty(gift.qty());
        Take(call, box, index);
    }
    if (box.gifts_size() > 0)
        ListedWaiting(call, box, *reply.mutable_updated_giftbox());
}

} // namespace Sandbox
