#pragma once

#include "app/park/zodovodi/ZodOvodiAction.h"
#include "app/park/zodovodi/ZodOvodiActionHooks.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Engine {
class Template;
}

namespace Verant::Pomlet::Park {

class GhostEffectComponent;
class GhostPositionController;

/// A ghost floats beside the caster's avatar for as long as the trick runs, trailing it as it moves and gliding
/// back when it is put down; the cast's seed picks the same ghost on every client. Newcomers see it too.
class GhostZodOvodiAction : public ZodOvodiAction, public IZodOvodiLiftListener {
public:
    static constexpr std::string_view DefaultHomAssetName = "Diz/999_01_ghost_h";

    /// One ghost per size of creature, for the mass field.
    struct PomletEffectConfig {
        int PomletSize = 0;
        std::string EffectName;
        void Describe(Fields& fields);
    };

    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Ghost; }
    bool SharableInitMessage() const override { return true; }
    bool BlockActivationInAttach() const override { return true; }
    bool UniqueInSelf() const override { return true; }

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    /// The owner was picked up: the ghost trails it.
    void OnLift() override;
    /// The owner was put down: the ghost glides back to its place.
    void OnRelease() override;

    const Ref<GhostEffectComponent>& Ghost() const { return ghost; }
    void Describe(Fields& fields) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void OnDispose() override;

    void Show();
    void Hide();
    /// Shows the ghost with its sound, hidden from then on while its owner is away; `agent` moves the owner (none: the
    /// ghost simply stays).
    template<typename OwnerAgent>
    void Appear(OwnerAgent* agent);
    /// Makes the ghost of `loaded` on the figure, hidden at its place and seeded; false, leaving nothing behind, when
    /// the template lacks the ghost's parts.
    Task<bool> MakeGhost(Ref<Template> loaded, Ref<Node> figure, std::int64_t seed);

    std::string homAssetName{DefaultHomAssetName};
    std::vector<PomletEffectConfig> pomletEffectConfigs;
    Vec3 ghostPosition{0.9f, 1.6f, 0};

    Ref<GhostEffectComponent> ghost;
    Ref<GhostPositionController> positionController;
};

/// The ghost of the mass field, where there is no avatar to float beside: it floats behind the caster's creature,
/// the ghost of the creature's size, and follows the creature out and in.
class GhostZodOvodiActionForMass final : public GhostZodOvodiAction {
public:
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;
};

} // namespace Verant::Pomlet::Park
