#pragma once

#include "app/park/ParkDefines.h"
#include "app/park/zodovodi/ZodOvodiAction.h"

namespace Verant::Pomlet::Park {

/// The caster's avatar or creature grows or shrinks one step; the trick waits for the player's move to end, holding
/// the caster's queue meanwhile.
class ScaleZodOvodiAction : public ZodOvodiAction {
public:
    using CreatureType = ParkDefines::ParkOperationCreatureType;

    ZodOvodiActionType Type() const override
    {
        return isBig ? ZodOvodiActionType::ScaleBig : ZodOvodiActionType::ScaleSmall;
    }
    bool BlockNextAction() const override { return true; }
    bool BlockActivationIfRunningTaskExists() const override { return true; }
    bool BlockPomletLift() const override { return true; }
    bool BlockPomletMove() const override { return true; }

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void Describe(Fields& fields) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;

private:
    bool isBig = true;
    CreatureType creatureType = CreatureType::Diz;
    ZodOvodiActionParameters::ScaleStatusType scaleStatusType{};
};

/// The size trick of the mass field, which runs as anywhere: only the creature is there to grow or shrink.
class ScaleZodOvodiActionForMass final : public ScaleZodOvodiAction {};

/// The caster's avatar takes up its creature in the next way of holding it, ending the caster's ghost first.
class PairZodOvodiAction final : public ZodOvodiAction {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Pair; }
    bool BlockNextAction() const override { return true; }
    bool BlockBioRecord() const override { return true; }
    bool BlockActivationIfRunningTaskExists() const override { return true; }
    bool BlockPomletLift() const override { return true; }
    bool BlockPomletMove() const override { return true; }
    Types DisposeZodOvodiActionTypes() const override;

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;

private:
    ExternalPomletAttachType attachType = ExternalPomletAttachType::None;
};

} // namespace Verant::Pomlet::Park
