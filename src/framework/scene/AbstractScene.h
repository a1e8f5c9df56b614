#pragma once

#include "engine/async/Cancellation.h"
#include "engine/scene/Component.h"
#include "framework/scene/SceneArguments.h"
#include "framework/scene/TimeLogger.h"

namespace Trellis {

enum class AppFocusType {
    Focus,            ///< Back after a while.
    FocusImmediately, ///< Back after a moment.
    Unfocus,
};

/// The component at the root of a scene through which the scene handler drives it, whatever its parameter.
/// A scene gets its parameter, loads behind the curtain, opens, and at last unloads. Asking for the current scene
/// again runs these steps once more on the same component. A scene that is left while it loads, as for the title after
/// an error, stops its load where it waits: the load, and every flow that it awaits and nothing else does, ends with
/// `OperationCancelled` as it next resumes, so that nothing of it runs on what the unload took down.
class SceneCore : public Component {
public:
    /// The name that it was loaded under.
    const std::string& SceneName() const { return sceneName; }

protected:
    /// Replaced at every load.
    ITimeLogger& Logger() const { return *logger; }
    virtual Ref<ITimeLogger> CreateLogger(const Ref<Stopwatch>& sw);

    /// Waits one frame by default.
    virtual Task<> Load(SceneArguments args);
    /// The curtain is gone.
    virtual void Open() {}
    /// Waits one frame by default.
    virtual Task<> Unload();
    /// The back key, when no screen took it. Additive scenes never get it.
    virtual void OnBack() {}
    virtual void ApplicationPause(bool /*pause*/) {}
    virtual void ApplicationFocus(AppFocusType) {}
    /// The application is ending: what must still reach a server goes now, since no unloading follows.
    virtual void ApplicationEnding() {}

private:
    friend class SceneHandlerCore;

    std::string sceneName;
    Ref<ITimeLogger> logger;
    /// Cancelled as the scene is left, or goes: the load of the time stops.
    CancellationSource loading;
};

/// The base of the scenes of an application that hands each of them a `T`.
template<typename T>
class AbstractScene : public SceneCore {
protected:
    /// Runs before each load.
    virtual void SetParameter(T& param) = 0;

private:
    template<typename>
    friend class SceneHandler;
};

} // namespace Trellis
