/*
 * Picks a ghost's picture from a seed and moves the ghost after its owner. The controller
 * remembers the ghost's last world position, puts it back there on each tracked Update, and then
 * steps it towards its resting offset, which makes it lag behind a moving parent. Liner mode
 * closes the gap at a capped speed, while Smooth mode follows a curve worked out once and then
 * hands over to Liner.
 */
#include "app/park/zodovodi/action/GhostEffectComponent.h"

#include "app/park/virtual/ParkSceneDecorations.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(GhostEffectComponent);
REGISTER_COMPONENT(GhostPositionController);

void GhostEffectComponent::Describe(Fields& fields)
{
    FIELDS(image, imageTransform);
    OPTIONAL_FIELDS(images, imageLoader, seName);
}

// The loader wins over the list when both are set. The draw depends on this count, so clients
// agree on a picture only if their counts agree.
int GhostEffectComponent::ImageCount() const
{
    return imageLoader ? imageLoader->AssetLength() : static_cast<int>(images.size());
}

int GhostEffectComponent::GetRandomIndex(std::int64_t seed) const
{
    Random& shared = Random::Shared();
    const Random saved = shared;
    // Only the low 32 bits of the seed count: 4294967297 draws the same as 1.
    shared = Random(static_cast<std::uint32_t>(seed));
    const int drawn = shared.Range(0, ImageCount());
    shared = saved;
    return drawn;
}

Task<> GhostEffectComponent::Init(std::int64_t seed)
{
    index = GetRandomIndex(seed);
    // A ghost that names its pictures by asset id loads the one its seed picks, as every client does.
    if (imageLoader) {
        if (ImageCount() > 0)
            co_await imageLoader->LoadImage(index);
        co_return;
    }
    // An index past the end, as with an empty list, leaves the sprite as it was.
    if (index < static_cast<int>(images.size()))
        image->SetSprite(images[static_cast<std::size_t>(index)]);
}

void GhostPositionController::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(trackingSpeed);
}

void GhostPositionController::SetTracking(TrackingMode trackingMode)
{
    mode = trackingMode;
    if (mode == TrackingMode::None)
        return;
    // Taken afresh at each change of mode, so the ghost goes on from where it is instead of
    // jumping to an older base.
    basePosition = GetNode().WorldPosition();
    if (mode == TrackingMode::Smooth)
        CalculateSmooth();
}

void GhostPositionController::Update()
{
    if (mode == TrackingMode::Liner)
        MoveLiner();
    else if (mode == TrackingMode::Smooth)
        MoveSmooth();
}

void GhostPositionController::PutAtBase()
{
    GetNode().SetWorldPosition(basePosition);
}

void GhostPositionController::MoveLiner()
{
    // The ghost stays where it was in the world when its owner moved, then catches up.
    PutAtBase();
    const Vec3 local = GetNode().LocalPosition();
    const Vec3 toRest = offset - local;
    if (std::abs(toRest.x) < Tolerance && std::abs(toRest.y) < Tolerance) {
        GetNode().SetLocalRotation(Rotation(1, 0, 0, 0));
        return;
    }
    // The speed is a distance per Update, not per second. With 0.2 to go and a speed of 0.05 the
    // rate is 0.25 and the step 0.05; closer than 0.05, the rate is capped at 1 and the ghost
    // lands exactly.
    const float rate = std::clamp(trackingSpeed / glm::length(toRest), 0.0f, 1.0f);
    const Vec3 step = toRest * rate;
    GetNode().SetLocalPosition(local + step);
    basePosition = GetNode().WorldPosition();
    UpdateRotation(step);
}

void GhostPositionController::CalculateSmooth()
{
    smoothDirection = offset - GetNode().LocalPosition();
    if (std::abs(smoothDirection.x) < Tolerance && std::abs(smoothDirection.y) < Tolerance) {
        GetNode().SetLocalRotation(Rotation(1, 0, 0, 0));
        SetTracking(TrackingMode::Liner);
        return;
    }
    smoothRateDelta = std::clamp(trackingSpeed / glm::length(smoothDirection), 0.0f, 1.0f);
    smoothRate = 0;
}

void GhostPositionController::MoveSmooth()
{
    // The base stays fixed during the glide, so each step is measured from the start and not added
    // to the last. For a direction of (1, 0.5) at rate 0.5, the ghost is at (0.5, 0.125) from its
    // start.
    smoothRate = std::clamp(smoothRate + smoothRateDelta, 0.0f, 1.0f);
    const float rate = smoothRate;
    PutAtBase();
    const Vec3 local = GetNode().LocalPosition();
    // The longer way goes evenly and the shorter one late, which bends the path.
    const bool wide = std::abs(smoothDirection.x) > std::abs(smoothDirection.y);
    const Vec3 step =
        wide ? Vec3(smoothDirection.x * GetRateLongSide(rate), smoothDirection.y * GetRateShortSide(rate), 0)
             : Vec3(smoothDirection.x * GetRateShortSide(rate), smoothDirection.y * GetRateLongSide(rate), 0);
    GetNode().SetLocalPosition(local + step);
    UpdateRotation(step);
    if (std::abs(rate - 1) < Tolerance) {
        GetNode().SetLocalRotation(Rotation(1, 0, 0, 0));
        // If the owner moved during the glide, the ghost ends beside its place, and Liner covers
        // the rest.
        SetTracking(TrackingMode::Liner);
    }
}

void GhostPositionController::UpdateRotation(Vec3 direction)
{
    GetNode().SetLocalEuler({0, direction.x < 0 ? 180.0f : 0.0f, 0});
}

} // namespace Verant::Pomlet::Park
