#include "app/tutorial/TutorialPotScene.h"

#include "app/core/NotAvailable.h"

#include "pomlet/storage.pb.h"
#include "tutorial/tutorial.pb.h"

namespace Verant::Pomlet {

Task<> TutorialPotScene::OpenTutorialGreeting()
{
    NotAvailable("tutorial");
    co_return;
}

void TutorialPotScene::OpenTutorialEntrance() {}

Task<> TutorialPotScene::OpenTutorialSelectPomlet(bool)
{
    NotAvailable("tutorial");
    co_return;
}

void TutorialPotScene::SelectPomlet(std::string) {}

Task<> TutorialPotScene::ShowSelectedPomlet(std::string)
{
    co_return;
}

void TutorialPotScene::OpenIndividualList() {}

Task<> TutorialPotScene::OpenIndividualListAsync()
{
    co_return;
}

Task<std::optional<std::vector<Tutorial::TutorialSelectPomletLayoutData>>>
TutorialPotScene::GetSelectablePomlet(std::string)
{
    co_return std::nullopt;
}

Task<Ref<const ::pomlet::GetReceivablePomletListResultData>> TutorialPotScene::GetReceivableIndividual(std::string)
{
    co_return nullptr;
}

Task<Ref<const ::tutorial::ReceiveTutorialPomletResultData>> TutorialPotScene::ReceiveTutorialPomlet(std::string)
{
    co_return nullptr;
}

Task<> TutorialPotScene::OnReceiveIndividual(Ref<const ::pomlet::ReceivablePomletInfo>)
{
    co_return;
}

void TutorialPotScene::UpdateModel(const ::tutorial::ReceiveTutorialPomletResultData&) {}

Task<Ref<Diz>> TutorialPotScene::CreateHom(Ref<const ::fashion::Coordinate>)
{
    co_return nullptr;
}

Task<Ref<Pomlet>> TutorialPotScene::CreatePomlet(std::string, float, AvatarDef::Direction, Vec3, PomletAnimationType)
{
    co_return nullptr;
}

void TutorialPotScene::ClearHom() {}

void TutorialPotScene::ClearPomlets() {}

} // namespace Verant::Pomlet
