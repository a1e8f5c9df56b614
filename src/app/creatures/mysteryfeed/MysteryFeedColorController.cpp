/*
 * Recolours a food's meshes, either once by a weighted draw or step by step on a timer. The
 * controller holds the looks and applies them; the sequencer copies them at the start and then
 * goes through them in order, calling back into the controller on the same node.
 */
#include "app/creatures/mysteryfeed/MysteryFeedColorController.h"

#include "app/field/WeightedChoice.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(MysteryFeedColorController);
REGISTER_COMPONENT(MysteryFeedColorSequencer);

void FoodRendererData::Describe(Fields& fields)
{
    FIELDS(spriteMeshInstance, color);
}

void FoodColorState::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(weight, rendererData);
}

void MysteryFeedColorController::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(colorStates);
}

void MysteryFeedColorController::SetColor()
{
    // The weights are gathered in the order of the looks, so the drawn index fits `colorStates`
    // directly: index 1 out of weights 1 and 3 is the second look.
    std::vector<int> weights;
    weights.reserve(colorStates.size());
    for (const FoodColorState& state : colorStates)
        weights.push_back(state.weight);
    if (const std::optional<std::size_t> chosen = WeightedChoice::Pick(weights, Random::Shared()))
        ChangeColorState(colorStates[*chosen]);
}

void MysteryFeedColorController::ChangeColorState(const FoodColorState& state)
{
    // Entries without a mesh are skipped, and a mesh that the look does not list keeps its present
    // colour.
    for (const FoodRendererData& entry : state.rendererData)
        if (entry.spriteMeshInstance)
            entry.spriteMeshInstance->SetColor(entry.color);
}

void MysteryFeedColorSequencer::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(intervalSec);
}

void MysteryFeedColorSequencer::StartColorSequencer()
{
    // An index of -1 means not started yet. Later calls return here, so two cycles never run side
    // by side.
    if (currentIndex >= 0)
        return;
    currentIndex = 0;
    if (intervalSec <= 0)
        return;
    const Ref<MysteryFeedColorController> controller = GetNode().Get<MysteryFeedColorController>();
    if (!controller)
        return;
    colorController = controller;
    colorState = controller->ColorStates();
    Cycle().Forget();
}

Task<> MysteryFeedColorSequencer::Cycle()
{
    const CancellationToken lifetime = Lifetime();
    for (;;) {
        // The wait comes first, so the food keeps its present look for one interval. The wait may
        // also end because the component is going away, hence the check after it.
        co_await Delay(intervalSec, lifetime);
        if (lifetime.IsCancelled())
            co_return;
        UpdateColor();
    }
}

void MysteryFeedColorSequencer::UpdateColor()
{
    const Ref<MysteryFeedColorController> controller = colorController.Lock();
    // The empty check also guards the remainder below against a division by 0.
    if (!controller || colorState.empty())
        return;
    controller->ChangeColorState(colorState[static_cast<std::size_t>(currentIndex)]);
    // Moves on after applying and wraps at the end: three looks run 0, 1, 2, 0.
    currentIndex = (currentIndex + 1) % static_cast<int>(colorState.size());
}

} // namespace Verant::Pomlet
