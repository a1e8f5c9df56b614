#pragma once

#include "app/park/zodovodi/ZodOvodiAction.h"

#include <string>

namespace Verant::Pomlet::Park {

class ZodOvodiActionEffectComponent;

/// A stamp comes down over the caster's avatar and, half a second later, over the creature, each moving with its
/// rig; the creature stays awake meanwhile.
class StampZodOvodiAction : public ZodOvodiAction {
public:
    static constexpr int PomletDelayMilliseconds = 500;

    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Stamp; }
    bool UniqueInSelf() const override { return true; }

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void Describe(Fields& fields) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void OnDispose() override;

    void SetSkipSleep(bool skip) const;

    std::string homEffectName;
    std::string pomletEffectName;
    bool useUniquePrefabOnMassField = false;
    Ref<ZodOvodiActionEffectComponent> homEffect;
    Ref<ZodOvodiActionEffectComponent> pomletEffect;
};

/// The stamp of the mass field: it comes down over the caster's slot, and over the creature as anywhere.
class StampZodOvodiActionForMass final : public StampZodOvodiAction {
public:
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
};

} // namespace Verant::Pomlet::Park
