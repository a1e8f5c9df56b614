#pragma once

#include "app/creatures/IslandCellCreature.h"
#include "app/creatures/IslandEntrance.h"
#include "app/rigs/PomletAttachType.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/pomlet/PomletAttach.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Template;
} // namespace Engine
namespace fashion {
class Coordinate;
}

namespace Verant::Pomlet {

class ICellMap;
class ISoundHandler;
class IslandHomAgent;
class IslandPomlet;

/// An avatar standing on an island's field: its rig in a cell object of the grid, with one place for its agent, the
/// registry and the scenes to play its animations, turn it, bring it in and take it out. The wrapper node, named
/// "Diz", holds this component; the rig is its child.
///
/// Made by `CreateSelfAsync` or `CreateAsync`, then placed with `SetupCell`, then given its agent with `SetupAgent`;
/// whoever made it starts the agent.
class IslandHom : public IslandCellCreature {
public:
    using AnimationType = Diz::AnimationTypeExtend;
    using Direction = AvatarDef::Direction;
    using IsAccessoryBack = std::function<bool(const std::string&)>;

    static constexpr float DefaultBlendTime = 0.1f;
    static constexpr std::string_view WarpSound = "se_move_m";
    /// The burst with which an avatar puts its power into a deed: watering, feeding, a shower.
    static constexpr std::string_view SkillEffectPath = "Effect/HomSkillEFF";
    /// How much smaller than on the dress-up screens the avatar stands on an island.
    static constexpr float RigFitScale = 0.5f;

    struct CreateParameter {
        std::string name;
        /// The outfit; none wears the defaults.
        std::shared_ptr<const ::fashion::Coordinate> coordinate;
        glm::ivec2 position{0};
        Direction direction = Direction::RIGHT_DOWN;
        /// The main creature's colours, for items that take them.
        std::vector<Color> pomletColors;
        bool self = false;
        int layerOffset = 0;
        int level = 0;
    };

    /// Null when no rig can be built. The maker hands it its sound service next.
    /// Loads the items that avatars put on for their deeds; before the first avatar.
    static Task<> PreloadItemAsync();
    static Task<Ref<IslandHom>> CreateSelfAsync(CreateParameter param, float scale, Ref<Node> parent);
    static Task<Ref<IslandHom>> CreateAsync(CreateParameter param, float scale, Ref<Node> parent);
    void SetSoundHandler(ISoundHandler* handler) { soundHandler = handler; }

    IslandHom();
    ~IslandHom() override;

    void SetupCell(std::string layerName, int orderInLayerOffset, glm::ivec2 cellPosition,
                   const IsAccessoryBack& isAccessoryBack, Announce updateCell, int underOrderValue = -1);
    virtual void SetupAgent(ICellMap& map);

    const Ref<Diz>& Entity() const { return entity; }
    IslandHomAgent* Agent() const { return agent.Get(); }
    bool Self() const { return self; }
    AnimationType CurrentAnimation() const { return currentAnimation; }
    ExternalPomletAttachType AttachType() const;

    /// Plays with a blend of 0.1 s. The avatar keeps one finish callback: a later request replaces it.
    void PlayAnimation(AnimationType animation, bool loop, Callback<> onFinish);
    void PlayAnimation(AnimationType animation, bool loop, float blendTime, Callback<> onFinish);

    Direction GetDirection() const;
    void SetDirection(Direction direction) override;
    void SetActive(bool active) override;
    /// Grows in from a tall thin shape; a request while an arrival or a departure plays is kept until it ends.
    void PlayEnter(Direction finishDirection, Callback<> onFinish);
    /// Stretches up and away to world y 30, and stays shown there.
    void PlayOut(Callback<> onFinish);
    bool IsPlayingEnterOrOut() const { return entrance.IsPlaying(); }
    void PlayWarpSe();
    /// The scene's skill effect, which bursts under `parent`; without one `PlayHomSkillEff` shows nothing.
    void SetSkillEffTemplate(Ref<Template> effect, Ref<Node> parent);
    /// The skill effect bursts once from the avatar's mouth, mirrored with it.
    void PlayHomSkillEff();
    void SetScale(Vec3 scale);
    void Dispose();
    bool IsDisposed() const { return disposed; }

    /// Joins the creature: `type` says who carries whom; `animationType` becomes the avatar's one idle.
    void Attach(const Ref<IslandPomlet>& pomlet, Vec2 offset, ExternalPomletAttachType type,
                AnimationType animationType);
    /// Stands apart again, under `parent`.
    void Detach(const Ref<Node>& parent);
    Ref<IslandPomlet> GetChildPomlet() const;

    // What the worn items allow
    bool CanRidePomlet() const;
    /// Without a skirt the avatar sits astride.
    bool RideAstridePomlet() const;
    bool CanHugPomlet1() const;
    bool CanHugPomlet2() const;
    bool CanHugPomlet3() const;
    bool CanHugPomlet4() const;
    bool CanHeadPomlet() const;
    bool CanAttachPomlet() const;
    /// The joins that the worn items allow, in their order; standing apart always is.
    std::vector<AttachConfig> GetValidAttachConfigs(const std::vector<AttachConfig>& configs) const;

    void PauseAnimation() override;
    void ResumeAnimation() override;
    void PauseSpringBones() override;
    void ResumeSpringBones() override;

    bool IsHit(const Camera& camera, Vec2 screenPoint) const override;
    bool IsHom() const override { return true; }
    bool SafeActiveSelf() const override;
    /// The rig's own scale: a join sets it to the creature's, and the fitting node under the wrapper stays as it is.
    float GetEntityScale() const override;

protected:
    /// Adds the avatar's component of its own kind to the wrapper node.
    using AddComponent = std::function<Ref<IslandHom>(Node& wrapper)>;

    /// Builds the rig and its wrapper with the component that `add` puts on it; null when no rig can be built.
    static Task<Ref<IslandHom>> Create(CreateParameter param, float scale, Ref<Node> parent, bool own,
                                       AddComponent add);
    void PauseItemAnimations() override;
    void ResumeItemAnimations() override;
    void ApplyOriginalRigScale(float rigScale) override;

    Ref<IslandHomAgent> agent;

private:
    Ref<Diz> entity;
    bool self = false;
    ISoundHandler* soundHandler = nullptr;
    AnimationType currentAnimation = AnimationType::None;
    Callback<> animationFinish;
    std::uint64_t playGeneration = 0;
    Callback<void(bool)> childSetActive;
    Ref<Template> skillEffTemplate;
    Weak<Node> skillEffParent;
    // Unlike a creature, the avatar stays shown up there when it leaves.
    IslandEntrance entrance{*this, {this, [this](bool active) { SetActive(active); }}, IslandEntrance::AfterOut::Stay};
    bool disposed = false;
};

} // namespace Verant::Pomlet
