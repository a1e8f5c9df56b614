/*
 * Fills one material slot with either a fixed picture of the first medicine or a fruit's icon, and
 * the number needed.
 */
#include "app/recipe/RecipeMaterialCell.h"

#include "app/recipe/RecipeDefines.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(RecipeMaterialCell);

void RecipeMaterialCell::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(iconImage, countText, radidiviv);
}

void RecipeMaterialCell::SetData(const RecipeMaterialData& material, Stock stock)
{
    const bool medicine = material.itemType == RecipeDefines::Radidiviv;
    // Exactly one of the two pictures is on, and both are set each time since a slot is refilled.
    radidiviv->SetActive(medicine);
    iconImage->GetNode().SetActive(!medicine);
    // Every other material is looked up as a fruit.
    if (!medicine)
        iconImage->SetItemThumbnailAsync(::item_enum::fruit, IconSize::S, material.itemId);
    // With 2 held and 5 needed, Shown gives "2/5" and Hidden gives "5".
    countText->SetText(stock == Stock::Shown
                           ? std::to_string(material.stock) + "/" + std::to_string(material.requiredNum)
                           : std::to_string(material.requiredNum));
}

Q7Button* RecipeMaterialCell::Button() const
{
    return GetNode().Get<Q7Button>().Get();
}

} // namespace Verant::Pomlet
