#pragma once

#include "app/park/zodovodi/ZodOvodiAction.h"
#include "engine/core/Math.h"
#include "engine/scene/Template.h"

#include <array>
#include <string>
#include <vector>

namespace Verant::Pomlet {
class PotObject;
}

namespace Verant::Pomlet::Park {

class CupidArrow;
class MassFieldParkPlayer;
class ParkFooterLayerMassField;
class ParkMassFieldThumbnail;
class ZodOvodiActionEffectComponent;
class ZodOvodiExtension;

/// The caster's avatar shoots a cupid's arrow at another player's avatar, or at that player's creature: it plays
/// its launch, flies a curved, homing path and lands with a hit and a heart. Once shot, the arrow lands whatever
/// becomes of the trick.
class CupidArrowZodOvodiAction : public ZodOvodiAction {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::CupidArrow; }
    bool BlinkHom() const override { return true; }

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void Describe(Fields& fields) override;

    /// The launch velocity toward a target `offset` away: short shots leave faster and bend upward more.
    static Vec3 LaunchVelocity(Vec3 offset, float initialSpeed);
    /// The hits that the arrow may land with, of which each client draws its own.
    const std::vector<std::string>& HitEffectNames() const { return hitEffectNames; }

    /// How the hit and the heart sit where the arrow lands. It outlives the trick, as the arrow does.
    struct Landing {
        /// The slot shot at in the mass field, over which both are drawn.
        Weak<ParkMassFieldThumbnail> slot;
        /// The hit's placement on a slot, which the heart shares.
        Ref<const ZodOvodiExtension> extension;
        /// Whose view the hit may be mirrored in: the caster's own, while the trick panel is open.
        Weak<MassFieldParkPlayer> caster;
        bool selfCast = false;
    };

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    /// The effects, with `suffix` after the names of those that `withSuffix` says (arrow, hit, heart).
    Task<> LoadEffectAssets(std::string suffix = {}, std::array<bool, 3> withSuffix = {});
    Task<> EmitArrow(Vec3 launch, CancellationToken token);
    /// Where the arrow draws among the room's figures, and how big it flies.
    virtual void SortArrow(Node& arrow, const PotObject& aimedAt) const;
    /// The arrow that flies, made from the one the asset brought.
    virtual Ref<CupidArrow> FlyingArrow(Node& arrowNode, Ref<CupidArrow> authored) const;

    /// In any room but the mass field they stand where the arrow landed, in front of what it hit.
    virtual Landing LandingOf() const { return {}; }
    /// The hit effect's placement on a slot, if its template carries one.
    Ref<const ZodOvodiExtension> HitExtension() const;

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

/// The cupid arrow of the mass field: it leaves from the caster's slot, and an arrow at a Diz flies to the Diz's
/// slot, with the mass field's own effects where the trick names them.
class CupidArrowZodOvodiActionForMass final : public CupidArrowZodOvodiAction {
public:
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void SortArrow(Node& arrow, const PotObject& aimedAt) const override;
    Ref<CupidArrow> FlyingArrow(Node& arrowNode, Ref<CupidArrow> authored) const override;
    /// Over the slot of a Diz shot at, shifted and scaled as the hit's extension says; at a creature as anywhere.
    Landing LandingOf() const override;

private:
    /// A second after the shot the caster's trick panel goes, so that the arrow's flight is seen.
    Task<> CloseZodOvodiPanelIfNeeded(CancellationToken token);

    Weak<ParkFooterLayerMassField> parkFooter;
    /// The slot of the Diz shot at; none for an arrow at a creature.
    Weak<ParkMassFieldThumbnail> targetThumbnail;
};

} // namespace Verant::Pomlet::Park
