/*
 * Keeps up to three rambling creatures in step with a layout that changes. RambleItemIds reads the
 * wanted ids from the layout, and Follow compares them with the slots, disposes of what is no
 * longer wanted and fills free slots through Create. The slots are the shared state, and they may
 * change while Follow waits for a creature to be made. PickUp and Carry are static and touch no
 * slot, so they also serve creatures held elsewhere.
 */
#include "app/creatures/mini/RambleMiniPomletSlots.h"

#include "app/creatures/IslandDefine.h"
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/field/PotLayoutDefine.h"
#include "app/field/PotLayouter.h"

#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

namespace {

/// A carried creature turns only when the finger moves this far sideways in one step, in world units.
constexpr float TurnStep = 0.2f;
/// The creatures keep the size they have on the player's island.
constexpr float CreatureScale = 1.0f;

} // namespace

RambleMiniPomletSlots::RambleMiniPomletSlots(ICellMap& map, Ref<Node> parent,
                                             IslandRambleMiniPomlet::GetRambleData getRambleData)
    : map(map), parent(std::move(parent)), getRambleData(std::move(getRambleData))
{}

RambleMiniPomletSlots::~RambleMiniPomletSlots() = default;

// An entry counts by the type its position name maps to, not by its item id. An id that is placed
// twice is listed twice.
std::vector<std::string> RambleMiniPomletSlots::RambleItemIds(const std::vector<::island::IslandEquipItem>& layout)
{
    std::vector<std::string> ids;
    for (const auto& entry : layout)
        if (PotLayout::Define::DefineNameToItemType(entry.position()) == ::item_type_enum::ISLAND_RAMBLE)
            ids.push_back(entry.item_id());
    return ids;
}

// Matches creatures to items by id. With A, B and C in the slots and a new list of A, C, D, B is
// disposed of first, A and C stay where they are, and D takes slot 1, which B left.
Task<> RambleMiniPomletSlots::Follow(std::vector<std::string> rambleItemIds, int orderOffset)
{
    for (Ref<IslandRambleMiniPomlet>& ramble : slots)
        if (ramble && std::ranges::find(rambleItemIds, ramble->RambleItemId()) == rambleItemIds.end()) {
            ramble->Dispose();
            ramble = nullptr;
        }
    for (const std::string& itemId : rambleItemIds) {
        const auto holds = [&](const Ref<IslandRambleMiniPomlet>& ramble) {
            return ramble && ramble->RambleItemId() == itemId;
        };
        // This also passes over a repeated id once its first creature is in a slot.
        if (std::ranges::any_of(slots, holds))
            continue;
        const auto free = std::ranges::find_if(slots, [](const auto& ramble) { return !ramble; });
        if (free == slots.end())
            break;
        const auto slot = static_cast<std::size_t>(free - slots.begin());
        const Ref<IslandRambleMiniPomlet> created = co_await Create(itemId, slot, orderOffset);
        // A later change may have filled the slot while this one was made.
        if (created && !slots[slot])
            slots[slot] = created;
        else if (created)
            created->Dispose();
    }
}

// Makes the creature and starts it, but leaves it to Follow to put it in the slot; null means
// there is nothing to keep.
Task<Ref<IslandRambleMiniPomlet>> RambleMiniPomletSlots::Create(std::string itemId, std::size_t slot, int orderOffset)
{
    IslandRambleMiniPomlet::CreateParameter param;
    param.itemId = std::move(itemId);
    param.self = false;
    // Slots count from 0 and the start cells from 1, so slot 0 looks up 1 and slot 2 looks up 3.
    param.position = Pot::Define::PotLayoutRambleMiniPomletPosition.at(static_cast<int>(slot) + 1);
    param.direction = slot == 2 ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN;
    // Made with no layer offset of its own: how far in front of its cell it draws is the grid's order offset.
    param.layerOffset = 0;
    const Ref<IslandRambleMiniPomlet> ramble =
        co_await IslandRambleMiniPomlet::CreateAsync(param, CreatureScale, parent);
    // The item may bring no creature, or the island may have gone meanwhile.
    if (!ramble)
        co_return nullptr;
    // This is checked before the map and the lookup are used. A creature that arrives too late is
    // disposed of here, because the caller gets null and could not do it.
    if (IsDestroyed()) {
        ramble->Dispose();
        co_return nullptr;
    }
    // The empty last argument means that no announce callback is given for these creatures' cells.
    ramble->SetupCell(std::string(PotLayouter::LayerName), orderOffset, param.position, {});
    ramble->SetupAgent(map, getRambleData);
    ramble->Agent()->Start();
    co_return ramble;
}

// The slots are set to null as well as disposed of, because Follow takes a null slot as free.
void RambleMiniPomletSlots::Clear()
{
    for (Ref<IslandRambleMiniPomlet>& ramble : slots) {
        if (ramble)
            ramble->Dispose();
        ramble = nullptr;
    }
}

// Builds a new list at each call, so a list handed out earlier does not follow later changes to
// the slots.
RambleMiniPomletSlots::List RambleMiniPomletSlots::Live() const
{
    const auto live = std::make_shared<std::vector<Ref<IslandRambleMiniPomlet>>>();
    for (const auto& ramble : slots)
        if (ramble)
            live->push_back(ramble);
    return live;
}

bool RambleMiniPomletSlots::Holds(const PotCellObject* creature) const
{
    // Null is ruled out first, or it would match an empty slot.
    return creature && std::ranges::any_of(slots, [creature](const auto& ramble) { return ramble.Get() == creature; });
}

bool RambleMiniPomletSlots::PickUp(IslandRambleMiniPomlet& creature)
{
    IslandRambleMiniPomletAgent* agent = creature.Agent();
    if (!agent || !agent->Operable())
        return false;
    using Animation = IslandRambleMiniPomlet::AnimationType;
    // What the agent was doing is stopped before the pinch begins. The loop starts from the finish
    // callback of PinchIn; the cancel callback is empty, so a pinch that is cut short does not
    // lead into the loop.
    agent->Stop();
    agent->OperateAnimation(
        ActionReason::Operate, Animation::PinchIn,
        {agent, [agent] { agent->OperateLoopAnimation(ActionReason::Operate, Animation::PinchLoop); }}, {});
    return true;
}

void RambleMiniPomletSlots::Carry(PotCellObject& creature, Vec3 delta)
{
    // The z of the step is dropped, so dragging leaves the creature's depth as it was.
    creature.SetPosition(creature.GetNode().WorldPosition() + Vec3(delta.x, delta.y, 0));
    // The width is that of a single step and is not summed up: a step of -0.3 turns it to
    // LEFT_DOWN, while several steps of 0.1 in a row leave its facing alone.
    if (std::abs(delta.x) >= TurnStep)
        creature.SetDirection(delta.x < 0 ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN);
}

} // namespace Verant::Pomlet
