#pragma once

#include "app/ui/system/HideUIToggleLayer.h"

namespace Verant::Pomlet {

/// The switch that hides every control of photo mode for a clear view; photo mode follows `IsVisible`.
class PhotoUIHideButtonLayer final : public HideUIToggleLayer {
public:
    enum class ViewCategory { ViewOn = 0, ViewOff = 1 };

    /// Souvenir photos of pair work keep their controls.
    void SetPairworkMode();
};

} // namespace Verant::Pomlet
