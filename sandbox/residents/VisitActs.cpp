#include "island/visitor.client.h"
#include "present/coin_present.client.h"
#include "sandbox/residents/Acts.h"
#include "tree/tree.client.h"

// What a resident does on another player's island, through the same calls as the game's visit.
namespace Sandbox {

namespace {

/// Opens the island of the habit's target, which remembers the resident among its visitors; none when nobody is there.
std::optional<::island::VisitorHomeReply> Visit(Resident& resident, const stored::Habit& habit)
{
    const auto owner = resident.Target(habit);
    if (!owner)
        return std::nullopt;
    ::island::VisitorHomeParam request;
    request.set_mycode(*owner);
    return resident.Send(::island::Visitor::GetVisitorHome, request);
}

bool IsSet(const stored::Habit& habit, const std::string& option)
{
    const auto found = habit.options().find(option);
    return found != habit.options().end() && found->second == "true";
}

/// With the option water "true", waters the island's tree when it takes water from this visitor today.
void WaterIfAsked(Resident& resident, const stored::Habit& habit, const ::island::VisitorHomeReply& island)
{
    if (!IsSet(habit, "water") || !island.tree_info().waterable())
        return;
    ::common::MycodeRequest water;
    water.set_mycode(island.user_info().mycode());
    resident.Send(::tree::Tree::WaterV2, water);
}

/// With the option harvest "true", picks a fruit of the island's tree when it is ripe for this visitor: a friend who
/// has not picked one there today. The owner finds the thanks for it at the tree.
void HarvestIfAsked(Resident& resident, const stored::Habit& habit, const ::island::VisitorHomeReply& island)
{
    if (!IsSet(habit, "harvest") || !island.tree_info().fruits_info().harvestable())
        return;
    ::common::MycodeRequest harvest;
    harvest.set_mycode(island.user_info().mycode());
    resident.Send(::tree::Tree::HarvestV2, harvest);
}

/// What a visitor may do at the island's tree, as its habit asks.
void TendTheTree(Resident& resident, const stored::Habit& habit, const ::island::VisitorHomeReply& island)
{
    WaterIfAsked(resident, habit, island);
    HarvestIfAsked(resident, habit, island);
}

} // namespace

/// Drops by, and may water the tree or pick its fruit.
SANDBOX_RESIDENT_ACT("visit-island")
{
    if (const auto island = Visit(resident, habit))
        TendTheTree(resident, habit, *island);
}

/// Visits back one of those who came to its island, the next of them each time, and may water the tree or pick its
/// fruit. Refused while nobody has come.
SANDBOX_RESIDENT_ACT("return-visit")
{
    TendTheTree(resident, habit, resident.Send(::island::Visitor::GetReturnVisitorHome, {}));
}

/// Drops by, and sends the owner GP when the island offers it: to a friend, once a game day.
SANDBOX_RESIDENT_ACT("send-gp-present")
{
    const auto island = Visit(resident, habit);
    if (!island || !island->can_coin_present())
        return;
    ::common::MycodeRequest present;
    present.set_mycode(island->user_info().mycode());
    resident.Send(::present::CoinPresent::SendCoinPresent, present);
}

} // namespace Sandbox
