/*
 * Fills in the sign's label and makes the whole sign sort by the place where it stands. The play
 * and the end of the animation come from the base class.
 */
#include "app/park/zodovodi/action/TeachZodOvodiBoardObject.h"

#include "app/field/Cell.h"
#include "app/field/PotObject.h"
#include "app/ui/OthersText.h"
#include "engine/render/Sortable.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(TeachZodOvodiBoardObject);

void TeachZodOvodiBoardObject::Describe(Fields& fields)
{
    ZodOvodiActionAnimatorEffectComponent::Describe(fields);
    FIELDS(label);
}

void TeachZodOvodiBoardObject::Setup(const std::string& text, Vec3 position)
{
    label->SetText(OthersText(text));
    GetNode().SetWorldPosition(position);
    const int order = Cell::CalculateOrderInLayer(position);
    const SortingLayer layer("Pot");
    // All parts get the one order computed from the position, inactive ones too, so that a part
    // switched on later by the animation still sorts with the rest.
    for (const Ref<Sortable>& sortable : GetNode().GetAllInChildren<Sortable>(Search::IncludeInactive)) {
        sortable->SetSortingLayer(layer);
        sortable->SetSortingOrder(order);
    }
}

std::string TeachZodOvodiBoardObject::LabelText() const
{
    return label->GetText();
}

} // namespace Verant::Pomlet::Park
