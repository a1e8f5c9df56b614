/*
 * Holds a table that ties area ids and tappable objects to the kind of explanation an area has,
 * filled through its described fields and loaded from a template resource.
 */
#include "app/park/vox/VoxDescriptionHolder.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(VoxDescriptionHolder);

void VoxDescriptionHolder::Item::Describe(Fields& fields)
{
    FIELDS(tapObjectId, areaId, areaType);
}

void VoxDescriptionHolder::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(voxDescriptionData);
}

ParkDefines::VoxAreaType VoxDescriptionHolder::Get(std::string_view id) const
{
    // With two entries for one area the first wins; an unknown id gives None.
    const auto found = std::ranges::find(voxDescriptionData, id, &Item::areaId);
    return found == voxDescriptionData.end() ? ParkDefines::VoxAreaType::None : found->areaType;
}

Ref<const VoxDescriptionHolder> VoxDescriptionHolder::LoadBuiltIn()
{
    const Ref<Template> table = Resources::TryLoad<Template>(TablePath);
    // A missing resource gives null, which ParkVoxRoomHandler takes as having no explanations.
    return table ? table->Root<VoxDescriptionHolder>() : nullptr;
}

} // namespace Verant::Pomlet::Park
