#pragma once

#include "app/rigs/AvatarDef.h"
#include "engine/core/Math.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet::Pot {

/// Where the island scenes put their creatures, the order of what is drawn in front of everything, and the care
/// messages. Data only: nothing here changes while the game runs.
struct Define {
    using Direction = AvatarDef::Direction;
    /// Key 1 is the avatar, key 2 the creature, unless a table says otherwise.
    using Cells = std::map<int, glm::ivec2>;
    using Directions = std::map<int, Direction>;

    /// The file under which the care messages are found for translation.
    static constexpr std::string_view FileName = "PotDefines";
    /// The island's items stand this far below the grid's origin, so that the grid's cells cover its ground. Its
    /// camera looks from the same frame.
    static constexpr float IslandRootY = -6.0f;
    /// Drops, coins and food being picked up draw in front of everything else.
    static constexpr int ForemostOrderInLayer = 30000;

    /// The visitors of special events: the milestone visitor and the researcher with the care creatures.
    static constexpr glm::ivec2 PotNpcHomPosition{46, 36};
    static constexpr Direction PotNpcHomDirection = Direction::LEFT_DOWN;
    static constexpr glm::ivec2 PotNpcPomletPosition{46, 30};
    static constexpr Direction PotNpcPomletDirection = Direction::LEFT_DOWN;
    /// Where the creature that brings a login bonus puts its present down.
    static constexpr glm::ivec3 MiniPomletPresentPosition{55, 40, -5};

    /// The player's own island; key 3 is where the creature that brings a login bonus stands.
    static const Cells MyPotPosition;
    static const Directions MyPotDirection;
    /// The rambling mini creatures of the redecoration scene, by their number from 1.
    static const Cells PotLayoutRambleMiniPomletPosition;

    /// A visited island: "My" is the visitor, "Other" the island's owner.
    static const Cells OtherPotMyPosition;
    static const Directions OtherPotMyDirection;
    static const Cells OtherPotOtherPosition;
    static const Directions OtherPotOtherDirection;

    /// A pair-work photo island.
    static const Cells PairWorkMyPosition;
    static const Directions PairWorkMyDirection;
    static const Cells PairWorkOtherPosition;
    static const Directions PairWorkOtherDirection;

    enum class HomPowerRecoveryType { Gp = 0, Item = 1 };
    enum class CareStatus { Normal = 0, Toilet = 1, Shower = 2, Feed = 3 };

    /// The Japanese source texts, a new list each call.
    static std::vector<std::string> GetCareMessages(CareStatus careStatus);
    /// One of them, at random.
    static std::string GetCareMessage(CareStatus careStatus);
};

} // namespace Verant::Pomlet::Pot
