#include "app/tutorial/TutorialPotScene.h"

#include "app/core/NotAvailable.h"

namespace Verant::Pomlet {

// The tree lessons: the watering with its insect and coins, and the harvest after the visit.

Task<> TutorialPotScene::StartTreeTutorial()
{
    NotAvailable("tutorial");
    co_return;
}

Task<> TutorialPotScene::StartFuitsTutorial()
{
    NotAvailable("tutorial");
    co_return;
}

void TutorialPotScene::TappedObject(int) {}

bool TutorialPotScene::TryPickFood(Vec2)
{
    return false;
}

void TutorialPotScene::OnPickFood() {}

} // namespace Verant::Pomlet
