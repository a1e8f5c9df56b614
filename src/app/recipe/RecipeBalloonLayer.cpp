/*
 * Offers to make one recipe and hands the player's choice to a callback. Setup fills the texts and
 * cells and keeps the entry and callback for the make button, which OnOpen wires; SetPosition only
 * moves the balloon.
 */
#include "app/recipe/RecipeBalloonLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/recipe/RecipeMaterialCell.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(RecipeBalloonLayer);

void RecipeBalloonLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, makeButton, recipeMaterialCells, titleText, makeCostText, balloon);
}

void RecipeBalloonLayer::Setup(Ref<RecipeListLayoutData> entry, const std::string& materialName, Make make)
{
    currentData = std::move(entry);
    onMake = std::move(make);
    titleText->SetText(Localize("{0}を\n作成する", materialName));
    makeCostText->SetText(std::to_string(currentData->cost) + "dd");
    // Cells beyond the recipe's materials are hidden, and materials beyond the last cell are not
    // shown.
    for (std::size_t slot = 0; slot < recipeMaterialCells.size(); ++slot) {
        const bool used = slot < currentData->materials.size();
        recipeMaterialCells[slot]->GetNode().SetActive(used);
        if (used)
            recipeMaterialCells[slot]->SetData(currentData->materials[slot], RecipeMaterialCell::Stock::Shown);
    }
}

void RecipeBalloonLayer::SetPosition(Vec3 world, int offsetY)
{
    Node& node = balloon->GetNode();
    node.SetWorldPosition(Vec3(world.x, world.y, node.WorldPosition().z));
    // The offset is added after the world move, which would otherwise overwrite it.
    balloon->SetAnchoredPosition(balloon->AnchoredPosition() + Vec2(0, static_cast<float>(offsetY)));
}

Task<> RecipeBalloonLayer::OnOpen()
{
    co_await ScalePopupLayer::OnOpen();
    closeButton->SetOnClick(this, [this] { Close(); });
    // The balloon stays until the medicine is made; the handler closes it then.
    makeButton->SetOnClick(this, [this] {
        // The true marks a request from the balloon; the make button of RecipeDetailLayer passes
        // false.
        if (currentData && onMake)
            onMake(currentData, true);
    });
}

} // namespace Verant::Pomlet
