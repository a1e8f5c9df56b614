#include "chatgen1/roadmap/roadmap.pb.h"
#include "master/trick_master.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/QuestRules.h"
#include "sandbox/services/TrickRules.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/street.pb.h"
#include "street/streetdropitem.client.h"
#include "trick/zodovodi.pb.h"

#include <algorithm>

namespace Sandbox {
namespace {

const google::protobuf::RepeatedPtrField<::street::StreetDropItemInfo>& Drops(Call& call)
{
    return call.World<::street::GetStreetDropItemInfoResponse>("street-drops").street_drop_item_list();
}

/// A side of the term at 0 or below is open; the start is inside the term and the end is not.
bool InTerm(const ::street::StreetDropItemInfo& drop, std::int64_t now)
{
    return (drop.start_time() <= 0 || drop.start_time() <= now) && (drop.end_time() <= 0 || now < drop.end_time());
}

void ListDrops(Call& call, ::street::GetStreetDropItemInfoResponse& reply, bool all)
{
    for (const auto& drop : Drops(call))
        if (all || InTerm(drop, call.Now()))
            *reply.add_street_drop_item_list() = drop;
    for (const std::string& id : call.State<stored::StreetDrops>().acquired())
        reply.add_acquired_street_drop_item_id_list(id);
}

/// A drop in one of the members' club's rooms, other than the garden's food, is the club's members-first gift: the
/// client tells only its words.
bool IsClubPrecedeGift(Call& call, const ::street::StreetDropItemInfo& drop)
{
    if (drop.event_type() == ::streetdropitem_enum::VOX_GARDEN)
        return false;
    const bool food = std::ranges::any_of(drop.reward_list(), [&](const ::street::StreetDropItemReward& reward) {
        const auto* row = ItemRow(call, reward.reward().item_id());
        return row && row->category() == ::item_enum::food;
    });
    if (food)
        return false;
    const auto& club = call.World<::roadmap::GetVoxMapInfoRes>("masters/club-map");
    return std::ranges::any_of(club.vox_map_list(),
                               [&](const ::roadmap::VoxMapInfo& map) { return map.ar_id() == drop.area_id(); });
}

} // namespace

// The drops that lie in the streets now, and those the caller has already picked up.
SANDBOX_CALL(::street::StreetDropItem::GetStreetDropItemInfo)
{
    ListDrops(call, reply, false);
}

SANDBOX_CALL(::street::StreetDropItem::GetStreetDropItemInfoAll)
{
    ListDrops(call, reply, true);
}

// Each player picks a drop up once, while it lies; its rewards go straight to the player's belongings, and a trick
// among them is learnt.
SANDBOX_CALL(::street::StreetDropItem::PickUpStreetDropItem)
{
    const auto& drops = Drops(call);
    const auto drop = std::ranges::find(drops, request.street_drop_item_event_id(),
                                        &::street::StreetDropItemInfo::street_drop_item_event_id);
    if (drop == drops.end())
        throw Refusal::BadRequest();
    if (!InTerm(*drop, call.Now()))
        throw Refusal("StreetDropItemOutOfTerm", "{{もうひろえません|This can no longer be picked up.|已經不能撿了}}");
    // What lies in the club's rooms is the members', as the rooms are, however a client asks for it; and a drop is
    // picked up where it lies, by a player in its room.
    Park::RequireOpenTo(call, call.Caller(), drop->area_id());
    Park::RequireSeatedAt(call, call.Caller(), drop->gate_id(), drop->area_id());
    auto& picked = *call.State<stored::StreetDrops>().mutable_acquired();
    if (std::ranges::find(picked, drop->street_drop_item_event_id()) != picked.end())
        throw Refusal("StreetDropItemAlreadyAcquired",
                      "{{もうひろいました|You have already picked this up.|已經撿過了}}");
    picked.Add(std::string(drop->street_drop_item_event_id()));

    auto& inventory = call.State<stored::Inventory>();
    auto& wallet = call.State<stored::Wallet>();
    // A club garden's crop goes to the belongings whatever the drop says, as the game harvests it.
    const bool toGiftBox = drop->receive_type() == ::streetdropitem_enum::PRESENT_BOX &&
                           drop->event_type() != ::streetdropitem_enum::VOX_GARDEN;
    for (const auto& reward : drop->reward_list()) {
        if (LearnTrick(call, reward.reward().item_id()))
            continue;
        if (toGiftBox)
            GiftboxRules::DeliverItem(call, call.Caller(), reward.title(), reward.reward().item_id(),
                                      reward.reward().quantity());
        else
            GiveItem(call, inventory, wallet, reward.reward().item_id(), reward.reward().quantity());
    }
    reply.set_street_drop_item_event_id(drop->street_drop_item_event_id());
    *reply.mutable_reward_list() = drop->reward_list();
    if (IsClubPrecedeGift(call, *drop))
        reply.set_popup_type(::streetdropitem_enum::VOX_PRECEDE_GP);
    QuestRules::Count(call, QuestAct::PickUpStreetDrop);
}

} // namespace Sandbox
