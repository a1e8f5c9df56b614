#pragma once

#include "app/Prelude.h"
#include "app/park/ParkDefines.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet::Park {

/// Which objects of the members' club tell about the room they stand in, and what kind of room each club area is:
/// the table of the installed content.
class VoxDescriptionHolder final : public Component {
public:
    static constexpr std::string_view TablePath = "Config/VoxDescriptionHolder";

    struct Item {
        /// A child of a placed object, or a path of children joined by "/", that opens the room's description.
        std::string tapObjectId;
        std::string areaId;
        ParkDefines::VoxAreaType areaType = ParkDefines::VoxAreaType::None;

        const std::string& TapObjectId() const { return tapObjectId; }
        const std::string& AreaId() const { return areaId; }
        ParkDefines::VoxAreaType AreaType() const { return areaType; }
        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;
    /// The kind of the first entry of that area; `None` when no entry has it.
    ParkDefines::VoxAreaType Get(std::string_view id) const;
    const std::vector<Item>& List() const { return voxDescriptionData; }
    /// The table that ships with the game; none when it cannot be read.
    static Ref<const VoxDescriptionHolder> LoadBuiltIn();

private:
    std::vector<Item> voxDescriptionData;
};

} // namespace Verant::Pomlet::Park
