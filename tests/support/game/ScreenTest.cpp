/*
 * Builds the canvases on which tests play screens, and takes them down again. Both constructors
 * create a root node, initialize the localization and then make the layer handler under that root;
 * the second also confines three layers to a safe area.
 */
#include "support/game/ScreenTest.h"

#include "engine/assets/Resources.h"

#include "app/localization/LocalizeManager.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"

namespace Verant::Pomlet {

namespace {

LayerHandler::Param Canvases(const Ref<Node>& root)
{
    return {
        .parent = root,
        .getToastIcon = [](ToastType) { return Resources::Load<Sprite>("emoji:🎁"); },
        .getToastColor = [](ToastType) { return Color::White(); },
    };
}

} // namespace

ScreenTest::ScreenTest() : root(Node::Create("ApplicationRoot"))
{
    LocalizeManager::Instance().Initialize();
    layers = Make<LayerHandler>(Canvases(root));
}

ScreenTest::ScreenTest(const Rect& safeArea) : root(Node::Create("ApplicationRoot"))
{
    LocalizeManager::Instance().Initialize();
    LayerHandler::Param param = Canvases(root);
    param.safeAreaLayers = {LayerType::Back, LayerType::Middle, LayerType::Front};
    param.safeArea = safeArea;
    layers = Make<LayerHandler>(std::move(param));
}

Rect ScreenTest::SafeAreaOfAPhone(bool notched)
{
    // The rectangle starts above the bar, with y counted from the foot of the screen. On a screen
    // 1000 high it begins at 68 and is 932 high, or 844 with the notch.
    return {0, BottomBar, Screen::Width, Screen::Height - BottomBar - (notched ? Notch : 0)};
}

void ScreenTest::TearDown()
{
    // The handler is let go while its root still exists, and the base class tears down last.
    layers = nullptr;
    root->Destroy();
    UiTest::TearDown();
}

} // namespace Verant::Pomlet
