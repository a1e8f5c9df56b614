#pragma once

#include "app/recipe/RecipeListLayoutData.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;

/// One material slot of a recipe: its picture and how many are needed, or held of needed.
class RecipeMaterialCell final : public UiComponent {
public:
    enum class Stock { Hidden, Shown };

    void SetData(const RecipeMaterialData& material, Stock stock);
    /// The slot's tap target, where the screen has one.
    Q7Button* Button() const;

    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> iconImage;
    Ref<Engine::Text> countText;
    /// Shown in place of the icon for a material that is itself the first medicine.
    Ref<Node> radidiviv;
};

} // namespace Verant::Pomlet
