/*
 * Answers a player's calls about the items they hold: lists by category, free feed, stock that
 * expires, and locks. The calls share the stored inventory, while an item's category, type and
 * lifetime come from its master row, looked up by item id. Expiry times are kept beside the items
 * in a map by item id, which is filled here for a new player and read when expiring stock is asked
 * for.
 */
#include "item/user_item.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/PrivateListRules.h"

namespace Sandbox {

SANDBOX_NEW_PLAYER(Inventory)
{
    auto& inventory = player.State<stored::Inventory>();
    for (::item::UserItem& item : *inventory.mutable_items()) {
        // A zero time means that none was given. It is filled in before the expiry below is worked
        // out, which counts from it.
        if (item.create_time() == 0) {
            item.set_create_time(context.Now());
            item.set_update_time(context.Now());
        }
        const auto* row = ItemRow(context, item.id());
        // An item created at 1000 with a lifetime of 500 expires at 1500. One without a master row
        // or with no lifetime gets no entry in the map.
        if (const std::int64_t lifetime = row ? ItemLifetime(*row) : 0; lifetime > 0)
            (*inventory.mutable_expire_at())[item.id()] = item.create_time() + lifetime;
    }
}

SANDBOX_CALL(::useritem::UserItemEntity::UserItemList)
{
    const auto& inventory = call.State<stored::Inventory>();
    // One list for every category asked for, also when it is empty, so that the client knows it is current.
    for (const ::useritem::UserItemSearch& search : request.search_list()) {
        auto& list = *reply.add_list();
        list.set_category(search.category());
        for (const ::item::UserItem& item : inventory.items()) {
            const auto* row = ItemRow(call, item.id());
            if (!row || row->category() != search.category())
                continue;
            // An empty type list asks for every type in the category.
            const auto& types = search.type_list();
            if (types.empty() || std::find(types.begin(), types.end(), row->type()) != types.end())
                *list.add_item_list() = item;
        }
    }
    // The new ids are copied, not cleared, so asking again gives them again.
    if (request.need_new_item_list())
        *reply.mutable_new_item_id_list() = inventory.new_item_ids();
}

SANDBOX_CALL(::useritem::UserItemEntity::GetFreeFeedItemList)
{
    auto& inventory = call.State<stored::Inventory>();
    // The refill comes before the copy, so that the reply already shows what it added.
    RefillFreeFeed(call, inventory);
    *reply.mutable_free_feed_item_list()->mutable_items() = inventory.free_feed();
}

SANDBOX_CALL(::useritem::UserItemEntity::GetUserExpirationItemInfo)
{
    Require(request.expire_item_type() != ::item_enum::EXPIRATION_ITEM_TYPE_NONE);
    // Every type other than HP_RECOVERY and the refused NONE is answered with lottery tickets.
    const auto wanted = request.expire_item_type() == ::item_enum::HP_RECOVERY ? ::item_enum::recovery
                                                                               : ::item_enum::air_lottery_ticket;
    auto& inventory = call.State<stored::Inventory>();
    // Expired items go first, or the stock counted below would include them.
    DropExpiredItems(call, inventory);
    for (const ::item::UserItem& item : inventory.items()) {
        const auto* row = ItemRow(call, item.id());
        if (!row || row->category() != wanted || item.stock() <= 0)
            continue;
        (*reply.mutable_stock_map())[item.id()] = item.stock();
        // Stock without an expiry time appears in the stock map alone.
        if (const auto expiry = inventory.expire_at().find(item.id()); expiry != inventory.expire_at().end()) {
            auto& info = *reply.add_expire_info();
            info.set_exp_dt(expiry->second);
            info.set_item_id(item.id());
            info.set_item_count(item.stock());
        }
    }
    // The soonest first: that is the one a recovery takes, and the one the player is warned of.
    std::ranges::stable_sort(*reply.mutable_expire_info(), {}, &::useritem::UserItemExpireInfo::exp_dt);
}

SANDBOX_CALL(::useritem::UserItemEntity::SetItemLockStatus)
{
    auto& items = *call.State<stored::Inventory>().mutable_items();
    auto& lists = call.State<stored::Lists>();
    // A locked copy is kept out of the list of duplicates, and an unlocked one is shown there again.
    for (const std::string& itemId : request.item_id_list()) {
        auto& item = RequireRow(items, &::item::UserItem::id, itemId);
        item.set_is_locked(request.do_lock());
        if (request.do_lock())
            Hide(lists, item, call.Now());
        else
            Show(lists, item);
    }
}

} // namespace Sandbox
