#include "app/park/screens/ParkHideUIToggleLayer.h"

#include "app/park/ParkInterfaces.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkHideUIToggleLayer);

void ParkHideUIToggleLayer::Init(IParkUIOperator& parkUIOperator)
{
    // Only changes count: the first value is the interface as it already is.
    visibility = IsVisible().Skip(1).Subscribe(this, [uiOperator = &parkUIOperator](bool visible) {
        if (visible)
            uiOperator->Show(false);
        else
            uiOperator->Hide(false);
    });
}

} // namespace Verant::Pomlet::Park
