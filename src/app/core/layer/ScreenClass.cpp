/*
 * Raises the error of ScreenClass::Narrow, naming the open screen's type, not the class asked for.
 */
#include "app/core/layer/ScreenClass.h"

namespace Verant::Pomlet {

void ScreenClass::ThrowWrongClass(const AbstractSubLayer& screen)
{
    throw Error("[LayerHandler] the open screen is of another class. key => {0}", EnumName(screen.Key()));
}

} // namespace Verant::Pomlet
