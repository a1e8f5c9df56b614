#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Verant::Pomlet {

/// The moments at which a creature may put a worn item away.
enum class ItemStashSituation : std::int32_t { Eat, Dd, Shower, Sleep, HomMain, PomletMain };
/// What it does then: keep wearing it, lay it on the ground, or hide it.
enum class ItemStashCondition : std::int32_t { Undefined, Land, Hide };

/// The stash rules of a creature item.
///
///     <With.PomletItemStash><stashSituations situation="Shower" condition="Hide"/></With.PomletItemStash>
class PomletItemStash final : public Component {
public:
    struct StashSituation {
        ItemStashSituation situation = ItemStashSituation::Eat;
        ItemStashCondition condition = ItemStashCondition::Undefined;
        void Describe(Fields& fields);
    };

    const std::vector<StashSituation>& StashSituations() const { return stashSituations; }
    void Describe(Fields& fields) override;

private:
    std::vector<StashSituation> stashSituations;
};

} // namespace Verant::Pomlet
