#pragma once

#include "app/creatures/IslandHom.h"

namespace Engine {
class Template;
}

namespace Verant::Pomlet {

/// The visiting researcher's avatar on the player's island: an island Diz that wears the researcher's outfit and
/// shuffles its own idles, whatever the heart link says.
class CareHom final : public IslandHom {
public:
    /// Null when no rig can be built. The maker hands it its sound service next.
    static Task<Ref<CareHom>> CreateSelfAsync(CreateParameter param, float scale, Ref<Node> parent);

    void SetupAgent(ICellMap& map) override;
    bool IsCareHom() const override { return true; }

    /// The effect that the researcher's skills play, as the island gave it.
    void SetSkillEffect(Ref<Template> effect) { skillEffect = std::move(effect); }
    const Ref<Template>& SkillEffect() const { return skillEffect; }

private:
    Ref<Template> skillEffect;
};

} // namespace Verant::Pomlet
