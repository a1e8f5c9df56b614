#pragma once

#include "app/field/PotObjectSelectionHandler.h"

#include <string_view>

namespace Verant::Pomlet {

/// The choice among placed objects in the park's mass field, where candidates stand on several sorting layers: a tap
/// takes the one on the frontmost layer first, and only then the one with the highest order.
class PotObjectSelectionHandlerMassField final : public PotObjectSelectionHandler {
public:
    using PotObjectSelectionHandler::PotObjectSelectionHandler;

    Ref<PotObject> GetHitObject(Vec2 point) const override;
    /// The place of the sorting layer with that name; the lowest of all for a name that no layer has.
    static int GetLayerOrder(std::string_view sortingLayerName);
};

} // namespace Verant::Pomlet
