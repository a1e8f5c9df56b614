#pragma once

#include "app/Prelude.h"
#include "engine/core/ScopeGuard.h"

namespace Verant::Pomlet {

class ApplicationService;
class ChatMasterHandler;
class ChatNetworkHandler;
class ILayerHandler;
class INetworkHandler;
class ISceneHandler;
class IUserModel;
class MasterHandler;
class TemporaryData;
class UserPrefs;

/// The application's services, as feature handlers and screens reach them. They live for the whole run.
/// Whatever implements it is an `Object`, so keep it as a `Weak<IAppHandlers>`.
class IAppHandlers {
public:
    virtual ~IAppHandlers() = default;

    /// While set, the back key reaches neither the screens nor the scene.
    virtual bool BackKeyIgnore() const = 0;
    virtual void SetBackKeyIgnore(bool ignore) = 0;
    /// Ignores the back key for as long as the result is kept. Holds nest.
    virtual Hold HoldBackKey() = 0;

    virtual ISceneHandler& SceneHandler() const = 0;
    virtual ILayerHandler& LayerHandler() const = 0;
    virtual INetworkHandler& Network() const = 0;
    virtual ChatNetworkHandler& ChatNetwork() const = 0;
    virtual IUserModel& UserModel() const = 0;
    virtual ApplicationService& Service() const = 0;
    virtual UserPrefs& LocalData() const = 0;
    virtual ::Verant::Pomlet::TemporaryData& TemporaryData() const = 0;
    virtual MasterHandler& Master() const = 0;
    virtual ChatMasterHandler& ChatMaster() const = 0;

    /// While set, an asset that fails to load raises no popup.
    virtual void SetAssetErrorIgnore(bool ignore) = 0;
};

} // namespace Verant::Pomlet
