// Not translated: a developer's scene, whose texts stand as they are.
#include "app/test/MotionCheckScene.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/test/MotionItemCheck.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

// Puts a layer of controls in front of a scene that steps through creature templates, and passes
// the button presses on. Load adds the layer and binds four buttons to the motion item and the
// fifth to the layer's own speed panel; Unload closes the layer before the base scene goes.
REGISTER_COMPONENT(MotionCheckLayer);
REGISTER_COMPONENT(MotionCheckScene);

void MotionCheckLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(prevButton, nextButton, switchButton, checkButton, resetButton, speed);
}

void MotionCheckScene::Describe(Fields& fields)
{
    AbstractScene::Describe(fields);
    FIELDS(motion);
}

Task<> MotionCheckScene::Load(SceneArguments args)
{
    co_await AbstractScene::Load(std::move(args));
    layer = co_await LayerHandler().AddLayerAsync<MotionCheckLayer>(LayerType::Front, SubLayerType::MotionCheckLayer);
    // Without the layer there are no buttons to bind; loading still ends normally, and Unload
    // skips the close.
    if (!layer)
        co_return;
    layer->prevButton->OnClick(this, [this] { motion->prevObj(); });
    layer->nextButton->OnClick(this, [this] { motion->nextObj(); });
    layer->switchButton->OnClick(this, [this] { motion->switchButton(); });
    layer->checkButton->OnClick(this, [this] { motion->CheckMotion(); });
    layer->resetButton->OnClick(this, [this] { layer->speed->Reset(); });
}

Task<> MotionCheckScene::Unload()
{
    // Its speed panel gives the game its pace back as it goes.
    if (layer)
        layer->Close(CloseMode::Force);
    // Dropped before the base unloads, so Screen() gives nothing from here on.
    layer = nullptr;
    co_await AbstractScene::Unload();
}

} // namespace Verant::Pomlet
