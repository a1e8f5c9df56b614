#pragma once

#include "app/Prelude.h"

namespace Engine {
class RectTransform;
} // namespace Engine

namespace Verant::Pomlet::TabMarker {

/// Moves a tab bar's marker under the chosen tab: the marker takes the tab's place across its parent and the tab's
/// width, keeping its own height; animated, it slides there in a tenth of a second.
void MoveTo(RectTransform& marker, RectTransform& target, bool isAnimation);

} // namespace Verant::Pomlet::TabMarker
