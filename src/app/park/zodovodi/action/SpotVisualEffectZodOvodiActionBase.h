#pragma once

#include "app/park/zodovodi/ZodOvodiAction.h"
#include "engine/scene/Template.h"

#include <string>
#include <vector>

namespace Engine {
class Camera;
class SpriteRenderer;
} // namespace Engine

namespace Verant::Pomlet::Park {

class ZodOvodiActionParticleEffectComponent;

/// Weather over the whole room for a number of seconds, which players who come in meanwhile see as well. A second
/// cast by the same player prolongs the running one. The sound is shared by every copy of the trick: the first starts
/// it and the last one to go stops it.
class SpotVisualEffectZodOvodiActionBase : public ZodOvodiAction {
public:
    bool IsSpotEffect() const override { return true; }

    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    bool Merge(ZodOvodiAction& other) override;
    std::string ToDebugString() const override;
    void Copy(const ZodOvodiAction& source) override;
    void Describe(Fields& fields) override;

    /// Game seconds at which the weather ends.
    double EndTime() const { return endTime; }

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void OnDispose() override;
    /// How many copies of this trick id run in the room, this one included.
    int GetRunningSameTypeZodOvodiCount() const;
    bool Activated() const { return activated; }
    Ref<const ZodOvodiActionRoom> Room() const { return room; }

private:
    std::string seName;
    bool seLoop = true;
    std::vector<std::string> effectNames;
    float fadeInDuration = 1;

    std::vector<Ref<ZodOvodiActionParticleEffectComponent>> effects;
    double endTime = 0;
    bool activated = false;
    Ref<const ZodOvodiActionRoom> room;
};

/// Snow falls over the room.
class SnowZodOvodiAction final : public SpotVisualEffectZodOvodiActionBase {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Snow; }
};

/// Rain pours over the room, under a grey veil laid over the whole screen that all rains in the room share.
class RainZodOvodiAction final : public SpotVisualEffectZodOvodiActionBase {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Rain; }

    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void Copy(const ZodOvodiAction& source) override;
    void Describe(Fields& fields) override;
    /// The veil on the screen now, if any.
    static Ref<SpriteRenderer> ActiveBoard();

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void OnDispose() override;

private:
    void ShowBoard();

    std::string boardPath;
    float boardFadeDuration = 0.8f;
    Ref<Template> boardAsset;
    Weak<Camera> camera;
};

/// Keeps the rain's veil over the whole of its camera's view, whatever the screen's size.
class ZodOvodiScreenBoard final : public Component {
public:
    void SetCamera(Weak<Camera> viewer) { camera = std::move(viewer); }
    /// The scale that makes a sprite of `spriteSize` cover a camera of half-height `orthographicSize` on a screen of
    /// `pixels`.
    static Vec3 FitScale(float orthographicSize, Vec2 pixels, Vec2 spriteSize);

private:
    void LateUpdate() override;

    Weak<Camera> camera;
};

} // namespace Verant::Pomlet::Park
