#pragma once

#include "app/creatures/mini/IslandMiniCreature.h"
#include "app/field/overhead/SmellColorLayer.h"
#include "app/rigs/mini/RambleMiniPomlet.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <optional>

namespace Verant::Pomlet {

class ICellMap;
class IslandRambleMiniPomletAgent;

/// The small creature that a ramble item brings to the island: it wanders about and can be picked up and put down.
/// It wraps the item's rig in a cell object and is driven by its agent, which reads how the item's creature moves
/// from the ramble table.
///
/// Made by `CreateAsync`, then placed with `SetupCell`, then given its agent with `SetupAgent`; whoever made it
/// starts the agent.
class IslandRambleMiniPomlet final : public IslandMiniCreature {
public:
    using AnimationType = RambleMiniPomlet::AnimationType;
    using GetRambleData = std::function<std::optional<RambleMiniPomletHolder::Item>(const std::string&)>;

    struct CreateParameter {
        std::string itemId;
        bool self = false;
        glm::ivec2 position{0};
        Direction direction = Direction::RIGHT_DOWN;
        int layerOffset = 0;
    };

    /// Null when the item brings no creature.
    static Task<Ref<IslandRambleMiniPomlet>> CreateAsync(CreateParameter param, float scale, Ref<Node> parent);

    IslandRambleMiniPomlet();
    ~IslandRambleMiniPomlet() override;

    void SetupCell(std::string layerName, int orderInLayerOffset, glm::ivec2 cellPosition, Announce updateCell,
                   int underOrderValue = -1);
    void SetupAgent(ICellMap& map, GetRambleData getRambleData);
    IslandRambleMiniPomletAgent* Agent() const { return agent.Get(); }
    const Ref<RambleMiniPomlet>& Entity() const { return entity; }
    const std::string& RambleItemId() const { return rambleItemId; }
    bool Self() const { return self; }

    /// Plays with a blend of 0.1 s. A running `Walk`, or the running animation asked for once more without a loop,
    /// goes on and only takes the new finish callback.
    void PlayAnimation(AnimationType animation, bool loop, Callback<> onFinish);
    void PlayAnimation(AnimationType animation, bool loop, float blendTime, Callback<> onFinish);
    AnimationType CurrentAnimation() const { return currentAnimation; }
    /// The player let go of it after a drag: it lands, and a ladybird then runs off somewhere.
    void PlayScrollCompleted(const std::optional<RambleMiniPomletHolder::Item>& item);

    bool IsHit(const Camera& camera, Vec2 screenPoint) const override;
    bool IsRambleMiniPomlet() const override { return true; }

private:
    void Initialize(const Ref<RambleMiniPomlet>& rig, const CreateParameter& param);
    void OnDispose() override;

    Ref<RambleMiniPomlet> entity;
    Ref<IslandRambleMiniPomletAgent> agent;
    std::string rambleItemId;
    bool self = false;
    AnimationType currentAnimation = AnimationType::None;
    Callback<> animationFinish;
    std::uint64_t playGeneration = 0;
};

} // namespace Verant::Pomlet
