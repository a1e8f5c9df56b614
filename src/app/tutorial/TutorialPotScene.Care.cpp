#include "app/tutorial/TutorialPotScene.h"

#include "app/core/NotAvailable.h"

namespace Verant::Pomlet {

// The care lesson: the delivery, the connection with the Diz, feeding, the shower, the potty and the droppings.

void TutorialPotScene::SetupCare() {}

Task<> TutorialPotScene::SetupCreatures()
{
    co_return;
}

void TutorialPotScene::JumpInFirstCreature() {}

Task<> TutorialPotScene::ShowDeliveryAnimation()
{
    NotAvailable("tutorial");
    co_return;
}

bool TutorialPotScene::HitHom(Vec2) const
{
    return false;
}

void TutorialPotScene::TappedHom() {}

void TutorialPotScene::TappedPomlet(IslandPomlet&) {}

void TutorialPotScene::BioRecordStandBy()
{
    NotAvailable("tutorial");
}

void TutorialPotScene::CareFinish() {}

void TutorialPotScene::OnFinishDropFeed() {}

void TutorialPotScene::OnPomletCareFeed(IslandPomlet&, bool, int, const std::string&) {}

void TutorialPotScene::OnPomletCareShower(IslandPomlet&) {}

void TutorialPotScene::OnPomletCareVerera(IslandPomlet&, const ::pomlet::ToiletInfo&, bool, int) {}

bool TutorialPotScene::TryTapVereras(Vec2)
{
    return false;
}

} // namespace Verant::Pomlet
