#pragma once

#include "app/Prelude.h"
#include "app/rigs/AvatarDef.h"
#include "app/rigs/mini/RambleMiniPomlet.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

/// Where each prize creature stands in the main screen's picture, how large and which way it faces, and when it
/// plays which of its animations. Authored data, "Config/LuckyJumboPrizeDisplaySettings".
class LuckyJumboPrizeDisplaySettings final : public Component {
public:
    struct Prize {
        std::string name;
        /// The item id of the prize creature.
        std::string id;
        Vec2 position{};
        float scale = 1;
        AvatarDef::Direction direction = AvatarDef::Direction::RIGHT_DOWN;
        RambleMiniPomlet::AnimationType animType = RambleMiniPomlet::AnimationType::Idle;
        int waitTimeBeforeAnimPlayMS = 0;
        int waitTimeDiffMS = 0;
        int intervalMS = 0;
        void Describe(Fields& fields);
    };

    /// The first entry for that item, or none.
    std::optional<Prize> Get(const std::string& id) const;
    /// The entry at that place, or none outside the entries.
    std::optional<Prize> Get(int index) const;

    void Describe(Fields& fields) override;

private:
    std::vector<Prize> prizes;
};

} // namespace Verant::Pomlet
