#pragma once

#include "app/creatures/mini/IslandRambleMiniPomlet.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class ICellMap;

/// Brings the rambling creatures of placed ramble items onto one field. Every island that shows a layout uses it:
/// the home island through its creature controller, and a visited island by itself.
///
///     const auto lookup = RambleMiniPomletField::LookupIn(RambleMiniPomletField::LoadTable());
///     const auto field = Make<RambleMiniPomletField>(map, "Pot", 1.0f, holder, announce, lookup);
///     rambles = co_await field->CreateAsync(RambleMiniPomletField::ParametersFor(rambleItemIds, map, false));
class RambleMiniPomletField final : public Object {
public:
    /// `map` outlives the field and its creatures.
    RambleMiniPomletField(ICellMap& map, std::string layerName, float scale, Ref<Node> parent,
                          PotCellObject::Announce updateCell, IslandRambleMiniPomlet::GetRambleData getRambleData);

    /// The built-in table of how each item's creature moves, "Config/RambleMiniPomletHolder"; empty when missing.
    static Ref<RambleMiniPomletHolder> LoadTable();
    /// Looks an item up in the table, by exactly its id.
    static IslandRambleMiniPomlet::GetRambleData LookupIn(Ref<RambleMiniPomletHolder> table);
    /// One creature for each id, in order, on a random cell of the grid and facing a random way.
    static std::vector<IslandRambleMiniPomlet::CreateParameter>
    ParametersFor(const std::vector<std::string>& rambleItemIds, ICellMap& map, bool self);
    /// Makes, places and starts them, in order; an item without a creature is left out.
    Task<std::vector<Ref<IslandRambleMiniPomlet>>>
    CreateAsync(std::vector<IslandRambleMiniPomlet::CreateParameter> params);

private:
    ICellMap& map;
    std::string layerName;
    float scale;
    Ref<Node> parent;
    PotCellObject::Announce updateCell;
    IslandRambleMiniPomlet::GetRambleData getRambleData;
};

} // namespace Verant::Pomlet
