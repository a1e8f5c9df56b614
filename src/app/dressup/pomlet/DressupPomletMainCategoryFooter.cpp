/*
 * Registers the footer component and lists its fields, those of the base footer first and then the
 * change panel.
 */
#include "app/dressup/pomlet/DressupPomletMainCategoryFooter.h"

#include "app/dressup/pomlet/DressupPomletChangePanel.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupPomletMainCategoryFooter);

void DressupPomletMainCategoryFooter::Describe(Fields& fields)
{
    DressupMainCategoryFooter::Describe(fields);
    FIELDS(pomletChangePanel);
}

} // namespace Verant::Pomlet
