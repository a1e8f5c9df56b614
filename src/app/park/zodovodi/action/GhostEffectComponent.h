#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
class SpriteRenderer;
} // namespace Engine

namespace Verant::Pomlet::Park {

class RandomImageLoader;

/// The ghost that floats beside its owner during the ghost trick. Its picture is drawn from the cast's seed, so that
/// every client shows the same one.
class GhostEffectComponent final : public Component {
public:
    /// Chooses the picture for the seed and shows it.
    Task<> Init(std::int64_t seed);
    /// The picture for the seed, leaving the shared random source as it was.
    int GetRandomIndex(std::int64_t seed) const;
    /// How many pictures the ghost can take.
    int ImageCount() const;

    Node& ImageTransform() const { return *imageTransform; }
    const std::string& SEName() const { return seName; }
    int Index() const { return index; }

    void Describe(Fields& fields) override;

private:
    std::vector<Ref<Sprite>> images;
    /// Where the ghost's pictures come from when it names them by asset id rather than listing them.
    Ref<RandomImageLoader> imageLoader;
    Ref<SpriteRenderer> image;
    Ref<Node> imageTransform;
    std::string seName;
    int index = 0;
};

/// Moves a ghost after its owner: at a limited speed a frame while the owner moves or is carried, and back to its
/// place along a curve once the owner is put down.
class GhostPositionController final : public Component {
public:
    enum class TrackingMode { None = 0, Liner = 1, Smooth = 2 };
    static constexpr float Tolerance = 0.0001f;

    void Init(Vec3 restingOffset) { offset = restingOffset; }
    void SetOffset(Vec3 restingOffset) { offset = restingOffset; }
    void SetTracking(TrackingMode trackingMode);
    TrackingMode Mode() const { return mode; }

    void Describe(Fields& fields) override;

private:
    void Update() override;
    void CalculateSmooth();
    void MoveLiner();
    void MoveSmooth();
    void UpdateRotation(Vec3 direction);
    static float GetRateLongSide(float rate) { return rate; }
    static float GetRateShortSide(float rate) { return rate * rate; }
    void PutAtBase();

    float trackingSpeed = 0.05f;
    Vec3 offset{};
    Vec3 basePosition{};
    TrackingMode mode = TrackingMode::None;
    Vec3 smoothDirection{};
    float smoothRate = 0;
    float smoothRateDelta = 0;
};

} // namespace Verant::Pomlet::Park
