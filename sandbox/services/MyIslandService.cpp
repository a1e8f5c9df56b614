#include "myisland/myisland.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/IslandTree.h"
#include "sandbox/services/PlayerRules.h"

namespace Sandbox {

namespace {

/// The dd that a fed creature leaves on the first visit of a game day.
constexpr int DailyDroppingDd = 3;

} // namespace

SANDBOX_CALL(::myisland::MyIsland::GetMyIsland)
{
    // What the home screen shows beside the island: events, reminders, alerts; the sample world has none.
    reply.MergeFrom(call.World<::myisland::MyIslandReply>("home-screen"));
    // Once a game day every fed creature on the island leaves a dropping, credited to the player at once and reported
    // on that visit only.
    auto& island = IslandTree::Island(call);
    const std::int64_t today = GameDay(call.Now());
    auto& creatures = call.State<stored::Creatures>();
    if (island.excreted_day() != today) {
        island.set_excreted_day(today);
        std::int64_t total = 0;
        for (::pomlet::PomletInfo& pomlet : *creatures.mutable_pomlets()) {
            if (pomlet.member_status() == ::pomlet_enum::IN_STORAGE || pomlet.feed_info().satiation() <= 0)
                continue;
            pomlet.mutable_toilet_info()->set_excreted_dd(DailyDroppingDd);
            total += DailyDroppingDd;
        }
        auto& wallet = call.State<stored::Wallet>();
        wallet.set_free_dd(wallet.free_dd() + total);
    } else {
        // The droppings were shown on the last visit; the creatures start clean.
        for (::pomlet::PomletInfo& pomlet : *creatures.mutable_pomlets())
            pomlet.mutable_toilet_info()->set_excreted_dd(0);
    }
    for (const ::pomlet::PomletInfo& pomlet : creatures.pomlets()) {
        if (pomlet.member_status() != ::pomlet_enum::IN_STORAGE)
            *reply.mutable_my_island_pomlet()->add_pomlet_list() = pomlet;
    }
    *reply.mutable_tree_info()->mutable_tree_info() = IslandTree::Tree(call);
}

} // namespace Sandbox
