#include "app/tutorial/TutorialPotScene.h"

#include "app/core/NotAvailable.h"

#include "engine/render/Texture.h"

namespace Verant::Pomlet {

// The registration's milestone, the progress screen, the menu guides and the end of the tutorial.

Task<> TutorialPotScene::OpenTutorialComplete()
{
    NotAvailable("tutorial");
    co_return;
}

Task<> TutorialPotScene::StartCompleteTutorial()
{
    NotAvailable("tutorial");
    co_return;
}

void TutorialPotScene::SetProgressTracker(TutorialStep, bool) {}

Task<Ref<Texture>> TutorialPotScene::MakeThumbnail()
{
    co_return nullptr;
}

} // namespace Verant::Pomlet
