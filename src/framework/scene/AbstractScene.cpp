#include "framework/scene/AbstractScene.h"

#include "engine/async/Wait.h"

namespace Trellis {

Ref<ITimeLogger> SceneCore::CreateLogger(const Ref<Stopwatch>& sw)
{
    return Make<TimeLogger>(sw);
}

Task<> SceneCore::Load(SceneArguments)
{
    return NextFrame();
}

Task<> SceneCore::Unload()
{
    return NextFrame();
}

} // namespace Trellis
