#pragma once

#include "app/park/zodovodi/ZodOvodiAction.h"
#include "engine/core/Math.h"
#include "engine/scene/Template.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {
class PotObject;
}

namespace Verant::Pomlet::Park {

class CupidArrow;
class ZodOvodiActionEffectComponent;

/// The caster's avatar shoots a cupid's arrow at another player's avatar, or at that player's creature: it plays
/// its launch, flies a curved, homing path and lands with a hit and a heart. Once shot, the arrow lands whatever
/// becomes of the trick.
class CupidArrowZodOvodiAction final : public ZodOvodiAction {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::CupidArrow; }
    bool BlinkHom() const override { return true; }

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void Describe(Fields& fields) override;

    /// The launch velocity toward a target `offset` away: short shots leave faster and bend upward more.
    static Vec3 LaunchVelocity(Vec3 offset, float initialSpeed);

protected:
    Task<> ActivateInternal(CancellationToken token) override;

private:
    Task<> LoadEffectAssets();
    Task<> EmitArrow(Vec3 launch, CancellationToken token);

    std::string arrowEffectName;
    std::vector<std::string> hitEffectNames;
    std::string heartEffectName;
    float arrowLandingTime = 1.2f;
    float arrowInitialSpeed = 6;
    bool useUniquePrefabOnMassFieldForArrow = false;
    bool useUniquePrefabOnMassFieldForHitEff = false;
    bool useUniquePrefabOnMassFieldForHeart = false;

    Ref<Template> cupidArrowAsset;
    Ref<Template> hitEffectAsset;
    Ref<Template> heartEffectAsset;
    Weak<PotObject> target;
    Weak<Node> sceneTransform;
    bool isTargetHom = false;
};

} // namespace Verant::Pomlet::Park
