#pragma once

#include "app/creatures/IslandEntrance.h"
#include "app/creatures/mini/IslandMiniCreature.h"
#include "app/rigs/mini/MiniPomlet.h"

#include <functional>

namespace Verant::Pomlet {

class ICellMap;
class ISoundHandler;
class IslandMiniPomletAgent;

/// The little creature that lands on the island with a present, puts it down, walks about and leaves again. It wraps
/// the present-bringer's rig in a cell object, is driven by its agent and is told apart from the creature registry:
/// only its controller knows it.
///
/// Made by `CreateAsync`, then placed with `SetupCell`, then given its agent with `SetupAgent`; its controller drives
/// the agent.
class IslandMiniPomlet final : public IslandMiniCreature {
public:
    using AnimationType = MiniPomlet::AnimationType;
    using CheckCoordinate = std::function<bool(const IslandMiniPomlet&)>;

    struct CreateParameter {
        glm::ivec2 position{0};
        Direction direction = Direction::RIGHT_DOWN;
        int layerOffset = 0;
    };

    static constexpr std::string_view WarpSe = "se_move_xs";

    /// Null when the rig cannot be made. The maker hands it its sound service next.
    static Task<Ref<IslandMiniPomlet>> CreateAsync(CreateParameter param, float scale, Ref<Node> parent);
    void SetSoundHandler(ISoundHandler* handler) { soundHandler = handler; }

    IslandMiniPomlet();
    ~IslandMiniPomlet() override;

    void SetupAgent(int id, ICellMap& map, CheckCoordinate onCheckCoordinate);
    IslandMiniPomletAgent* Agent() const { return agent.Get(); }
    const Ref<MiniPomlet>& Entity() const { return entity; }

    /// Plays with a blend of 0.1 s. The same animation again, unless it is `Idle`, only calls `onFinish`.
    void PlayAnimation(AnimationType animation, bool loop, Callback<> onFinish);
    void PlayAnimation(AnimationType animation, bool loop, float blendTime, Callback<> onFinish);
    AnimationType CurrentAnimation() const { return currentAnimation; }
    void PlayWarpSe();
    /// Stretches up and away to world y 30 and hides; a second request waits for the first.
    void PlayOut(Callback<> onFinish);

private:
    void Initialize(const Ref<MiniPomlet>& rig);
    void OnDispose() override;

    Ref<MiniPomlet> entity;
    Ref<IslandMiniPomletAgent> agent;
    AnimationType currentAnimation = AnimationType::None;
    ISoundHandler* soundHandler = nullptr;
    IslandEntrance entrance{*this, {this, [this](bool active) { SetActive(active); }}, IslandEntrance::AfterOut::Hide};
};

} // namespace Verant::Pomlet
