#include "app/tutorial/TutorialPotScene.h"

#include "app/core/NotAvailable.h"

namespace Verant::Pomlet {

Task<> TutorialPotScene::StartTutorialRegist()
{
    NotAvailable("tutorial");
    co_return;
}

void TutorialPotScene::OnRegistError(std::string) {}

void TutorialPotScene::OpenTutorialRegistConfirm(std::string, std::string, std::string) {}

Task<> TutorialPotScene::RegisterNames(std::string, std::string, std::string)
{
    co_return;
}

} // namespace Verant::Pomlet
