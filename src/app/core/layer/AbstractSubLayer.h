#pragma once

#include "app/Prelude.h"
#include "app/core/layer/LayerType.h"
#include "app/core/layer/SubLayerType.h"
#include "app/sound/Volume.h"
#include "framework/layer/AbstractSubLayer.h"

#include <optional>

namespace Engine {
class Tween;
}

namespace Verant::Pomlet {

class ISoundHandler;
enum class JingleType;
enum class SeType;
enum class UISeType;

using Trellis::CloseMode;
using Trellis::ExpansionDirection;

/// The ways in which a screen comes and goes.
enum class LayerTransitionType {
    NONE,
    TOP_IN,
    TOP_OUT,
    BOTTOM_IN,
    BOTTOM_OUT,
    LEFT_IN,
    LEFT_OUT,
    RIGHT_IN,
    RIGHT_OUT,
    SCALE_IN,
    SCALE_OUT,
    FADE_IN,
    FADE_OUT,
    FADE_IN_BIORECORD,
    FADE_OUT_BIORECORD,
    FADE_IN_YAMIPOMLET,
    FADE_OUT_YAMIPOMLET,
};

/// The base of every screen and popup of the game: the root of the template that its `SubLayerType` names. It adds
/// the transitions, during which the back key and the curtain are ignored. A screen that overrides `OnOpen` or
/// `OnClose` awaits this class's too.
class AbstractSubLayer : public Trellis::AbstractSubLayer<LayerType, SubLayerType> {
public:
    /// Gives all screens their sounds. Without it they are silent.
    static void SetSoundAction(ISoundHandler& sound);

    /// Brings the open screen back with its in-transition, or takes it away with its out-transition.
    virtual void Show(bool active);
    /// A screen that is at its resting position counts as shown; hiding always plays.
    virtual void Show(bool active, LayerTransitionType type);
    /// Whether its opening or closing movement has ended, so that it stands where it will stay.
    bool IsTransitionFinished() const { return transitionFinish; }

protected:
    virtual LayerTransitionType InTransitionType() const { return LayerTransitionType::NONE; }
    virtual LayerTransitionType OutTransitionType() const { return LayerTransitionType::NONE; }
    // In seconds.
    virtual float InTransitionDuration() const { return 0.2f; }
    virtual float OutTransitionDuration() const { return 0.15f; }
    virtual float InBioRecordTransitionDuration() const { return 0.25f; }
    virtual float OutBioRecordTransitionDuration() const { return 0.25f; }
    /// A wait for a transition has begun.
    virtual void OnEnterTransition() {}
    /// The transition that was waited for has finished.
    virtual void OnExitTransition() {}

    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason reason) override;
    void OnCurtainTapped() override;

    /// Starts a transition, and stops the one that is running.
    void Transition(LayerTransitionType type);
    /// Ends one frame after the transition has.
    Task<> WaitTransition();
    void SafeAreaExpansionTop(const Component& component) { SafeAreaExpansion(component, ExpansionDirection::Top); }
    void SafeAreaExpansionBottom(const Component& component)
    {
        SafeAreaExpansion(component, ExpansionDirection::Bottom);
    }
    void SafeAreaExpansionRight(const Component& component) { SafeAreaExpansion(component, ExpansionDirection::Right); }
    void SafeAreaExpansionLeft(const Component& component) { SafeAreaExpansion(component, ExpansionDirection::Left); }

    static void PlaySe(const std::string& key);
    static void PlaySe(SeType type);
    static void PlaySe(UISeType type);
    static void PlayJingle(const std::string& key);
    static void PlayJingle(JingleType type);
    static void SetMute(bool mute, const std::vector<Volume::Type>& groups);

private:
    enum class CloseState { None, Normal, Force };

    Tween StartTransition(LayerTransitionType type);

    CloseState closeState = CloseState::None;
    /// Where it rests, and where the move transitions return to.
    Vec2 defaultLayerPosition{};
    bool transitionFinish = true;
    /// The last `Show` took the screen away.
    bool isHiding = false;
};

} // namespace Verant::Pomlet
