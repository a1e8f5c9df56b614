#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class SpriteMesh;
}

namespace Verant::Pomlet {

/// One mesh of the food's rig and the colour it takes.
struct FoodRendererData {
    void Describe(Fields& fields);

    Ref<SpriteMesh> spriteMeshInstance;
    Color color;
};

/// One look of the food: a colour for some of its meshes, and its chance.
struct FoodColorState {
    void Describe(Fields& fields);

    int weight = 0;
    std::vector<FoodRendererData> rendererData;
};

/// The looks a wandering mystery food can change between.
class MysteryFeedColorController final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Takes a look drawn by weight; none when the weights add up to 0.
    void SetColor();
    void ChangeColorState(const FoodColorState& state);
    const std::vector<FoodColorState>& ColorStates() const { return colorStates; }

private:
    std::vector<FoodColorState> colorStates;
};

/// Steps a wandering food through its looks in turn, one every interval, for as long as it lives.
class MysteryFeedColorSequencer final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Starts the cycle once; an interval of 0 or less starts none.
    void StartColorSequencer();
    /// Takes the next look.
    void UpdateColor();
    int CurrentIndex() const { return currentIndex; }

private:
    Task<> Cycle();

    float intervalSec = 0;
    Weak<MysteryFeedColorController> colorController;
    std::vector<FoodColorState> colorState;
    int currentIndex = -1;
};

} // namespace Verant::Pomlet
