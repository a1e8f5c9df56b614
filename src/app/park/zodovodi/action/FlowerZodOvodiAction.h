#pragma once

#include "app/park/zodovodi/ZodOvodiAction.h"
#include "engine/scene/Template.h"

#include <cstdint>
#include <string>

namespace Verant::Pomlet::Park {

class FlowerParticleEffectComponent;
class ZodOvodiExtension;

/// Flowers spring up round the caster's avatar and creature, play for a while and fade. The higher the creature's
/// level, the more flowers and the wider the circle; the cast's seed lays out the same bed on every client.
class FlowerZodOvodiAction : public ZodOvodiAction {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Flower; }
    bool IsSpotEffect() const override { return true; }
    bool IgnoreSpotEntry() const override { return true; }
    bool UniqueInSelf() const override { return true; }

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void Describe(Fields& fields) override;

    /// How many flowers grow for a creature of that level, and how wide.
    int GetParticleCount(int level) const;
    float GetParticleRadius(int level) const;

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void OnDispose() override;

    Ref<FlowerParticleEffectComponent> Spawn(const Ref<Template>& effect, const Ref<Node>& parent, Vec3 position,
                                             int count, float radius, std::int64_t shareSeed, std::int64_t seed) const;

    std::string homEffectName;
    std::string pomletEffectName;
    int baseParticleCount = 3;
    int incrementalParticleCount = 1;
    int maxParticleCount = 20;
    float baseRadius = 1;
    float incrementalRadius = 0.1f;
    float maxRadius = 2.5f;
    float duration = 5;
    bool useUniquePrefabOnMassField = false;

    Ref<FlowerParticleEffectComponent> homEffect;
    Ref<FlowerParticleEffectComponent> pomletEffect;
};

/// The flowers of the mass field: a bed of the base size on the caster's slot, when the slot shows, and the creature's
/// bed as anywhere, grown with its level.
class FlowerZodOvodiActionForMass final : public FlowerZodOvodiAction {
public:
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    /// Sizes a bed on a slot as its extension says: through its emitters, flat, shifted, and mirrored when asked.
    static void FitToSlot(FlowerParticleEffectComponent& bed, const ZodOvodiExtension& extension, bool mirrored);

protected:
    Task<> ActivateInternal(CancellationToken token) override;
};

} // namespace Verant::Pomlet::Park
