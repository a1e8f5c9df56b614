/*
 * Hands the background to the safe-area expansion before the base class opens the layer; touches
 * and the back key are settled by overrides.
 */
#include "app/tutorial/overlays/TutorialBlocker.h"

#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialBlocker);

void TutorialBlocker::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg);
}

Task<> TutorialBlocker::OnOpen()
{
    SafeAreaExpansion(*bg);
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet::Tutorial
