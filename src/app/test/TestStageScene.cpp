/*
 * Runs what the developer's stages share, leaving the species buttons and the answers to gestures
 * to the derived scene. Opening the list or the gesture layer waits for it to exist and then hands
 * it to the derived scene's hook. CloseStage takes both down, and copes with either never having
 * been opened.
 */
#include "app/test/TestStageScene.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/debug/DebugDialog.h"
#include "app/test/AnimationCaptureUtils.h"
#include "app/test/TestSceneSpecies.h"
#include "app/ui/system/GestureLayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

TestStageScene::TestStageScene() : lists(Make<TestSceneLists>()), captureUtils(Make<AnimationCaptureUtils>()) {}

TestStageScene::~TestStageScene() = default;

void TestStageScene::Describe(Fields& fields)
{
    AbstractScene::Describe(fields);
    FIELDS(mainCamera);
}

void TestStageScene::OpenPomletDialog()
{
    OpenPomletDialogAsync().Forget();
}

Task<> TestStageScene::OpenPomletDialogAsync()
{
    const Ref<DebugDialog> list =
        co_await lists->Open(mainDebug.Lock(), std::string(TestSceneSpecies::SpeciesListTitle));
    // No list comes back when one is already open, so its buttons are added only once.
    if (list)
        FillSpeciesList(*list);
}

Task<> TestStageScene::OpenGestureLayer()
{
    gestureLayer = co_await LayerHandler().AddLayerAsync<GestureLayer>(LayerType::Back, SubLayerType::Gesture);
    if (gestureLayer)
        ConnectGestures(*gestureLayer);
}

void TestStageScene::CloseStage()
{
    if (const Ref<DebugDialog> dialog = mainDebug.Lock())
        CloseDebugDialog(*dialog);
    // A press in a list of a scene that has gone would act on nothing.
    lists->CloseAll();
    // The subscriptions go before the layer they were connected to.
    gestures.Clear();
    if (gestureLayer)
        gestureLayer->Close(CloseMode::Force);
    gestureLayer = nullptr;
}

} // namespace Verant::Pomlet
