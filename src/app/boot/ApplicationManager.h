#pragma once

#include "app/core/Configuration.h"
#include "app/core/layer/LayerType.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/scene/AbstractScene.h"
#include "engine/core/Subscription.h"

#include <optional>

namespace Engine {
class AudioMixer;
}

namespace Verant::Pomlet {

class ApplicationOperator;
class DebugHandler;
class TouchEffectLayer;

/// The root object of the game: it lives on the boot scene's root, is kept across every scene, and owns the
/// composition root for the whole run. On the first frame it opens the preferences, builds the services and asks for
/// the first scene; every frame it advances the server clock and lets the scene handler start what was asked for.
class ApplicationManager final : public Component {
public:
    /// What the program was started with. Set it before the boot scene loads.
    static void SetConfiguration(Configuration configuration);

    /// Ends the program.
    static void ApplicationQuit();

    /// Empty until the start sequence has built it.
    Ref<ApplicationOperator> Operator() const { return appOperator; }
    /// Empty unless the configuration turns the developer's tools on.
    Ref<DebugHandler> Debug() const { return debugHandler; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Update() override;
    Task<> StartSequence();
    void OnBackKey();
    Task<> OnLowMemory();
    void OnQuit();

    Ref<Node> canvasRoot;
    Vec2 referenceResolution{750, 1334};
    std::vector<LayerType> safeAreaLayers;
    std::vector<SubLayerType> fixedSubLayers{SubLayerType::Blackout, SubLayerType::Connecting, SubLayerType::Popup,
                                             SubLayerType::Toast, SubLayerType::Progress};

    Ref<ApplicationOperator> appOperator;
    Ref<AudioMixer> audioMixer;
    Ref<TouchEffectLayer> touchEffect;
    Ref<DebugHandler> debugHandler;
    SubscriptionGroup engineEvents;
    double lastBackPress = -1;
};

/// The boot scene's own scene: it does nothing but be there.
class StartScene final : public AbstractScene {
protected:
    void OnCreate() override;
};

} // namespace Verant::Pomlet
