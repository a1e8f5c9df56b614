#pragma once

#include "app/creatures/mysteryfeed/MysteryFeedEffectModel.h"

#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class IslandPomlet;

/// Applies what a mystery food does to the creature that ate it: it dresses it in the food's items or changes its
/// speed until another mystery food replaces the effect, or lets it give off a coloured puff with a note, and tells
/// the look of the droppings that follow. The effect before is undone first.
class MysteryFeedEffectController final : public Object {
public:
    /// The notes of the puff.
    static constexpr int MaxGasSoundTypeCount = 8;

    explicit MysteryFeedEffectController(MysteryFeedEffectModel::FindRow masterHandler)
        : model(std::move(masterHandler))
    {}

    /// Nothing for an empty id, or a food the master lacks.
    Task<> Activate(std::string itemId, Ref<IslandPomlet> pomlet);
    void EquipItem(IslandPomlet& pomlet);
    /// Undoes what the food before did.
    void DeActivate(IslandPomlet& pomlet);
    void SetAnimationSpeed(IslandPomlet& pomlet);
    void PlayGasSound(IslandPomlet& pomlet);
    void UnEquipItem(IslandPomlet& pomlet);
    void ResetAnimationSpeed(IslandPomlet& pomlet);
    /// Makes the items, all at once, and puts them on the creature in order once all are there.
    Task<> AttachAvatarItems(Ref<IslandPomlet> pomlet, std::vector<std::string> itemIds);
    std::optional<std::string> GetPoopEffectPath(const std::string& itemId);

    const MysteryFeedEffectModel& Model() const { return model; }

private:
    MysteryFeedEffectModel model;
};

} // namespace Verant::Pomlet
