/*
 * On start, asks the screen found among its parents to stretch its rectangle; without such a
 * screen it does nothing.
 */
#include "framework/layer/AbstractSafeAreaFitter.h"

#include "engine/scene/Fields.h"
#include "framework/layer/AbstractSubLayer.h"

namespace Trellis {

void AbstractSafeAreaFitter::Describe(Fields& fields)
{
    FIELDS(direction);
}

void AbstractSafeAreaFitter::OnStart()
{
    if (const auto subLayer = GetNode().GetInParents<SubLayerCore>())
        subLayer->SafeAreaExpansion(*this, direction);
}

} // namespace Trellis
