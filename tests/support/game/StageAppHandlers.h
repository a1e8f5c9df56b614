#pragma once

#include "app/core/IAppHandlers.h"
#include "engine/core/Error.h"

namespace Verant::Pomlet {

/// The application's services for a stage that has none: a handler that only needs them to be made can be made on
/// it, and one that reaches for a service fails the test with its name, so that a stage never passes by a path that
/// it did not mean to take.
class StageAppHandlers final : public Object, public IAppHandlers {
public:
    bool BackKeyIgnore() const override { return false; }
    void SetBackKeyIgnore(bool) override {}
    Hold HoldBackKey() override { return {}; }
    void SetAssetErrorIgnore(bool) override {}

    ISceneHandler& SceneHandler() const override { throw Missing("scene handler"); }
    ILayerHandler& LayerHandler() const override { throw Missing("layer handler"); }
    INetworkHandler& Network() const override { throw Missing("network"); }
    ChatNetworkHandler& ChatNetwork() const override { throw Missing("chat network"); }
    IUserModel& UserModel() const override { throw Missing("user model"); }
    ApplicationService& Service() const override { throw Missing("application service"); }
    UserPrefs& LocalData() const override { throw Missing("local data"); }
    ::Verant::Pomlet::TemporaryData& TemporaryData() const override { throw Missing("temporary data"); }
    MasterHandler& Master() const override { throw Missing("master data"); }
    ChatMasterHandler& ChatMaster() const override { throw Missing("chat master data"); }

private:
    static Error Missing(std::string_view service) { return Error("The stage has no {0}", service); }
};

} // namespace Verant::Pomlet
