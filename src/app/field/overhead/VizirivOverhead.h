#pragma once

#include "app/Prelude.h"
#include "engine/animation/Fader.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

#include <cstdint>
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
class Renderer;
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
    /// How far above the top of what its creature draws the plate's bottom stays, in the plate's units.
    static constexpr float TopClearance = 12;
    /// A plate that a hat or an ear pushed up rises at once and stays up this long after the way is clear, then sinks
    /// back at this rate per second, so that it does not bob with every twitch of an ear.
    static constexpr float HoldSeconds = 4;
    static constexpr float SinkRate = 2;
    /// How often the plate looks again for what its creature draws, which changes only when it puts something on, and
    /// for which of its parts come near its top.
    static constexpr double PartsReadSeconds = 0.5;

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
    /// Whether the plate is in sight, fading in or out included.
    bool IsNameShown() const;
    void UpdateRotation();
    void OnZoom(float zoomScale);
    void SetSortOrder();
    /// From now on the plate keeps above everything that the creature it hangs under draws, a hat or an ear included,
    /// as its animation moves them; it is placed so at once.
    void KeepAboveCreature();
    /// Places the plate over its creature's top at once, as once a hop that stretched the creature tall has landed:
    /// it neither waits nor sinks slowly down onto the creature.
    void SettleOverCreature() { FollowCreatureTop(false); }
    bool IsHit(const Engine::Camera&, Vec2) const { return false; }

    /// How far it stands from its own place to keep clear of the plates of nearer creatures, of balloons and of
    /// figures, in its units.
    Vec2 Offset() const { return offset; }
    /// Whether it stands where it is going; it may slide past another plate while it glides.
    bool Settled() const { return offset == target; }

private:
    Task<> FadeOut(Callback<> onFinish);
    /// Owns whether the name plate shows, through the fades of the group: made at the first fade.
    Fader& NameFader();
    void KeepUpright();
    /// Once a frame for all the plates in sight, nearest creature first: each plate takes the place nearest its own
    /// that covers no plate already placed and no balloon and, where it can, no figure; it glides there, and back
    /// when the way is clear again.
    static void KeepPlatesApart();
    void GlideTo(Vec2 place);
    /// Once a frame, once the creature's pose for it is final: raises the plate over the creature's top, or lets it
    /// sink back once the top has stayed lower for a while.
    void FollowCreatureTop(bool settle);
    /// Reads again which of the creature's parts may reach its top: those within `reach` of it, in the world.
    void ReadCreatureParts(Node& body, float reach);
    static std::optional<Rect> ViewThisFrame();
    void SetLift(float value);

    Ref<Engine::Canvas> canvas;
    Ref<Engine::Text> text;
    Ref<Engine::Graphic> namePlate;
    Ref<Engine::Image> birthIcon;
    Ref<Engine::Image> birthYamiIcon;
    Ref<Engine::CanvasGroup> canvasGroup;
    std::optional<Fader> nameFader;
    /// Counts the fades asked for, so that a fade-out lets go once the name has been shown again.
    int fadeTurn = 0;
    bool isBirthday = false;
    Vec2 offset{0};
    Vec2 target{0};
    Subscription rotationDisposable;
    /// How far the plate stands above its own place to keep clear of its creature's top, in its units; when that was
    /// last needed; and the lowest its bottom may stand in the world, for the plates that step aside.
    float lift = 0;
    double liftNeededAt = 0;
    std::optional<float> floor;
    Subscription topFollower;
    std::vector<Weak<Engine::Renderer>> creatureParts;
    double partsReadAt = 0;
    std::int64_t topFollowedInFrame = -1;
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
