#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class ArtRenderer;
class Camera;
class Sprite;
class SpriteRenderer;
class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

/// The name plate that floats over a creature: white for the island owner's own, light brown for others, with a cake
/// on its birthday. It stays upright while the creature turns and takes no taps.
class VizirivOverhead final : public Component {
public:
    static constexpr std::string_view SortingLayerName = "Pot";
    static constexpr int SortingOrder = 32767;
    static constexpr float CanvasScale = 0.01f;
    static constexpr float PhysiologyIconScale = 0.02f;
    static constexpr Color OwnColor{1, 1, 1, 230 / 255.0f};
    static constexpr Color OthersColor{200 / 255.0f, 166 / 255.0f, 94 / 255.0f, 230 / 255.0f};
    static constexpr float FadeSeconds = 0.3f;
    static constexpr int BirthdayLingerMilliseconds = 3000;
    static constexpr float DirectionShift = 25;
    /// The room left between a plate and what it keeps clear of, in the plate's units.
    static constexpr float PlateGap = 6;
    /// How fast a plate glides to its place when another comes near or goes, per second.
    static constexpr float GlideRate = 10;

    /// What a plate in sight keeps out of the way of: a balloon is never covered, and a figure only when there is no
    /// free place near the plate's own.
    enum class Clearance { Never, Rather };
    /// From now until `owner` is gone, the plates keep clear of the box that `bounds` gives, in world units; it gives
    /// nothing while there is nothing to see.
    static void KeepClearOf(Component& owner, Clearance clearance, std::function<std::optional<Rect>()> bounds);

    void Describe(Fields& fields) override;

    void Initialize(const std::string& name, int directionIndex, int colorIndex, bool birthday, bool yami,
                    float feedScale);
    /// An empty name hides the plate.
    void SetName(const std::string& name);
    void FadeInName();
    void FadeOutName(Callback<> onFinish = {});
    void UpdateRotation();
    void OnZoom(float zoomScale);
    void SetSortOrder();
    bool IsHit(const Engine::Camera&, Vec2) const { return false; }

    /// How far it stands from its own place to keep clear of the plates of nearer creatures, of balloons and of
    /// figures, in its units.
    Vec2 Offset() const { return offset; }
    /// Whether it stands where it is going; it may slide past another plate while it glides.
    bool Settled() const { return offset == target; }

private:
    Task<> FadeOut(Callback<> onFinish);
    void KeepUpright();
    /// Once a frame for all the plates in sight, nearest creature first: each plate takes the place nearest its own
    /// that covers no plate already placed and no balloon and, where it can, no figure; it glides there, and back
    /// when the way is clear again.
    static void KeepPlatesApart();
    void GlideTo(Vec2 place);

    Ref<Engine::Canvas> canvas;
    Ref<Engine::Text> text;
    Ref<Engine::Graphic> namePlate;
    Ref<Engine::Image> birthIcon;
    Ref<Engine::Image> birthYamiIcon;
    Ref<Engine::CanvasGroup> canvasGroup;
    bool isBirthday = false;
    Vec2 offset{0};
    Vec2 target{0};
    Subscription rotationDisposable;
};

/// A creature's level, shown as digits that burst over it.
class PomletLevelUpAnimation final : public Component {
public:
    static constexpr std::string_view StateName = "eff_skill_hajike";
    /// How far left of the first digit a label stands, in digit steps.
    static constexpr float LabelGapInSteps = 1.15f;

    void Describe(Fields& fields) override;
    void Initialize(int level, Vec2 position);
    void SetLevel(int level);
    void PlayAnimation(Callback<> onFinish);

private:
    Ref<Engine::SpriteRenderer> levelThousandsPlace;
    Ref<Engine::SpriteRenderer> levelHundredsPlace;
    Ref<Engine::SpriteRenderer> levelTensPlace;
    Ref<Engine::SpriteRenderer> levelOnesPlace;
    std::vector<Ref<Sprite>> levelSprites;
    Ref<Animator> levelUpAnimator;
};

/// The little puff that a creature lets out, in a colour of its own.
class PomletGasSoundAnimation final : public Component {
public:
    static constexpr std::string_view AnimationName = "eff_pomlet_gas_sound";

    void Describe(Fields& fields) override;
    void Initialize(Color colour);
    void PlayAnimation(Callback<> onFinish);

private:
    std::vector<Ref<Engine::ArtRenderer>> gasSpriteMeshInstances;
    Ref<Animator> gasAnimator;
};

} // namespace Verant::Pomlet
