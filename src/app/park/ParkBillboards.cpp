/*
 * Turns a tap on a street store's billboard into a visit to the store or into a notice. `OnClick`
 * starts a coroutine that plays the tap sound and asks `StoreForTap` for the store of the
 * billboard's gate and area; the open test leads to a scene, the ready test to a notice with the
 * opening time. The closed billboard shows its notice without a lookup. The player may leave
 * during a wait, so a flow notes `SceneRequests` before it and gives up after it when
 * `WentElsewhere` says so. The room must call `SetHandlers` and `Init` before taps can find a
 * store.
 */
#include "app/park/ParkBillboards.h"

#include "app/core/NotAvailable.h"
#include "app/core/TemporaryData.h"
#include "app/core/TimeUtility.h"
#include "app/core/effects/VisualEffects.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SchemeLink.h"
#include "app/network/INetworkHandler.h"
#include "app/park/ParkInterfaces.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/ScopeGuard.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkObjectDeroverShopBillboard);
REGISTER_COMPONENT(ParkObjectCreatorShopBillboard);
REGISTER_COMPONENT(ParkObjectDeroverShopClosedBillboard);
REGISTER_COMPONENT(ParkObjectDeroverShopReadyBillboard);

namespace {

/// How many steps a second the zoom's step value is made for.
constexpr float ZoomStepsPerSecond = 60;

/// Opens a store's scene, kept for it, or says that the street's stores are not in the game yet.
void EnterStore(IGetParkHandlers& handlers, SceneType scene, const DeroverShopTemporaryStreetInfo& store)
{
    if (!SchemeLink::IsSceneAvailable(scene)) {
        NotAvailable(SchemeLink::FeatureOf(scene));
        return;
    }
    // The store is kept before the scene is asked for, so that it is there when the scene starts.
    // An unavailable scene has returned above and leaves the kept data untouched.
    KeepTappedStore(handlers.GetTemporaryData(), store);
    handlers.GetSceneHandler().LoadScene(scene);
}

} // namespace

int ParkObjectDeroverShopBillboard::SceneRequests() const
{
    return handlers ? handlers->GetSceneHandler().RequestCount() : 0;
}

bool ParkObjectDeroverShopBillboard::WentElsewhere(int requests) const
{
    // The order matters: a destroyed billboard must not follow `handlers`, which may be gone with
    // the room. A count of 3 before the wait and 4 after it means that another scene was asked for
    // meanwhile.
    return IsDestroyed() || !handlers || SceneRequests() != requests;
}

void ParkObjectDeroverShopBillboard::Init(std::string gate, std::string area)
{
    gateId = std::move(gate);
    areaId = std::move(area);
}

void ParkObjectDeroverShopBillboard::PlaySE() const
{
    if (handlers)
        handlers->GetSoundHandler().PlaySystemSe(SeType::Tap);
}

Task<std::optional<DeroverShopTemporaryStreetInfo>>
ParkObjectDeroverShopBillboard::GetStoreInfoInArea(DeroverShopTemporaryStreetInfo::TermCheckDelegate isInTerm)
{
    co_return (co_await LookUpStore(isInTerm)).store;
}

Task<ParkObjectDeroverShopBillboard::StoreLookup>
ParkObjectDeroverShopBillboard::LookUpStore(DeroverShopTemporaryStreetInfo::TermCheckDelegate isInTerm)
{
    // `handlers` is used without a check here, so a caller has to make sure that the room has set
    // it.
    const int requests = SceneRequests();
    StoreLookup lookup = co_await LookUpStreetStore(Ref<INetworkHandler>(&handlers->GetNetworkHandler()),
                                                    Ref<TemporaryData>(&handlers->GetTemporaryData()), gateId, areaId,
                                                    std::move(isInTerm));
    if (WentElsewhere(requests))
        co_return StoreLookup{};
    co_return lookup;
}

void ParkObjectDeroverShopBillboard::OpenDeroverShopClosed()
{
    if (handlers)
        OpenDeroverShopClosedNotice(Ref<ILayerHandler>(&handlers->GetLayerHandler())).Forget();
}

void ParkObjectDeroverShopBillboard::OnClick()
{
    if (IsOpenable())
        OpenStoreAsync().Forget();
}

bool ParkObjectDeroverShopBillboard::IsOpenable() const
{
    // A tap while the player is already on the way to another scene opens no store over it.
    return handlers && !handlers->GetSceneHandler().IsLoading();
}

Task<> ParkObjectDeroverShopBillboard::OpenStoreAsync()
{
    PlaySE();
    // A store comes back only if the room was still there after the wait, so `handlers` can be
    // used without another check.
    if (const auto store = co_await StoreForTap(&DeroverShopTemporaryStreetInfo::IsOpen))
        EnterStore(*handlers, SceneType::DeroverShopScene, *store);
}

Task<std::optional<DeroverShopTemporaryStreetInfo>>
ParkObjectDeroverShopBillboard::StoreForTap(DeroverShopTemporaryStreetInfo::TermCheckDelegate isInTerm)
{
    const int requests = SceneRequests();
    StoreLookup lookup = co_await LookUpStore(isInTerm);
    // `LookUpStore` returns an empty lookup when the player left. Checking again here ends the
    // flow before that lookup could be read as an answer.
    if (WentElsewhere(requests))
        co_return std::nullopt;
    // A schedule that failed to come has had its error told; the store may well be open, so it is not called closed.
    if (lookup.isAnswered && !lookup.store)
        OpenDeroverShopClosed();
    co_return std::move(lookup.store);
}

void ParkObjectCreatorShopBillboard::Init(std::string gate, std::string area, Ref<Camera> camera,
                                          Callback<void(float)> onZoom)
{
    ParkObjectDeroverShopBillboard::Init(std::move(gate), std::move(area));
    // The camera is held weakly. If it has gone by the time of the tap, `Zoom` does nothing and
    // the shop still opens.
    targetCamera = camera;
    onZoomCamera = std::move(onZoom);
}

void ParkObjectCreatorShopBillboard::OnClick()
{
    if (IsOpenable())
        OpenCreatorShopAsync().Forget();
}

Task<> ParkObjectCreatorShopBillboard::OpenCreatorShopAsync()
{
    PlaySE();
    Q7Button::LockInput();
    // However the flow ends, the buttons answer again.
    const ScopeGuard unlock([] { Q7Button::ReleaseLock(); });
    // Taken once for both waits below, the lookup and the delay, so a scene asked for during
    // either ends the flow.
    const int requests = SceneRequests();
    const auto store = co_await StoreForTap(&DeroverShopTemporaryStreetInfo::IsOpen);
    if (!store)
        co_return;
    Zoom();
    // The scene is asked for 300 ms into a zoom of 400 ms, so the zoom is still running when
    // loading begins.
    co_await DelayMilliseconds(SceneLoadDelay);
    if (WentElsewhere(requests))
        co_return;
    KeepTappedStore(Handlers().GetTemporaryData(), *store);
    Handlers().GetSceneHandler().LoadScene(SceneType::CreatorShopScene);
    // Keeps the flow, and with it the button lock, alive for another second after the scene was
    // asked for.
    co_await DelayMilliseconds(LockReleaseDelayTime);
}

float ParkObjectCreatorShopBillboard::ZoomFactor(float seconds)
{
    // The factors of successive steps multiply to the same total however the time is cut: one step
    // of 1/30 s gives 1.01^2 = 1.0201, as do two of 1/60 s. The whole 0.4 s gives 1.01^24, about
    // 1.27. A negative time counts as zero and gives 1, no zoom.
    return std::pow(ZoomValue, std::max(0.0f, seconds) * ZoomStepsPerSecond);
}

void ParkObjectCreatorShopBillboard::Zoom()
{
    const Ref<Camera> camera = targetCamera.Lock();
    if (!camera)
        return;
    const Ref<RadialBlur> effect = camera->GetNode().Add<RadialBlur>();
    effect->SetSampleCount(BlurSampleCount);
    effect->SetStrength(0);
    blur = effect;
    Tweens::Property(
        effect.Get(), [effect] { return effect->Strength(); }, [effect](float value) { effect->SetStrength(value); },
        ZoomBlurStrength, ZoomDuration, Ease::Linear);
    // The zoom follows the time that passed, not the number of steps, so that every frame rate zooms alike.
    Tweens::Value(
        this, 0.0f, ZoomDuration, ZoomDuration,
        [this, elapsed = 0.0f](float now) mutable {
            // The tween runs linearly from 0 to its own duration, so `now` is the seconds passed,
            // and the difference from the last call is this step's length.
            const float step = now - elapsed;
            elapsed = now;
            if (onZoomCamera && step > 0)
                onZoomCamera(ZoomFactor(step));
        },
        Ease::Linear);
}

void ParkObjectDeroverShopClosedBillboard::OnClick()
{
    // Needs no check of the handlers, since both calls do nothing without them.
    PlaySE();
    OpenDeroverShopClosed();
}

void ParkObjectDeroverShopReadyBillboard::OnClick()
{
    // Checks only for the services, not for a scene on its way as `IsOpenable` does, because this
    // tap opens a notice and loads no scene.
    if (HasHandlers())
        OpenReadyAsync().Forget();
}

Task<> ParkObjectDeroverShopReadyBillboard::OpenReadyAsync()
{
    PlaySE();
    const auto store = co_await StoreForTap(&DeroverShopTemporaryStreetInfo::IsReady);
    if (!store)
        co_return;
    co_await OpenDeroverShopReadyNotice(Ref<ILayerHandler>(&Handlers().GetLayerHandler()), store->startAt);
}

} // namespace Verant::Pomlet::Park
