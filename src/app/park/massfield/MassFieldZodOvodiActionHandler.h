#pragma once

#include "app/park/zodovodi/ZodOvodiActionHandler.h"

namespace Verant::Pomlet::Park {

/// The trick handler of the mass field, where a Diz is a picture in a slot rather than a figure on a cell: the
/// kinds that show on the avatar run as their mass-field variants, and the casts that need the avatar's place take
/// the slot instead.
class MassFieldZodOvodiActionHandler final : public ZodOvodiActionHandler {
public:
    using ZodOvodiActionHandler::ZodOvodiActionHandler;

    /// The copy as the mass field runs it: a kind with a variant of its own is made that variant, taking every field
    /// of the copy; any other kind runs as it is.
    static Action ConvertZodOvodiForMass(Action action);

protected:
    Action InstantiateZodOvodiAction(const ZodOvodiAction& prototype) override;
    /// Only the own creature: the Diz's picture never changes size.
    std::vector<Ref<PotCellObject>> GetCreaturesForScale() const override;
    /// The flowers spring from the own slot's index and the creature's cell.
    void ActivateFlowerZodOvodi(const std::string& zodOvodiId, const std::string& command) override;
    /// Only from the mass field's footer, whose trick panel closes for the choice of a target.
    void ActivateCupidArrowZodOvodi(const std::string& zodOvodiId, const std::string& command) override;
    Ref<ParkPlayer> GetTargetPlayerForCupidArrow(const Ref<PotObject>& selected) const override;
    /// Every ready player's creature, and the slot of every other player's Diz.
    std::vector<Ref<PotObject>> GetCupidArrowTarget() const override;
};

} // namespace Verant::Pomlet::Park
