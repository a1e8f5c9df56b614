#pragma once

#include "app/core/scene/AbstractScene.h"
#include "engine/core/Subscription.h"

namespace Engine {
class Camera;
}

namespace Verant::Pomlet {

class AnimationCaptureUtils;
class GestureLayer;
class TestSceneLists;

/// The base of the developer's stages: the camera that its template names, the debug menu it fills while it is
/// loaded and the lists it opens beside it, the gesture layer behind the stage, and the frame saver of its animations.
/// The menu's entries, the lists and the gesture layer all go with the scene.
class TestStageScene : public AbstractScene {
public:
    TestStageScene();
    ~TestStageScene() override;

    void Describe(Fields& fields) override;
    /// Opens the list of species beside the debug menu, unless it is open or on its way.
    void OpenPomletDialog();

protected:
    /// Puts the gesture layer behind the stage and hands it to `ConnectGestures`; nothing when it cannot open.
    Task<> OpenGestureLayer();
    /// Takes the stage's entries off the debug menu, closes every list and the gesture layer.
    void CloseStage();

    Ref<Camera> mainCamera;
    SubscriptionGroup gestures;
    Weak<DebugDialog> mainDebug;
    Ref<TestSceneLists> lists;
    Ref<AnimationCaptureUtils> captureUtils;

private:
    Task<> OpenPomletDialogAsync();
    /// Gives the list of species its buttons.
    virtual void FillSpeciesList(DebugDialog& list) = 0;
    /// Connects the stage's answers to a tap, a drag and a pinch into `gestures`.
    virtual void ConnectGestures(GestureLayer& layer) = 0;

    Ref<GestureLayer> gestureLayer;
};

} // namespace Verant::Pomlet
