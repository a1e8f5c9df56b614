#include "framework/scene/AbstractScene.h"

#include "engine/async/Wait.h"

namespace Trellis {

Ref<ITimeLogger> SceneCore::CreateLogger(const Ref<Stopwatch>& sw)
{
    return Make<TimeLogger>(sw);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): its overrides are coroutines, which take it by value.
Task<> SceneCore::Load(SceneArguments)
{
    return NextFrame();
}

Task<> SceneCore::Unload()
{
    return NextFrame();
}

} // namespace Trellis
