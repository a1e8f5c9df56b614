#include "app/tutorial/TutorialPotScene.h"

#include "app/core/NotAvailable.h"

namespace Verant::Pomlet {

// The visit lesson: the footer's visit tab leads to another player's island.

Task<> TutorialPotScene::StartVisitTutorial()
{
    NotAvailable("tutorial");
    co_return;
}

void TutorialPotScene::OnSelectPomletFooterMenu(PomletDefine::FooterMenuType, bool) {}

} // namespace Verant::Pomlet
