#pragma once

namespace Verant::Pomlet {

/// What the parts of a screen may ask of the screen that holds them: to close it, as its own close button does.
class ILayerVisible {
public:
    virtual ~ILayerVisible() = default;
    virtual void CloseLayer() = 0;
};

} // namespace Verant::Pomlet
