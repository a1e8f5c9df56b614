#pragma once

#include "app/Prelude.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace Verant::Pomlet {
class PotObject;
}

namespace Verant::Pomlet::Park {

class ParkMassFieldThumbnail;

/// The component on every trick effect, through which a trick starts it, waits for its end, pauses, finishes and
/// disposes of it, whatever drives its pictures. This plain form ends only when its caller says so; the particle and
/// animator forms end by themselves as well.
///
///     <ZodOvodiActionEffectComponent seName="se_020_01_flower" seDelaySec="0.2" destroyOnFinish="true">...
class ZodOvodiActionEffectComponent : public Component {
public:
    enum class EffectState { None = 0, Playing = 1, Pause = 2, Finish = 3 };
    using PlaySeAction = Callback<void(const std::string&)>;

    /// Sets the sound player of every effect; the application does it once as it starts.
    static void SetPlaySeAction(PlaySeAction playSe);
    /// Gives the target a sorting group of that order and layer, adding one where it has none.
    static void AttachSortingGroup(int order, std::string_view layerName, Node& target);

    EffectState State() const { return state; }
    /// Whether its disposal has begun or its node is gone.
    bool IsDisposed() const { return disposed; }

    /// Starts it and lets it run with nobody waiting.
    void Play();
    /// Plays it; ends when it reaches `Finish`, and with cancellation when the token fires or the node goes first.
    virtual Task<> Play(CancellationToken token);
    virtual void Pause();
    /// Ends it without raising `onFinish` and without disposing of it.
    virtual void Stop();
    /// Ends it, raises `onFinish`, and disposes of it when it is made to go as it finishes.
    virtual void Finish();
    /// Lets the form wind it down, then destroys its node. Only the first call counts.
    void Dispose();

    /// Shows or hides every renderer on its node and the active nodes below.
    void SetRendererEnabled(bool enabled);
    /// Binds it to the avatar or creature that it was placed under, so that it draws in that one's order now, and so
    /// that the figure forgets its renderers once it is gone.
    void SetTargetPotObject(PotObject& potObject);
    /// The effect shows on a Diz's slot of the mass field: it sorts just over the slot's picture.
    void SetOrderOnMassThumbnail(const ParkMassFieldThumbnail& thumbnail);

    void Describe(Fields& fields) override;

    Signal<> onFinish;
    /// Its node has been destroyed, by whatever road.
    Signal<> onDestroyEvent;

protected:
    /// What a form does before its node goes; the plain one does nothing.
    virtual Task<> DisposeInternal(CancellationToken token);
    void SetState(EffectState value) { state = value; }
    void PlaySe(const std::string& name) const;

    void OnDestroy() override;
    void Update() override;

private:
    Task<> RunDispose();

    bool keepGlobalRotation = false;
    bool destroyOnFinish = false;
    std::string seName;
    float seDelaySec = 0;

    EffectState state = EffectState::None;
    bool disposed = false;
};

} // namespace Verant::Pomlet::Park
