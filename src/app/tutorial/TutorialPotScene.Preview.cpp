#include "app/tutorial/TutorialPotScene.h"

#include "app/core/NotAvailable.h"

#include "island/coordination.pb.h"

namespace Verant::Pomlet {

Task<> TutorialPotScene::PreviewIsland(bool returned)
{
    co_await Preview(PreviewFrom::Receive, returned);
}

Task<> TutorialPotScene::PreviewIslandFromDressup(bool returned)
{
    co_await Preview(PreviewFrom::Dressup, returned);
}

Task<> TutorialPotScene::PreviewIslandFromLayout(bool returned)
{
    co_await Preview(PreviewFrom::Layout, returned);
}

Task<> TutorialPotScene::Preview(PreviewFrom, bool)
{
    NotAvailable("tutorial");
    co_return;
}

Task<bool> TutorialPotScene::GetTutorialCoordinateChoiceList(std::string)
{
    co_return false;
}

void TutorialPotScene::OpenTutorialCoordConfirm() {}

Task<> TutorialPotScene::OpenTutorialCoordConfirmAsync()
{
    co_return;
}

void TutorialPotScene::OpenTutorialCoord() {}

void TutorialPotScene::OpenTutorialCoordFashionListLayer() {}

void TutorialPotScene::OpenTutorialCoordFashionListLayerWithHide() {}

Task<> TutorialPotScene::OpenFashionList(bool)
{
    co_return;
}

void TutorialPotScene::OpenTutorialCoordIslandListLayer() {}

Task<> TutorialPotScene::OpenIslandList(bool)
{
    co_return;
}

void TutorialPotScene::ChangeIslandCoord(std::vector<Ref<const ::island::IslandEquipItem>>) {}

void TutorialPotScene::SaveCoord() {}

Task<> TutorialPotScene::SaveCoordAsync()
{
    co_return;
}

void TutorialPotScene::OpenDressupScene(int, bool) {}

void TutorialPotScene::OpenPotLayoutScene(int, bool) {}

} // namespace Verant::Pomlet
