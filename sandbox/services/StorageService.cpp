#include "pomlet/storage.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"

namespace Sandbox {

namespace {

/// The creatures in storage come after those on the island, each group by when it came.
std::vector<const ::pomlet::PomletInfo*> StorageOrder(const stored::Creatures& creatures)
{
    std::vector<const ::pomlet::PomletInfo*> ordered;
    for (const ::pomlet::PomletInfo& pomlet : creatures.pomlets())
        ordered.push_back(&pomlet);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto* left, const auto* right) {
        const bool leftAway = left->member_status() == ::pomlet_enum::IN_STORAGE;
        const bool rightAway = right->member_status() == ::pomlet_enum::IN_STORAGE;
        return leftAway != rightAway ? !leftAway : left->receive_time() < right->receive_time();
    });
    return ordered;
}

} // namespace

SANDBOX_NEW_PLAYER(Creatures)
{
    auto& creatures = player.State<stored::Creatures>();
    for (::pomlet::PomletInfo& pomlet : *creatures.mutable_pomlets()) {
        if (!pomlet.pomlet_uid().empty())
            continue;
        pomlet.set_pomlet_uid("pomlet-" + std::to_string(context.NextNumber("pomlet")));
        // The sample creatures were born a few days before they came to the island.
        pomlet.set_birth_time(context.Now() - 3 * MillisecondsPerDay);
        pomlet.set_receive_time(context.Now());
        pomlet.mutable_feed_info()->set_next_update_time(context.Now() + MillisecondsPerDay / 4);
        pomlet.mutable_smell_info()->set_next_update_time(context.Now() + MillisecondsPerDay / 4);
        pomlet.mutable_toilet_info()->set_next_update_time(context.Now() + MillisecondsPerDay / 4);
    }
}

SANDBOX_CALL(::pomlet::Storage::GetSummaryInfo)
{
    const auto& creatures = call.State<stored::Creatures>();
    reply.set_pomlet_count(creatures.pomlets_size());
    reply.set_slot_count(creatures.slot_count());
    reply.set_max_slot_count(creatures.max_slot_count());
}

SANDBOX_CALL(::pomlet::Storage::GetPomletList)
{
    Require(request.list_param().offset() >= 0 && request.list_param().limit() >= 0);
    const auto& creatures = call.State<stored::Creatures>();
    const auto& wanted = request.filter_info().pomlet_id_list();

    // Every cage: those with a creature, then the empty open ones, then those that can still be opened.
    std::vector<::pomlet::PomletStorageSlotInfo> slots;
    for (const ::pomlet::PomletInfo* pomlet : StorageOrder(creatures)) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), pomlet->pomlet_id()) == wanted.end())
            continue;
        auto& slot = slots.emplace_back();
        slot.set_status(::pomlet_enum::POMLET_SLOT);
        *slot.mutable_pomlet_info() = *pomlet;
    }
    if (wanted.empty()) {
        for (int index = creatures.pomlets_size(); index < creatures.max_slot_count(); ++index)
            slots.emplace_back().set_status(index < creatures.slot_count() ? ::pomlet_enum::EMPTY_SLOT
                                                                           : ::pomlet_enum::OPENABLE_SLOT);
    }

    const auto offset = static_cast<std::size_t>(request.list_param().offset());
    const auto limit = static_cast<std::size_t>(request.list_param().limit());
    for (std::size_t index = offset; index < slots.size() && index < offset + limit; ++index)
        *reply.add_list() = slots[index];
    reply.set_next_offset(offset + limit < slots.size() ? static_cast<int>(offset + limit) : -1);
}

} // namespace Sandbox
