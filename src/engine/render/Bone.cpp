/*
 * Lists the component's length as its one described field.
 */
#include "engine/render/Bone.h"

#include "engine/scene/Fields.h"

namespace Engine {

REGISTER_COMPONENT(Bone);

void Bone::Describe(Fields& fields)
{
    FIELDS(length);
}

} // namespace Engine
