/*
 * Shows one of two sets of explanatory nodes, picked by the item type, beside the thumbnail of the
 * gift item. Setup chooses the content, and OnOpen connects the close button once the base layer
 * has opened.
 */
#include "app/storage/special/SpecialStorageHelpPopupLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(SpecialStorageHelpPopupLayer);

void SpecialStorageHelpPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(itemImage, closeButton, specialStorageObjects, specialStorageLightObjects);
}

void SpecialStorageHelpPopupLayer::Setup(const std::string& itemId, ::item_type_enum::ItemType itemType)
{
    itemImage->SetItemThumbnailAsync(IconSize::L, itemId, false);
    const auto show = [](const std::vector<Ref<Node>>& objects, bool active) {
        for (const Ref<Node>& object : objects)
            object->SetActive(active);
    };
    // The two sets exclude each other, so both are switched in each branch, whatever the scene had
    // active before. A type that matches neither branch leaves both sets as they were.
    if (itemType == ::item_type_enum::FUNCTION_SELECT_POMLET_CAGE_LIGHT) {
        show(specialStorageObjects, false);
        show(specialStorageLightObjects, true);
    } else if (itemType == ::item_type_enum::FUNCTION_SELECT_POMLET_CAGE) {
        show(specialStorageObjects, true);
        show(specialStorageLightObjects, false);
    }
}

Task<> SpecialStorageHelpPopupLayer::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    closeButton->OnClick(this, [this] { Close(); });
}

} // namespace Verant::Pomlet
