/*
 * Turns ramble item ids into creatures that wander on one field. ParametersFor gives each id a
 * start cell and a facing, and CreateAsync then builds the creatures one at a time, sets up their
 * cells and starts their agents. How a creature moves comes from the lookup given to the
 * constructor, which LookupIn wraps around the table from LoadTable.
 */
#include "app/creatures/mini/RambleMiniPomletField.h"

#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/field/ICellMap.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet {

RambleMiniPomletField::RambleMiniPomletField(ICellMap& map, std::string layerName, float scale, Ref<Node> parent,
                                             PotCellObject::Announce updateCell,
                                             IslandRambleMiniPomlet::GetRambleData getRambleData)
    : map(map),
      layerName(std::move(layerName)),
      scale(scale),
      parent(std::move(parent)),
      updateCell(std::move(updateCell)),
      getRambleData(std::move(getRambleData))
{}

// A template that does not load and one without a holder at its root end the same way: a warning
// and a new holder, so the caller gets a usable table rather than null.
Ref<RambleMiniPomletHolder> RambleMiniPomletField::LoadTable()
{
    const Ref<Template> table = Resources::TryLoad<Template>("Config/RambleMiniPomletHolder");
    if (const Ref<RambleMiniPomletHolder> holder = table ? table->Root<RambleMiniPomletHolder>() : nullptr)
        return holder;
    Log::Warning("The ramble table is missing: every rambling creature walks its own way.");
    return Make<RambleMiniPomletHolder>();
}

IslandRambleMiniPomlet::GetRambleData RambleMiniPomletField::LookupIn(Ref<RambleMiniPomletHolder> table)
{
    // The lambda owns a reference to the table, so the lookup works after the caller has let the
    // table go. It hands back a copy of the row, or nothing for a null table or an unknown id.
    return [table = std::move(table)](const std::string& itemId) -> std::optional<RambleMiniPomletHolder::Item> {
        const RambleMiniPomletHolder::Item* found = table ? table->Get(itemId) : nullptr;
        return found ? std::optional(*found) : std::nullopt;
    };
}

std::vector<IslandRambleMiniPomlet::CreateParameter>
RambleMiniPomletField::ParametersFor(const std::vector<std::string>& rambleItemIds, ICellMap& map, bool self)
{
    using Direction = AvatarDef::Direction;
    std::vector<IslandRambleMiniPomlet::CreateParameter> params;
    params.reserve(rambleItemIds.size());
    for (const std::string& itemId : rambleItemIds) {
        IslandRambleMiniPomlet::CreateParameter param;
        param.itemId = itemId;
        param.self = self;
        // The filter accepts any cell the map offers, and the draws know nothing of one another,
        // so two creatures may start on the same cell.
        param.position = glm::ivec2(map.GetRandomValidCell([](int, int) { return true; }).Position());
        param.direction = Random::Shared().Range(0, 2) == 0 ? Direction::LEFT_DOWN : Direction::RIGHT_DOWN;
        params.push_back(std::move(param));
    }
    return params;
}

Task<std::vector<Ref<IslandRambleMiniPomlet>>>
RambleMiniPomletField::CreateAsync(std::vector<IslandRambleMiniPomlet::CreateParameter> params)
{
    std::vector<Ref<IslandRambleMiniPomlet>> created;
    for (IslandRambleMiniPomlet::CreateParameter& param : params) {
        const Ref<IslandRambleMiniPomlet> ramble = co_await IslandRambleMiniPomlet::CreateAsync(param, scale, parent);
        // A skipped item leaves no gap, so the result may be shorter than `params` and its indexes
        // need not match.
        if (!ramble)
            continue;
        // The order matters: the agent has to be set up before Agent() is used to start it, and
        // the creature has its cell by the time it begins to move.
        ramble->SetupCell(layerName, param.layerOffset, param.position, updateCell);
        ramble->SetupAgent(map, getRambleData);
        ramble->Agent()->Start();
        created.push_back(ramble);
    }
    co_return created;
}

} // namespace Verant::Pomlet
