#pragma once

#include "app/Prelude.h"
#include "app/assets/IconType.h"
#include "app/ui/header/HeaderTabType.h"
#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
class Canvas;
class CanvasGroup;
class Sprite;
class SpriteRenderer;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class ISoundHandler;
class Q7Image;

/// Where on the screen a flight into the header starts.
enum class TrailTag { Tree = 0, Durizoda1 = 1, Durizoda2 = 2, Center = 3, Verera = 4 };

/// Scenes that send rewards flying into the header tell where they start.
class ITrailTargetHolder {
public:
    virtual ~ITrailTargetHolder() = default;
    /// A point on the screen; `world` is the dropped thing's position, for the tags that need one.
    virtual Vec2 GetTargetPosition(Canvas& canvas, TrailTag tag, Vec3 world) = 0;
};

/// A target holder bound to the object that implements it: empty once that object is gone.
using TrailTarget = Callback<Vec2(Canvas&, TrailTag, Vec3)>;

/// Binds a scene, or any object that is a holder, as a trail target.
template<typename Holder>
TrailTarget MakeTrailTarget(Holder* holder)
{
    if (!holder)
        return {};
    return {holder, [holder](Canvas& canvas, TrailTag tag, Vec3 world) {
                return holder->GetTargetPosition(canvas, tag, world);
            }};
}

/// One icon that flies on a curve from a start point into its parent, the effector.
class TrailElement : public UiComponent {
public:
    /// Seconds that a flight lasts.
    float emitTime = 1;

    void StartEmit(Vec2 startScreen, ISoundHandler* sound, Ref<Sprite> sprite, HeaderTabType type,
                   Callback<> onComplete);
    void StartEmit(Vec2 startScreen, ISoundHandler* sound, HeaderTabType type, Callback<> onComplete);
    bool IsActive() const { return active; }

    void Describe(Fields& fields) override;

private:
    void Update() override;
    void Arrive();
    Vec2 ParentScreenPosition() const;

    bool active = false;
    Callback<> onComplete;
    ISoundHandler* soundHandler = nullptr;
    HeaderTabType headerType = HeaderTabType::None;
    Vec2 startPos{};
    Vec2 endPos{};
    Vec2 cvPos{};
    float w = 0;
    bool sized = false;
    Ref<Q7Image> icon;
};

/// Shows a gain flying into its spot: icons leave a start point one after another, burst there with a sound, and
/// "+N" shows. The gain counts as arrived when the first icon lands.
class TrailEffector : public UiComponent {
public:
    /// Flies `amount` in from the target holder's start point; `onComplete` runs when the first icon lands.
    virtual void Emit(int amount, ISoundHandler* sound, HeaderTabType type, Callback<> onComplete);
    /// Flies one icon in from each dropped sprite and counts the gain as arrived at once.
    void Emit(int amount, const std::vector<Ref<SpriteRenderer>>& sprites, ISoundHandler* sound, HeaderTabType type,
              Callback<> onComplete);
    /// Flies `amount` coins from a point on the screen; `onFinish` runs when the last one lands.
    void EmitTreasureHunt(int amount, Vec2 startScreen, ISoundHandler* sound, Callback<> onFinish);

    void SetUseEffector(bool use) { useEffector = use; }
    void EnableTrail(bool enable) { enableTrail = enable; }
    void SetTrailTarget(TrailTarget holder) { targetHolder = std::move(holder); }
    void SetEmitterImage(const std::string& itemId, IconSize size, bool nativeSize);
    bool EnabledSound() const { return enabledSound; }
    void SetEnabledSound(bool enabled) { enabledSound = enabled; }
    bool IsEmitting() const { return active; }

    void Describe(Fields& fields) override;

    /// The sound that a flight of this type makes when it starts and when it lands; empty for none.
    static std::string SoundOf(HeaderTabType type);

protected:
    virtual void StartEmitElement(TrailElement& element, Vec2 startScreen, ISoundHandler* sound, HeaderTabType type,
                                  Callback<> onComplete);
    void OnDestroy() override;
    void Update() override;

    /// Shows "+amount" for a moment, then runs the callback.
    void Flush(int amount, const Callback<>& callback);
    void PlayStartSound(ISoundHandler* sound, HeaderTabType type) const;
    void Burst();
    Ref<TrailElement> MakeElement();
    void EmitNext();

    Ref<Node> emitter;
    Ref<Q7Image> emitterImage;
    Ref<CanvasGroup> numberIndicator;
    Ref<Text> numberLabel;
    float elementRate = 0.1f;
    Ref<Animator> burstAction;
    TrailTag trailTag = TrailTag::Tree;
    TrailTarget targetHolder;
    bool useEffector = false;
    bool enableTrail = true;
    bool enabledSound = true;
    float generateDelay = 0.07f;

    int amount = 0;
    Callback<> onComplete;
    ISoundHandler* soundHandler = nullptr;
    HeaderTabType headerType = HeaderTabType::None;
    bool active = false;
    bool flushed = false;
    int elementCount = 0;
    float generateTime = 0;
    Vec2 startPos{};
};

/// A trail whose icons show the given pictures in turn, one icon each.
class ExpTrailEffector : public TrailEffector {
public:
    void Emit(int amount, ISoundHandler* sound, HeaderTabType type, Callback<> onComplete) override;
    void Describe(Fields& fields) override;

protected:
    void StartEmitElement(TrailElement& element, Vec2 startScreen, ISoundHandler* sound, HeaderTabType type,
                          Callback<> onComplete) override;

private:
    std::vector<Ref<Sprite>> sprites;
    int startEmitCount = 0;
};

/// A trail whose icons each show one of the given pictures, drawn at random.
class RandomSpriteTrailEffector : public TrailEffector {
public:
    void Describe(Fields& fields) override;

protected:
    void StartEmitElement(TrailElement& element, Vec2 startScreen, ISoundHandler* sound, HeaderTabType type,
                          Callback<> onComplete) override;

private:
    std::vector<Ref<Sprite>> sprites;
};

} // namespace Verant::Pomlet
