#pragma once

#include "app/core/layer/IParkUIOperator.h"
#include "app/master/MasterHandler.h"

#include <string>

namespace Verant::Pomlet {

class AssetHandler;
class GlobalHeader;
class ILayerHandler;
class INetworkHandler;
class ISceneHandler;
class ISoundHandler;
class IUserModel;
class TemporaryData;
class UserPrefs;

namespace Park {

/// The services of a park room, as the objects and screens of the room reach them: the room handler hands itself
/// out through this, never whole.
class IGetParkHandlers : public IGetMasterHandler {
public:
    virtual ILayerHandler& GetLayerHandler() const = 0;
    virtual AssetHandler& GetAssetHandler() const = 0;
    virtual INetworkHandler& GetNetworkHandler() const = 0;
    virtual ISoundHandler& GetSoundHandler() const = 0;
    virtual ISceneHandler& GetSceneHandler() const = 0;
    virtual Verant::Pomlet::TemporaryData& GetTemporaryData() const = 0;
    virtual IUserModel& GetUserModel() const = 0;
    virtual UserPrefs& GetLocalData() const = 0;
};

/// The global header of the room, for the screens that fly rewards into it.
class IGetGlobalHeader {
public:
    /// None while the room has not built its interface.
    virtual Ref<GlobalHeader> GetGlobalHeader() const = 0;

protected:
    ~IGetGlobalHeader() = default;
};

/// Opens a thread of the board, as the park's boards ask for it.
class IOpenBbs {
public:
    virtual void OpenThread(const std::string& threadId) = 0;

protected:
    ~IOpenBbs() = default;
};

} // namespace Park
} // namespace Verant::Pomlet
