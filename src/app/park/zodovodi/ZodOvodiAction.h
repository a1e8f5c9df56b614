#pragma once

#include "app/Prelude.h"
#include "app/park/zodovodi/ZodOvodiActionParameters.h"
#include "app/park/zodovodi/ZodOvodiActionType.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

#include <span>
#include <string>
#include <string_view>

namespace Verant::Pomlet {
class AssetHandler;
enum class SeType;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class MassFieldParkPlayer;
class ParkMassFieldThumbnail;
class ParkPlayer;
class ZodOvodiActionEffectComponent;
class ZodOvodiActionRoom;
class ZodOvodiExtension;

/// One trick that an avatar performs in a park room. Each kind is a component of its own, registered under its class
/// name, and a trick template ("Park/ZodOvodi/Balloon") is a node with one kind and its authored values. The room's
/// trick handler never runs the template: for each activation it copies it, hands the copy the activation's
/// parameters (`SetCommonParameters`), lets the kind prepare (`Setup`), queues it, activates it and disposes it. While
/// a copy runs, its flags tell the handler which other tricks, moves and screens it blocks.
///
/// A kind overrides `Type`, `ActivateInternal` and, to run at all, `Setup`; the flags, `OnDispose`, `OnCancel`,
/// `Merge`, `OnReaction` and `Copy` where it needs them. A kind holds nothing of the room but through weak handles
/// and the room's callbacks: it may outlive the room it was cast in.
class ZodOvodiAction : public Component {
public:
    using Types = std::span<const ZodOvodiActionType>;
    using PlaySeFunction = Callback<void(std::string, bool)>;
    using StopSeFunction = Callback<void(std::string)>;
    using IsPlayingSeFunction = Callback<bool(std::string)>;
    using SendReactionFunction = Callback<void(ZodOvodiReactionParameters)>;

    /// The name suffix of an effect asset's variant for the mass field.
    static constexpr std::string_view MassAssetSuffix = "_mass";

    ZodOvodiAction();
    ~ZodOvodiAction() override;

    virtual ZodOvodiActionType Type() const = 0;

    // Flags, fixed by each kind.

    /// The trick's task holds its caster's queue until the trick is over, and the player casts no trick meanwhile.
    virtual bool BlockNextAction() const { return false; }
    /// The player cannot cast this kind while a task runs on them.
    virtual bool BlockActivationIfRunningTaskExists() const { return false; }
    /// The player's running copy travels in the creature properties, so that newcomers start it too.
    virtual bool SharableInitMessage() const { return false; }
    /// `Activate` blinks the caster's avatar.
    virtual bool BlinkHom() const { return false; }
    /// Plays on the room's spot queue instead of its caster's.
    virtual bool IsSpotEffect() const { return false; }
    /// Not replayed from the room's spot state for a newcomer.
    virtual bool IgnoreSpotEntry() const { return false; }
    /// A new copy ends the caster's other copies of the kind.
    virtual bool UniqueInSelf() const { return false; }
    /// A new copy ends every other copy of the kind in the room.
    virtual bool UniqueInRoom() const { return false; }
    /// A new copy ends the caster's running copies of these kinds.
    virtual Types DisposeZodOvodiActionTypes() const { return {}; }
    /// While a copy runs, nobody's new copies of these kinds run, and the player cannot cast them.
    virtual Types BlockZodOvodiActionTypesInRoom() const { return {}; }
    /// While the player's own copy runs, the player's new copies of these kinds do not run, nor can be cast.
    virtual Types BlockZodOvodiActionTypesInSelf() const { return {}; }
    /// Real-time milliseconds that `Activate` waits before the blink and the effect.
    virtual int ActivationDelayMs() const { return 0; }
    /// Cannot be cast while the avatar and its creature are joined.
    virtual bool BlockActivationInAttach() const { return false; }
    virtual bool BlockBioRecord() const { return false; }
    virtual bool BlockPomletMove() const { return false; }
    virtual bool BlockPomletLift() const { return false; }
    virtual bool BlockHomLift() const { return false; }
    virtual bool BlockPositionReset() const { return false; }
    virtual bool BlockAreaChange() const { return false; }

    // The life of a copy.

    /// Takes over `source`'s runtime state, for a copy made as another class (the mass field's variants). A kind
    /// that overrides it copies its own fields first, when `source` is of its class, then calls this. The events'
    /// listeners are not taken: a copy is converted before anything listens to it.
    virtual void Copy(const ZodOvodiAction& source);
    /// Stores what every kind needs of its activation and its room.
    void SetCommonParameters(Ref<ParkPlayer> activatorPlayer, ZodOvodiActionParameters parameters,
                             PlaySeFunction playSe, StopSeFunction stopSe, IsPlayingSeFunction isPlayingSe,
                             bool alreadyActivated, SendReactionFunction sendReaction, Ref<AssetHandler> assetHandler,
                             std::string ownMyCode, float creatureScale);
    /// Prepares the copy for its room: loads its assets, finds its targets. False drops the copy unrun. The kinds
    /// that are only ever cast, never run (join, photo, log), keep this one.
    virtual Task<bool> Setup(Ref<const ZodOvodiActionRoom> room);
    /// Raises `OnActivate`, waits a frame and the kind's delay, blinks the caster, then plays the effect until it is
    /// over. Disposal cancels it; then only `OnCancel` is called, and only once the effect had its turn.
    Task<> Activate(CancellationToken token);
    /// Ends the copy once: `OnDispose`, the cancellation of everything it awaits, `OnInactivate`, its destruction.
    /// Calls on a disposed copy are harmless.
    void Dispose();
    bool IsDisposed() const { return disposed; }

    /// Another copy's activation arrived while this one runs: true when this one took it over, and it never plays.
    virtual bool Merge(ZodOvodiAction& other);
    /// Another player's answer to this trick.
    virtual void OnReaction(const ZodOvodiReactionParameters& reaction);
    /// The class and the parameters' text, for the developer's panel.
    virtual std::string ToDebugString() const;

    const ZodOvodiActionParameters& Parameters() const { return parameters; }
    ZodOvodiActionParameters& Parameters() { return parameters; }
    const std::string& ActivatorMycode() const { return parameters.ActivatorMycode(); }
    /// The caster as a player of the room; none when the caster is not in the room, or has left it.
    Ref<ParkPlayer> Activator() const { return activator.Lock(); }
    bool AlreadyActivated() const { return alreadyActivated; }
    /// Whether the local player cast it.
    bool IsSelfActivator() const;
    const std::string& OwnMyCode() const { return ownMyCode; }
    float CreatureScale() const { return creatureScale; }
    const Ref<AssetHandler>& GetAssetHandler() const { return assetHandler; }
    void SetAssetHandler(Ref<AssetHandler> handler) { assetHandler = std::move(handler); }
    /// Cancelled once the copy is disposed.
    CancellationToken Lifetime() const { return cancellationTokenSource.Token(); }

    /// Raised at the start of `Activate`; the room's rules may dispose the copy there.
    Signal<ZodOvodiAction&> OnActivate;
    /// Raised while the copy is disposed.
    Signal<ZodOvodiAction&> OnInactivate;

protected:
    /// The effect; the task ends when the trick is over. Every wait takes `token`, which disposal cancels.
    virtual Task<> ActivateInternal(CancellationToken token) = 0;
    /// Called when an activation ends by cancellation.
    virtual void OnCancel() {}
    /// Releases the effects, subscriptions and pauses of the kind.
    virtual void OnDispose() {}

    void PlaySe(SeType type) const;
    void PlaySe(const std::string& name, bool loop) const;
    void StopSe(const std::string& name) const;
    bool IsPlayingSe(const std::string& name) const;
    void SendReaction(ZodOvodiReactionParameters reaction) const;

    /// Whether an avatar-side effect shows in the mass field: always for the local player's own trick, for another's
    /// unless the own slot alone shows while the trick panel is open. Never in another room.
    bool ShouldShowHomEffectAtMassField() const;
    /// The caster as a player of the mass field; none in any other room.
    Ref<MassFieldParkPlayer> MassFieldActivator() const;
    /// The caster's slot in the mass field, the own slot for the local player's own trick in sub-panel mode.
    Ref<ParkMassFieldThumbnail> CasterThumbnail() const;
    /// Puts an avatar-side effect on the caster's slot: at its centre, one over its picture, shifted, scaled and, on
    /// the own slot while the trick panel is open, mirrored as the effect's extension says.
    void PlaceOnThumbnail(ZodOvodiActionEffectComponent& effect, ParkMassFieldThumbnail& thumbnail) const;
    /// Whether an effect with that extension is mirrored on its slot: the caster's own, while the trick panel is open.
    bool MirroredOnThumbnail(const ZodOvodiExtension& extension) const;
    /// Scales an effect by the caster's avatar and its rig, against the room's creature scale.
    void FitToHomScale(Node& transform) const;
    /// Scales an effect by the caster's creature (unless `ignoreBigSmall`, so that the size tricks leave it) and its
    /// rig, against the room's creature scale.
    void FitToPomletScale(Node& transform, bool ignoreBigSmall) const;

private:
    bool disposed = false;
    ZodOvodiActionParameters parameters{std::nullopt, std::string()};
    Weak<ParkPlayer> activator;
    bool alreadyActivated = false;
    PlaySeFunction playSe;
    StopSeFunction stopSe;
    IsPlayingSeFunction isPlayingSe;
    SendReactionFunction sendReaction;
    float creatureScale = 1;
    std::string ownMyCode;
    CancellationSource cancellationTokenSource;
    Ref<AssetHandler> assetHandler;
};

} // namespace Verant::Pomlet::Park
