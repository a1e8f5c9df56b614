#pragma once

#include "app/creatures/mini/IslandRambleMiniPomlet.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace island {
class IslandEquipItem;
}

namespace Verant::Pomlet {

class ICellMap;
class PotCellObject;

/// The rambling creatures of an island whose layout is being changed: one for each placed ramble item, in three
/// slots that start from cells of their own, so that a creature keeps its place while the others come and go. The
/// redecoration scene and the shops' island preview use it. The player may pick a creature up and carry it, on these
/// islands and on the home island alike.
class RambleMiniPomletSlots final : public Object {
public:
    static constexpr std::size_t SlotCount = 3;
    using Slots = std::array<Ref<IslandRambleMiniPomlet>, SlotCount>;
    using List = std::shared_ptr<std::vector<Ref<IslandRambleMiniPomlet>>>;

    /// `map` outlives the slots; they make nothing once destroyed.
    RambleMiniPomletSlots(ICellMap& map, Ref<Node> parent, IslandRambleMiniPomlet::GetRambleData getRambleData);
    ~RambleMiniPomletSlots() override;

    /// The ids of the layout's ramble items, in layout order.
    static std::vector<std::string> RambleItemIds(const std::vector<::island::IslandEquipItem>& layout);
    /// Sends away the creatures whose item has gone, then brings one for each new item into the lowest free slot,
    /// one after another; an item that finds every slot taken gets none. Each new one draws `orderOffset` in front of
    /// what stands on its cell.
    Task<> Follow(std::vector<std::string> rambleItemIds, int orderOffset);
    /// Sends them all away.
    void Clear();
    const Slots& Get() const { return slots; }
    /// Those of the slots that hold one, in slot order, as the creature registry takes them.
    List Live() const;
    bool Holds(const PotCellObject* creature) const;
    const IslandRambleMiniPomlet::GetRambleData& RambleData() const { return getRambleData; }

    /// Takes it up unless it is busy with a fixed step; false then, and the finger may pan instead.
    static bool PickUp(IslandRambleMiniPomlet& creature);
    /// Moves a carried creature by a drag's step, turning it when the step is wide enough.
    static void Carry(PotCellObject& creature, Vec3 delta);

private:
    Task<Ref<IslandRambleMiniPomlet>> Create(std::string itemId, std::size_t slot, int orderOffset);

    ICellMap& map;
    Ref<Node> parent;
    IslandRambleMiniPomlet::GetRambleData getRambleData;
    Slots slots;
};

} // namespace Verant::Pomlet
