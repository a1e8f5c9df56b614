#include "app/tutorial/TutorialPotScene.h"

#include "app/core/NotAvailable.h"

namespace Verant::Pomlet {

// The medicine, GP and shop lesson.

Task<> TutorialPotScene::StartShopTutorial()
{
    NotAvailable("tutorial");
    co_return;
}

} // namespace Verant::Pomlet
