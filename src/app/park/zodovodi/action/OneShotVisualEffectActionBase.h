#pragma once

#include "app/park/zodovodi/ZodOvodiAction.h"
#include "engine/scene/Template.h"

#include <string>
#include <utility>
#include <vector>

namespace Verant::Pomlet::Park {

class ZodOvodiActionEffectComponent;

/// A trick that plays one effect over its caster's avatar and one over the creature, once, in the room's spot queue,
/// and ends when both have finished. A second one by the same caster replaces the first.
class OneShotVisualEffectActionBase : public ZodOvodiAction {
public:
    bool IsSpotEffect() const override { return true; }
    bool IgnoreSpotEntry() const override { return true; }
    bool UniqueInSelf() const override { return true; }

    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;

protected:
    using EffectTemplates = std::pair<Ref<Template>, Ref<Template>>;

    /// The avatar's effect and the creature's, loaded together; either may be none.
    virtual Task<EffectTemplates> LoadHomAndPomletEffectAsset() = 0;
    /// What the kind reads of its parameters before it loads anything; false drops the copy.
    virtual bool ReadParameters() { return true; }
    Task<EffectTemplates> LoadBoth(std::string homName, std::string pomletName) const;
    /// The mass field's activation: the creature's side as anywhere, the avatar's on the caster's slot when it is to
    /// show there.
    Task<> ActivateOnMassField(CancellationToken token);
    /// The avatar's template in the mass field: with "_mass" appended for a kind that has its own there, falling back
    /// on the plain one.
    Task<Ref<Template>> LoadMassHomTemplate(std::string name, bool unique) const;

    Task<> ActivateInternal(CancellationToken token) override;
    void OnDispose() override;
    /// The creature's side: its effect over its head, unless it cannot react.
    Task<> PlayPomletSide(CancellationToken token);

    Ref<ZodOvodiActionEffectComponent> homEffect;
    Ref<ZodOvodiActionEffectComponent> pomletEffect;
};

/// Balloons rise over the caster's avatar and creature.
class BalloonZodOvodiAction : public OneShotVisualEffectActionBase {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Balloon; }
    void Copy(const ZodOvodiAction& source) override;
    std::string GetHomEffName() const { return homEffectName; }
    void Describe(Fields& fields) override;

protected:
    Task<EffectTemplates> LoadHomAndPomletEffectAsset() override;

    std::string homEffectName;
    std::string pomletEffectName;
    bool useUniquePrefabOnMassField = false;
};

/// Flames burn over the caster's avatar and creature, in one of several colours drawn from the cast's seed, the same
/// on every client.
class FireZodOvodiAction : public OneShotVisualEffectActionBase {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Fire; }
    void Copy(const ZodOvodiAction& source) override;
    const std::vector<std::string>& GetHomEffName() const { return homEffectNames; }
    /// The variant that a seed chooses among `count`.
    static int VariantIndex(std::int64_t seed, int count);
    void Describe(Fields& fields) override;

protected:
    bool ReadParameters() override;
    Task<EffectTemplates> LoadHomAndPomletEffectAsset() override;

    std::vector<std::string> homEffectNames;
    std::vector<std::string> pomletEffectNames;
    bool useUniquePrefabOnMassField = false;
    std::int64_t randomSeed = 0;
};

/// Balloons over the caster's slot in the mass field, and over the creature.
class BalloonZodOvodiActionForMass final : public BalloonZodOvodiAction {
protected:
    Task<EffectTemplates> LoadHomAndPomletEffectAsset() override;
    Task<> ActivateInternal(CancellationToken token) override { return ActivateOnMassField(token); }
};

/// Flames over the caster's slot in the mass field, and over the creature.
class FireZodOvodiActionForMass final : public FireZodOvodiAction {
protected:
    Task<EffectTemplates> LoadHomAndPomletEffectAsset() override;
    Task<> ActivateInternal(CancellationToken token) override { return ActivateOnMassField(token); }
};

} // namespace Verant::Pomlet::Park
