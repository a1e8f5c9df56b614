/*
 * Finds the badge sprite for a sale notice by walking a list filled from the described fields;
 * where a key is listed twice, the first entry wins.
 */
#include "app/ui/header/GpSaleSpriteHolder.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(GpSaleSpriteHolder);

void GpSaleSpriteHolder::Entry::Describe(Fields& fields)
{
    FIELDS(key, sprite);
}

void GpSaleSpriteHolder::Describe(Fields& fields)
{
    FIELDS(sprites);
}

Ref<Sprite> GpSaleSpriteHolder::Get(NoticeType key) const
{
    for (const Entry& entry : sprites) {
        if (entry.key == key)
            return entry.sprite;
    }
    return nullptr;
}

} // namespace Verant::Pomlet
