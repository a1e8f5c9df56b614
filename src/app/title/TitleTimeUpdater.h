#pragma once

#include "app/Prelude.h"

namespace Verant::Pomlet {

class ILayerHandler;
class INetworkHandler;
class UserPrefs;

/// What the title's helpers reach of the scene.
class IGetTitleSceneHandlers {
public:
    virtual ~IGetTitleSceneHandlers() = default;

    virtual ILayerHandler& GetLayerHandler() const = 0;
    virtual INetworkHandler& GetNetworkHandler() const = 0;
    virtual UserPrefs& GetLocalData() const = 0;
};

/// Gets the server time and lets its caller go on only once it has it: every failure shows a notice whose button
/// tries again, as often as it takes.
class TitleTimeUpdater final : public Object {
public:
    enum class UpdateStatus { Await, Success, Error };

    explicit TitleTimeUpdater(IGetTitleSceneHandlers& handlers) : getTitleSceneHandlers(&handlers) {}

    /// Ends at the first frame after an attempt has succeeded.
    Task<> UpdateTimeAsync();

private:
    void TryUpdateTime();
    Task<> OpenRetryPopup();

    Weak<IGetTitleSceneHandlers> getTitleSceneHandlers;
    UpdateStatus status = UpdateStatus::Await;
};

} // namespace Verant::Pomlet
