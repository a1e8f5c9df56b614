#pragma once

namespace Verant::Pomlet {

class ILayerHandler;
class MasterHandler;

/// What the simple mini profile of a non-player character needs of its caller.
class IGetProfileHandlers {
public:
    virtual ~IGetProfileHandlers() = default;
    virtual MasterHandler& GetMasterHandler() const = 0;
    virtual ILayerHandler& GetLayerHandler() const = 0;
};

} // namespace Verant::Pomlet
