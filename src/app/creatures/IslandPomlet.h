#pragma once

#include "app/creatures/IslandEntrance.h"
#include "app/creatures/PomletRigCreature.h"
#include "app/field/ScreenType.h"
#include "app/rigs/item/ItemStash.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "app/rigs/pomlet/PomletBodyColor.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "engine/core/DateTime.h"
#include "engine/reactive/ReactiveProperty.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Template;
} // namespace Engine

namespace common {
class PomletWearingItem;
}

namespace Verant::Pomlet {

class Food;
class ICellMap;
class PomletGasSoundAnimation;
class PomletLevelUpAnimation;
enum class SeType;
class VizirivOverhead;
class ISoundHandler;
class IslandActionItem;
class IslandHom;
class IslandPomlet;
class IslandPomletAgent;
class Pomlet;

/// The size class of a creature, as the server names it.
enum class PomletSize : std::int32_t { None = 0, Xsmall = 1, Small = 2, Middle = 3, Large = 4, Xlarge = 5 };

/// What the island's feeding asks of the scene: the creature has reached its food and eats it.
class IIslandFeedingController {
public:
    virtual void OnEatFeed(IslandPomlet& pomlet, const Ref<Food>& food) = 0;

protected:
    ~IIslandFeedingController() = default;
};

/// One creature standing on an island's field: its rig in a cell object of the grid, so that the grid can place,
/// sort and hit-test it, with one place for its agent, the registry and the scenes to play its animations, turn it,
/// bring it in and take it out. The wrapper node, named "Pomlet", holds this component; the rig is its child.
///
/// Made by `CreateSelfAsync` or `CreateAsync`, then placed with `SetupCell`, then given its agent with `SetupAgent`;
/// whoever made it starts the agent.
class IslandPomlet : public PomletRigCreature {
public:
    using AnimationType = PomletAnimationType;
    using IsAccessoryBack = std::function<bool(const std::string&)>;
    using IsShownBioRecord = std::function<bool(const IslandPomlet&)>;
    using GetActionItem = std::function<Ref<IslandActionItem>()>;

    static constexpr float PomletMaxScale = 1.5f;
    static constexpr float PomletMinScale = 0.7f;
    static constexpr float DefaultAnimationSpeed = 1.0f;
    static constexpr float DefaultBlendTime = 0.1f;
    static constexpr std::string_view GasSoundTemplateName = "Effect/pomlet/eff_pomlet_gas_sound";
    /// The level-up burst of each size word ("ss" to "xl").
    static constexpr std::string_view LevelUpTemplateName = "Effect/pomlet/eff_pomlet_levelup_{0}";

    /// Everything a creature is made from, copied whole.
    struct CreateParameter {
        std::string pomletUid;
        std::string pomletId;
        std::string name;
        std::optional<DateTime> birthDate;
        std::string timeZone;
        /// The ids of what it wears, in attach order.
        std::vector<std::string> wearingItems;
        glm::ivec2 position{0};
        Direction direction = Direction::RIGHT_DOWN;
        std::optional<BodyColors> colors;
        bool self = false;
        int layerOffset = 0;
        bool runaway = false;
        int satiation = 0;
        PomletSize pomletSize = PomletSize::None;
        /// Hundredths of a per cent off the standard size.
        int pomletSizeInfo = 0;
        /// Tells when the model's worn items change; may be empty.
        std::shared_ptr<const ReactiveProperty<bool>> wearingItemsUpdated;
        int level = 0;
        bool appliedFixedColor = false;
        int pomletCategory = 0;
    };

    /// Null when the species has no rig. The maker hands it its sound service next.
    /// The width and height, in world units, of the touch box of a rig that brings no touch rectangles.
    static constexpr float DefaultHitSize = 1.6f;

    /// Loads the sparkles that creatures show over their food and their worn items; before the first creature.
    static Task<> PreloadItemAsync();
    static Task<Ref<IslandPomlet>> CreateSelfAsync(CreateParameter param, float creatureDefaultScale, Ref<Node> parent);
    static Task<Ref<IslandPomlet>> CreateAsync(CreateParameter param, float creatureDefaultScale, Ref<Node> parent);
    void SetSoundHandler(ISoundHandler* handler) { soundHandler = handler; }

    IslandPomlet();
    ~IslandPomlet() override;

    /// Places it on a cell of the grid and keeps its cell and order in step with its position from then on.
    void SetupCell(std::string layerName, int orderInLayerOffset, glm::ivec2 cellPosition,
                   const IsAccessoryBack& isAccessoryBack, Announce updateCell, int underOrderValue = -1);
    virtual void SetupAgent(ICellMap& map, IsShownBioRecord isShownBioRecord, GetActionItem getActionItem,
                            ParkDefines::ScreenType screenType);
    /// The agent of the park's shared field, which keeps to the cells on its side of the limit.
    void SetupAgentForMass(ICellMap& map, Vec3 pomletWorldLimit, IsShownBioRecord isShownBioRecord,
                           GetActionItem getActionItem);
    void SetFeedingInterface(IIslandFeedingController* controller) { feedingController = controller; }

    // Name plate

    /// Keeps the plate that its maker hung under it. The plate shows only while the creature shows, so that a creature
    /// hidden, as one about to jump in, leaves no name standing on its own.
    void SetOverheadUI(const Ref<VizirivOverhead>& plate);
    const Ref<VizirivOverhead>& OverheadUI() const { return overheadUi; }
    /// Whether the plate may show, as the island's interface does; it shows when the creature shows too.
    void SetActiveOverhead(bool active);
    /// The plate fades away and is gone for good.
    void FadeOutName();
    void OnZoom(float zoomScale);

    IslandPomletAgent* Agent() const { return agent.Get(); }
    const std::string& PomletUid() const { return pomletUid; }
    const std::string& PomletId() const { return pomletId; }
    bool Self() const { return self; }
    const std::vector<std::string>& WearingItems() const { return wearingItems; }
    /// Puts on what it now wears, in attach order: takes off the rest and loads only what is new.
    Task<> UpdateItems(std::vector<std::string> itemIds);
    Task<> UpdateItems(const std::vector<::common::PomletWearingItem>& items);
    PomletSize GetPomletSize() const { return pomletSize; }
    int SizeInfo() const { return sizeInfo; }
    int Level() const { return level; }
    IIslandFeedingController* FeedingController() const { return feedingController; }

    bool skipSleepAction = false;
    bool skipWalkAction = false;
    bool appliedFixedColor = false;
    bool isNpc = false;
    bool isMovableNpc = false;
    bool isHotel = false;

    // Animation

    /// Plays with a blend of 0.1 s. A creature keeps one finish callback: a later request replaces it.
    void PlayAnimation(AnimationType animation, bool loop, Callback<> onFinish);
    void PlayAnimation(AnimationType animation, bool loop, float blendTime, Callback<> onFinish);
    AnimationType CurrentAnimation() const { return currentAnimation.Value(); }
    const ReactiveProperty<AnimationType>& CurrentAnimationObservable() const { return currentAnimation; }
    /// The mystery food whose items or speed it carries, or none.
    const std::optional<std::string>& MysteryFeedId() const { return mysteryFeedId; }
    void SetMysteryFeed(std::optional<std::string> itemId) { mysteryFeedId = std::move(itemId); }
    /// Drops its droppings through its agent, as care: `onExcreteDd` at the moment they fall, the clip's own or half a
    /// second in when the clip names none; `onFinish` when the clip ends or is cut short.
    void PlayExcreteDdAnimation(Callback<> onFinish, Callback<> onExcreteDd);
    /// Gives off a puff of the colour at its back end as it drops its droppings, with the note; one at a time.
    void ShowGasSound(Color color, SeType seType);
    /// The new level bursts over the creature's body, in the size of the creature, and goes.
    void ShowLevelUp(int newLevel);
    float AnimationSpeed() const { return animationSpeed; }
    /// Takes effect at the next clip.
    void SetAnimationSpeed(float speed) { animationSpeed = speed; }
    void ResetAnimationSpeed() { animationSpeed = DefaultAnimationSpeed; }
    void PlayVoice(const std::string& name);
    AnimationType OverrideAttachAnimation(AnimationType animation) const;

    // What the agent draws from

    int ActWalkWeight() const;
    int ActFlyWeight() const;
    int Unique1Weight() const;
    int Unique2Weight() const;
    /// The rig's speeds, scaled with the creature while it is not at its default size.
    float ActWalkSpeed() const;
    float ActFlySpeed() const;
    ExternalPomletAttachType AttachType() const;
    const std::vector<AttachConfig>& AttachConfigs() const { return attachConfigs; }
    virtual bool CanMove() const;

    // Direction and showing

    void SetDirection(Direction direction) override;
    void RefreshDirection() { SetDirection(GetDirection()); }
    void SetActive(bool active) override;
    /// Grows in from a tall thin shape; a request while an arrival or a departure plays is kept until it ends.
    void PlayEnter(Direction finishDirection, Callback<> onFinish);
    /// Stretches up and away to world y 30 and hides.
    void PlayOut(Callback<> onFinish);
    bool IsPlayingEnterOrOut() const { return entrance.IsPlaying(); }
    void PlayWarpSe();
    void Dispose();
    bool IsDisposed() const { return disposed; }

    // Joined with the avatar

    /// Joins the avatar: `type` says who carries whom; `animationType`, unless none, becomes the creature's one idle.
    void Attach(const Ref<IslandHom>& hom, Vec2 offset, ExternalPomletAttachType type, bool skirtRide,
                AnimationType animationType);
    /// Stands apart again, under `parent`.
    void Detach(const Ref<Node>& parent);
    Ref<IslandHom> GetChildHom() const;

    // Worn items and effects

    /// What `PushItems` took off: whether anything is off now, and the items to lay beside the creature.
    struct StashedItems {
        bool any = false;
        std::vector<std::string> landIds;
    };
    /// Takes off what must not be worn in that situation. Items already off count as off and are listed.
    StashedItems PushItems(ItemStashSituation situation);
    /// Puts back what that situation took off.
    void PopItems(ItemStashSituation situation);
    /// Shows the effect of that kind on the rig, made once and then the same; hiding destroys it. Gives the effect
    /// shown, none when hidden or when there is no such effect.
    Ref<Node> SetDecorationEffect(bool visible, PomletDecorationType type);
    /// Where an item laid beside the creature stands: the rig's "b_shower_acc" bone, else beside its touch area on the
    /// side it faces.
    Vec3 GetShowerItemPosition(Direction direction, float itemWidth) const;

    // Size

    static float SizeInfoToScale(float size);
    static float SizeInfoToScale(int size) { return SizeInfoToScale(static_cast<float>(size)); }
    float FeedScale() const { return SizeInfoToScale(sizeInfo); }
    void SetSize(int newSizeInfo, float scale, bool tween);
    void SetScale(Vec3 scale);
    bool SizeChanged() const { return sizeInfo != 0; }
    bool SizeChanged(int threshold) const;
    /// The size word of effect paths: "ss", "s", "m", "l", "xl".
    std::string GetSizeStr() const;
    static std::string_view JumpOutSound(PomletSize size);

    /// Its clips go on at its own speed after a pause.
    void PauseAnimation() override;
    void ResumeAnimation() override;

    bool IsHit(const Camera& camera, Vec2 screenPoint) const override;
    bool IsPomlet() const override { return true; }

protected:
    /// Adds the creature's component of its own kind to the wrapper node.
    using AddComponent = std::function<Ref<IslandPomlet>(Node& wrapper)>;

    /// Builds the rig and its wrapper with the component that `add` puts on it; null when the species has no rig.
    static Task<Ref<IslandPomlet>> Create(CreateParameter param, float creatureDefaultScale, Ref<Node> parent,
                                          AddComponent add);
    void SetAgent(Ref<IslandPomletAgent> newAgent);

private:
    void Initialize(const Ref<Pomlet>& rig, const CreateParameter& param);
    void ShowOverheadIfShown();
    static bool CarriesAvatar(ExternalPomletAttachType type);
    /// Mirrors a node under the rig back when the rig faces left, so that what it shows reads the right way round.
    static void MirrorForDirection(Node& node, Direction direction);
    /// Takes over the avatar's riding items as fresh copies, then stashes what must not be worn with a rider.
    Task<> WearRidingItems(Ref<IslandHom> hom);
    /// The rig has a bone that follows one of the avatar's bones in depth during some of its clips.
    bool HasBoneConnection() const;
    void LateUpdate() override;
    Task<> PlayGasSoundLater(Ref<PomletGasSoundAnimation> effect, SeType seType);
    Task<> PlayExcreteDd(Callback<> onFinish, Callback<> onExcreteDd);
    /// The centre of the first touch rectangle, where the rig stands; above the feet when it has none.
    Vec2 BodyCentreOnRig() const;

    Ref<IslandPomletAgent> agent;
    std::string pomletUid;
    std::string pomletId;
    bool self = false;
    std::vector<std::string> wearingItems;
    PomletSize pomletSize = PomletSize::None;
    int sizeInfo = 0;
    int level = 0;
    std::optional<std::string> mysteryFeedId;
    std::map<PomletDecorationType, Ref<Node>> decorationEffects;
    float animationSpeed = DefaultAnimationSpeed;
    IIslandFeedingController* feedingController = nullptr;
    ISoundHandler* soundHandler = nullptr;
    Ref<VizirivOverhead> overheadUi;
    bool overheadWanted = true;
    Weak<PomletGasSoundAnimation> gasSoundEffect;
    /// The level-up burst, loaded at the first level-up; and the one playing, which the next replaces.
    Ref<Template> levelUpTemplate;
    Weak<PomletLevelUpAnimation> levelUpEffect;
    ReactiveProperty<AnimationType> currentAnimation{AnimationType::None};
    std::vector<AttachConfig> attachConfigs;
    Callback<> animationFinish;
    Callback<void(bool)> childSetActive;
    IslandEntrance entrance{*this, {this, [this](bool active) { SetActive(active); }}, IslandEntrance::AfterOut::Hide};
    std::uint64_t playGeneration = 0;
    bool disposed = false;
    /// Counts joins and partings, so that a ride's items that load after it ended are dropped.
    std::uint64_t attachGeneration = 0;
    bool connectBones = false;
};

} // namespace Verant::Pomlet
