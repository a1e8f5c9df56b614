/*
 * Toggles a single sheet node and leaves the layer itself as it is, so it can be switched on and
 * off repeatedly.
 */
#include "app/luckyjumbo/LuckyJumboCurtain.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboCurtain);

void LuckyJumboCurtain::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(sheet);
}

void LuckyJumboCurtain::Switch(bool isOn)
{
    sheet->SetActive(isOn);
}

} // namespace Verant::Pomlet
