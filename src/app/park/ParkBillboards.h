#pragma once

// The billboards of the street stores: objects of a street area that a player taps to visit the store they announce.

#include "app/Prelude.h"
#include "app/park/IClickableParkObject.h"
#include "app/street/ParkStreetInfo.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace Engine {
class Camera;
}

namespace Verant::Pomlet {
class RadialBlur;
}

namespace Verant::Pomlet::Park {

/// The billboard of a street store. A tap looks the store of its own gate and area up in a fresh schedule and opens
/// the store while it is open, or says that it has closed.
///
///     <With.ParkObjectDeroverShopBillboard/>
class ParkObjectDeroverShopBillboard : public Component, public IClickableParkObject {
public:
    bool IsCharacter() const override { return false; }
    void SetHandlers(IGetParkHandlers& roomHandlers) override { handlers = &roomHandlers; }
    void OnClick() override;

    /// The room that shows the billboard.
    void Init(std::string gate, std::string area);
    void PlaySE() const;
    /// The billboard's store that passes the test now; none when there is none or the schedule could not be had.
    Task<std::optional<DeroverShopTemporaryStreetInfo>>
    GetStoreInfoInArea(DeroverShopTemporaryStreetInfo::TermCheckDelegate isInTerm);
    void OpenDeroverShopClosed();

protected:
    /// Whether the room has handed over its services; a billboard before that does nothing.
    bool HasHandlers() const { return handlers != nullptr; }
    IGetParkHandlers& Handlers() const { return *handlers; }
    /// How many scenes were asked for so far, to be given to `WentElsewhere` after a wait.
    int SceneRequests() const;
    /// Whether the player left the room, or asked for another scene, since `requests`: a flow that waited then opens
    /// nothing, since the room and the services it handed over go with the map.
    bool WentElsewhere(int requests) const;
    /// Whether a tap may open the store now: the room has its services and no other scene is on its way.
    bool IsOpenable() const;
    /// The store a tap leads to: the billboard's store that passes the test. None when the player went elsewhere
    /// meanwhile or the schedule could not be had, and none, told as closed, when the schedule has no such store.
    Task<std::optional<DeroverShopTemporaryStreetInfo>>
    StoreForTap(DeroverShopTemporaryStreetInfo::TermCheckDelegate isInTerm);

private:
    using StoreLookup = StreetStoreLookup;

    Task<StoreLookup> LookUpStore(DeroverShopTemporaryStreetInfo::TermCheckDelegate isInTerm);
    Task<> OpenStoreAsync();

    /// The room that placed the billboard; it outlives its map.
    IGetParkHandlers* handlers = nullptr;
    std::string gateId;
    std::string areaId;
};

/// The billboard of a guest creator's shop: the view zooms in, blurred, before the shop's scene opens, and the
/// buttons stay locked meanwhile.
///
///     <With.ParkObjectCreatorShopBillboard/>
class ParkObjectCreatorShopBillboard final : public ParkObjectDeroverShopBillboard {
public:
    static constexpr int LockReleaseDelayTime = 1000;
    static constexpr float ZoomDuration = 0.4f;
    static constexpr float ZoomBlurStrength = 0.2f;
    /// The zoom of one step at sixty steps a second; a longer step zooms more, so that every frame rate zooms alike.
    static constexpr float ZoomValue = 1.01f;
    static constexpr int SceneLoadDelay = 300;
    static constexpr int BlurSampleCount = 5;

    void OnClick() override;
    void Init(std::string gate, std::string area, Ref<Camera> camera, Callback<void(float)> onZoom);
    void Zoom();

    /// The zoom that the camera takes for a step of this many seconds.
    static float ZoomFactor(float seconds);

private:
    Task<> OpenCreatorShopAsync();

    Weak<Camera> targetCamera;
    Weak<RadialBlur> blur;
    Callback<void(float)> onZoomCamera;
};

/// The billboard of a store that has closed: a tap says so, without asking the server.
///
///     <With.ParkObjectDeroverShopClosedBillboard/>
class ParkObjectDeroverShopClosedBillboard final : public ParkObjectDeroverShopBillboard {
public:
    void OnClick() override;
};

/// The billboard of a store that prepares to open: a tap tells when it opens.
///
///     <With.ParkObjectDeroverShopReadyBillboard/>
class ParkObjectDeroverShopReadyBillboard final : public ParkObjectDeroverShopBillboard {
public:
    void OnClick() override;

private:
    Task<> OpenReadyAsync();
};

} // namespace Verant::Pomlet::Park
