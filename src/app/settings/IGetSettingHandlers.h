#pragma once

#include "app/master/MasterHandler.h"

namespace Verant::Pomlet {

class ILayerHandler;
class INetworkHandler;
class UserPrefs;

/// What the settings screens reach of their handler.
class IGetSettingHandlers : public IGetMasterHandler {
public:
    virtual ILayerHandler& GetLayerHandler() const = 0;
    virtual INetworkHandler& GetNetworkHandler() const = 0;
    virtual UserPrefs& GetLocalData() const = 0;
};

} // namespace Verant::Pomlet
