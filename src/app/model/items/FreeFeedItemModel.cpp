/*
 * Holds the free food and its effects in two maps keyed by item id, and tells when they must be
 * loaded again. UpdateItems fills both from one reply and stamps the time that Dirty measures
 * from. SetQty leaves that stamp alone, so a changed count never puts off the next load.
 */
#include "app/model/items/FreeFeedItemModel.h"

#include "app/core/TimeUtility.h"
#include "engine/core/Shared.h"
#include "item/user_item.pb.h"

namespace Verant::Pomlet {

namespace {

/// Puts the incoming rows at the end, each in the place of the held row of its item.
template<typename Row>
void Replace(OrderedMap<std::string, Ref<const Row>>& held,
             const Ref<const ::useritem::GetFreeFeedItemListReply>& reply,
             const google::protobuf::RepeatedPtrField<Row>& incoming, const std::string& (Row::*itemId)() const)
{
    for (const Row& row : incoming) {
        held.Remove((row.*itemId)());
        held.Set((row.*itemId)(), PartOf(reply, row));
    }
}

} // namespace

bool FreeFeedItemModel::Dirty() const
{
    if (ownItems.empty())
        return true;
    const DateTime now = TimeUtility::CurrentUtc();
    // The comparison below sees only the day's number: without this test, a load on the 5th would
    // look current on the 5th of the next month.
    if (now - updatedTime > TimeSpan::FromHours(24))
        return true;
    // The free food turns over at the device's midnight.
    return now.ToLocal().Day() != updatedTime.ToLocal().Day();
}

int FreeFeedItemModel::HavingCount(const std::string& itemId) const
{
    const auto* item = ownItems.Find(itemId);
    return item ? (*item)->qty() : -1;
}

Ref<const ::item::FeedEffectData> FreeFeedItemModel::GetEffectData(const std::string& itemId) const
{
    const auto* effect = ownEffects.Find(itemId);
    return effect ? *effect : nullptr;
}

void FreeFeedItemModel::SetQty(const std::string& itemId, int qty)
{
    const auto* held = ownItems.Find(itemId);
    if (!held)
        return;
    ::common::ItemWithQty changed = **held;
    // The held row is const and may be shared with lists that Items gave out, so a copy takes the
    // new count; those lists keep the old one.
    changed.set_qty(qty);
    ownItems.Set(itemId, Share(std::move(changed)));
}

void FreeFeedItemModel::UpdateItems(const Ref<const ::useritem::GetFreeFeedItemListReply>& reply)
{
    if (!reply)
        return;
    Replace(ownItems, reply, reply->free_feed_item_list().items(), &::common::ItemWithQty::item_id);
    Replace(ownEffects, reply, reply->effect_list(), &::item::FeedEffectData::item_id);
    updatedTime = TimeUtility::CurrentUtc();
}

} // namespace Verant::Pomlet
