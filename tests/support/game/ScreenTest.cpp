#include "support/game/ScreenTest.h"

#include "engine/assets/Resources.h"

#include "app/localization/LocalizeManager.h"
#include "engine/render/Sprite.h"

namespace Verant::Pomlet {

ScreenTest::ScreenTest() : root(Node::Create("ApplicationRoot"))
{
    LocalizeManager::Instance().Initialize();
    layers = Make<LayerHandler>(LayerHandler::Param{
        .parent = root,
        .getToastIcon = [](ToastType) { return Resources::Load<Sprite>("emoji:🎁"); },
        .getToastColor = [](ToastType) { return Color::White(); },
    });
}

void ScreenTest::TearDown()
{
    layers = nullptr;
    root->Destroy();
    UiTest::TearDown();
}

} // namespace Verant::Pomlet
