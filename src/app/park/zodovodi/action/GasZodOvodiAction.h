#pragma once

#include "app/park/zodovodi/ZodOvodiAction.h"

#include <string>

namespace Verant::Pomlet::Park {

class ZodOvodiActionEffectComponent;

/// The caster's creature breaks wind: a puff at its rear and the note the caster named in the command, or the low do.
class GasZodOvodiAction final : public ZodOvodiAction {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Gas; }
    bool BlockActivationInAttach() const override { return true; }
    bool BlockActivationIfRunningTaskExists() const override { return true; }
    bool BlockBioRecord() const override { return true; }
    bool BlockPomletMove() const override { return true; }
    bool BlockPomletLift() const override { return true; }
    bool BlockPositionReset() const override { return true; }
    Types BlockZodOvodiActionTypesInSelf() const override;

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void Describe(Fields& fields) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void OnDispose() override;

private:
    void OnGasOut();

    std::string pomletEffectName;
    Ref<ZodOvodiActionEffectComponent> pomletEffect;
    std::string musicalScale;
    bool gasOut = false;
    bool animationOver = false;
};

} // namespace Verant::Pomlet::Park
