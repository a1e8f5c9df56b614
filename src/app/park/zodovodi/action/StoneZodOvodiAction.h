#pragma once

#include "app/park/zodovodi/ZodOvodiAction.h"
#include "engine/core/Color.h"
#include "engine/scene/Template.h"

#include <string>
#include <vector>

namespace Verant::Pomlet::Park {

class ParkHom;
class ParkMassFieldThumbnail;
class ParkPomlet;
class ZodOvodiActionAnimatorEffectComponent;

/// What the stone and freeze tricks share: both stop the caster's avatar and creature for a while, hold the caster's
/// queue meanwhile, and keep the caster from moving, lifting, changing area and most other tricks.
class StillnessZodOvodiActionBase : public ZodOvodiAction {
public:
    bool BlockNextAction() const override { return true; }
    bool BlockPomletMove() const override { return true; }
    bool BlockBioRecord() const override { return true; }
    bool BlockPomletLift() const override { return true; }
    bool BlockHomLift() const override { return true; }
    bool BlockPositionReset() const override { return true; }
    bool BlockAreaChange() const override { return true; }
    Types BlockZodOvodiActionTypesInSelf() const override;

protected:
    /// Whether the caster's avatar and creature are both still there.
    bool CheckCreatureReady() const { return hom && pomlet; }
    void TakeFigures();
    /// Runs a figure's overlay colour through the colours, each over its seconds, linearly unless `ease` says.
    static void FadeOverlay(PotObject& figure, Color first, std::vector<Color> colours, std::vector<float> seconds,
                            Ease ease, Callback<> onFinish = {});

    Weak<ParkHom> hom;
    Weak<ParkPomlet> pomlet;
};

/// The caster's avatar and creature turn to stone with a white flash, and the stone look fades away at the end.
class StoneZodOvodiAction : public StillnessZodOvodiActionBase {
public:
    static constexpr float FadeInDuration = 0.5f;

    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Stone; }
    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void Describe(Fields& fields) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void OnDispose() override;

    float duration = 5;
    float fadeOutDuration = 1;
    std::string seName;
};

/// The stone of the mass field: the creature turns to stone as anywhere, and the caster's slot takes the stone look.
class StoneZodOvodiActionForMass final : public StoneZodOvodiAction {
public:
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void OnDispose() override;

private:
    Weak<ParkMassFieldThumbnail> stoned;
};

/// The caster's avatar and creature freeze in blocks of ice under a cold tint, the creature's ice chosen by its size.
class FreezeZodOvodiAction : public StillnessZodOvodiActionBase {
public:
    static constexpr float FadeInDuration = 0;
    static constexpr float FadeOutDuration = 0.3f;

    /// The creature's ice for one size of creature.
    struct PomletEffectConfig {
        int PomletSize = 0;
        std::string EffectName;
        void Describe(Fields& fields);
    };

    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Freeze; }
    bool BlockActivationInAttach() const override { return true; }
    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void Describe(Fields& fields) override;
    /// The entry for a creature of that size; none when the template has none.
    const PomletEffectConfig* ConfigFor(int pomletSize) const;

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void OnDispose() override;

    std::string homEffectName;
    std::vector<PomletEffectConfig> pomletEffectConfigs;
    Color color = Color::FromRgb(0x9ED8F5);
    float duration = 5;
    bool useUniquePrefabOnMassField = false;

    Ref<Template> homEffectAsset;
    Ref<Template> pomletEffectAsset;
    Ref<ZodOvodiActionAnimatorEffectComponent> homEffect;
    Ref<ZodOvodiActionAnimatorEffectComponent> pomletEffect;
    /// The avatar's tint has run its course.
    bool coloured = false;
};

/// The freeze of the mass field: the ice and the cold tint go on the caster's slot, and only the creature stops.
class FreezeZodOvodiActionForMass final : public FreezeZodOvodiAction {
public:
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;
};

} // namespace Verant::Pomlet::Park
