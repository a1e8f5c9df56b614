#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/recipe/RecipeListLayoutData.h"

#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class RecipeMaterialCell;

/// A small balloon over a recipe's card that offers to make first the medicine that the recipe needs.
class RecipeBalloonLayer final : public ScalePopupLayer {
public:
    using Make = Callback<void(const Ref<RecipeListLayoutData>&, bool)>;

    void Setup(Ref<RecipeListLayoutData> entry, const std::string& materialName, Make onMake);
    /// Points the balloon at a world position, raised by `offsetY` units.
    void SetPosition(Vec3 world, int offsetY);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> makeButton;
    std::vector<Ref<RecipeMaterialCell>> recipeMaterialCells;
    Ref<Engine::Text> titleText;
    Ref<Engine::Text> makeCostText;
    /// The part that points at the material.
    Ref<RectTransform> balloon;
    Make onMake;
    Ref<RecipeListLayoutData> currentData;
};

} // namespace Verant::Pomlet
