/*
 * Runs two club popups, a plain description and a garden list of foods, both with two close
 * buttons and a help button. Opening wires the buttons, while Setup stores the help callback and,
 * for the garden, builds one row per food by cloning a pattern row. The button handlers read the
 * stored callback when tapped, so Setup may follow the opening.
 */
#include "app/park/vox/ParkVoxDescriptionPopupLayer.h"

#include "app/core/text/StringExtentions.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkVoxDescriptionPopupLayer);
REGISTER_COMPONENT(ParkVoxGardenFoodItem);
REGISTER_COMPONENT(ParkVoxGardenPopupLayer);

void ParkVoxDescriptionPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeTopButton, closeBottomButton, helpButton);
}

Task<> ParkVoxDescriptionPopupLayer::OnOpen()
{
    closeTopButton->SetOnClick(this, [this] { Close(); });
    closeBottomButton->SetOnClick(this, [this] { Close(); });
    // Until a callback has been stored a tap does nothing. The handler doesn't close the popup
    // itself; that is left to the callback.
    helpButton->SetOnClick(this, [this] {
        if (onHelp)
            onHelp();
    });
    co_await AbstractSubLayer::OnOpen();
}

void ParkVoxGardenFoodItem::Describe(Fields& fields)
{
    FIELDS(nameText, descriptionText, thumbnailIcon);
}

void ParkVoxGardenFoodItem::Setup(const std::string& id, const std::string& name, const std::string& description)
{
    nameText->SetText(name);
    descriptionText->SetText(StringExtentions::WithLineBreaks(description));
    // The icon's parent may be hidden in the template, and the icon would then stay invisible with
    // it.
    if (const Ref<Node> parent = thumbnailIcon->GetNode().Parent())
        parent->SetActive(true);
    thumbnailIcon->SetItemThumbnailAsync(IconType::Food, IconSize::M, id);
    // Needed because the row is cloned from a pattern that has been switched off.
    GetNode().SetActive(true);
}

void ParkVoxGardenPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeTopButton, closeBottomButton, helpButton, foodItemPattern, scrollContent);
}

Task<> ParkVoxGardenPopupLayer::OnOpen()
{
    closeTopButton->SetOnClick(this, [this] { Close(); });
    closeBottomButton->SetOnClick(this, [this] { Close(); });
    helpButton->SetOnClick(this, [this] {
        if (onHelp)
            onHelp();
    });
    co_await AbstractSubLayer::OnOpen();
}

void ParkVoxGardenPopupLayer::Setup(Callback<> help, const std::vector<Ref<const ::master::ClientItemMst>>& foodsMst)
{
    onHelp = std::move(help);
    // The pattern is only a source for copies and must not show up as a row of its own.
    foodItemPattern->GetNode().SetActive(false);
    for (const Ref<const ::master::ClientItemMst>& food : foodsMst) {
        const Ref<ParkVoxGardenFoodItem> item = Instantiate(foodItemPattern, scrollContent);
        item->Setup(food->id(), food->name(), food->description());
        // Rows are only ever added, so a second Setup would list the foods again below the first
        // ones.
        foodItems.push_back(item);
    }
}

} // namespace Verant::Pomlet::Park
