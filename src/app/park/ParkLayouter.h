#pragma once

#include "app/field/PotLayouter.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class AssetHandler;
class CellMap;

namespace Park {

/// Lays out a park room's equipment like an island's, and keeps the map objects that answer a tap and the characters
/// that the room places.
class ParkLayouter final : public PotLayouter {
public:
    struct Margins {
        float top = 0;
        float bottom = 0;
        float right = 0;
        float left = 0;
    };

    ParkLayouter(float viewModeOrthographicSize, Ref<Node> itemParent, Ref<Node> frameItemParent,
                 AssetHandler& assetHandler, Margins safeArea, ISoundHandler& soundHandler, CellMap& cellMap,
                 float scale);
    ~ParkLayouter() override;

    /// The extra assets that the placed objects need.
    std::vector<std::string> GetExtensionResources() const;
    /// Creates, pairs and labels the characters that the room's equipment places.
    Task<> CreateVirtualCharacters();
};

} // namespace Park
} // namespace Verant::Pomlet
