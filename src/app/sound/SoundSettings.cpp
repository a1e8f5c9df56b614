/*
 * Registers the three sound components with the engine and lists the fields of those that carry
 * data; SkipCompressComponent, a bare marker, has none.
 */
#include "app/sound/SoundSettings.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LoopPoints);
REGISTER_COMPONENT(IncludeSoundAssets);
REGISTER_COMPONENT(SkipCompressComponent);

void LoopPoint::Describe(Fields& fields)
{
    FIELDS(fileName, startPoint, endPoint);
}

void LoopPoints::Describe(Fields& fields)
{
    FIELDS(points);
}

void IncludeSoundAssets::Describe(Fields& fields)
{
    FIELDS(bgmAssets, seAssets);
}

} // namespace Verant::Pomlet
