/*
 * Holds what every trick shares: the state a copy is given for its activation, the run from
 * activation to disposal, and helpers that kinds use for sounds, reactions and the placing and
 * scaling of effects. `SetCommonParameters` fills the state first, `Setup` prepares the copy,
 * `Activate` runs it and `Dispose` ends it. One cancellation source ties the run together, since
 * disposal cancels what `Activate` and the kind's effect await. The caster is held weakly and
 * looked up at each use, so the helpers cope with a player who has left.
 */
#include "app/park/zodovodi/ZodOvodiAction.h"

#include "app/park/massfield/MassFieldParkPlayer.h"
#include "app/park/massfield/ParkMassFieldThumbnail.h"
#include "app/park/zodovodi/effect/ZodOvodiActionEffectComponent.h"
#include "app/park/zodovodi/effect/ZodOvodiExtension.h"

#include "app/assets/AssetHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/zodovodi/ZodOvodiActionHooks.h"
#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/sound/SoundTypes.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

namespace {

/// The figure's own scale times its rig's, the rig being its first child.
Vec3 FigureScale(const Node& figure, bool includeFigure)
{
    // Vec3(1) leaves the product unchanged, so without the figure the result is the rig's scale
    // alone, and a figure without children adds no factor.
    Vec3 scale = includeFigure ? figure.LocalScale() : Vec3(1);
    if (const auto& children = figure.Children(); !children.empty() && children.front())
        scale *= children.front()->LocalScale();
    return scale;
}

} // namespace

// A prototype that offers no input settings yields the defaults, so callers need not check the
// kind first.
ZodOvodiInputSettings ZodOvodiInputSettings::Of(const ZodOvodiAction& prototype)
{
    const auto* source = dynamic_cast<const IZodOvodiInputSource*>(&prototype);
    return source ? source->InputSettings() : ZodOvodiInputSettings();
}

ZodOvodiAction::ZodOvodiAction() = default;
ZodOvodiAction::~ZodOvodiAction() = default;

// Goes field by field, so a new member of this class reaches a converted copy only if it is added
// here.
void ZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    disposed = source.disposed;
    activator = source.activator;
    parameters = source.parameters;
    alreadyActivated = source.alreadyActivated;
    playSe = source.playSe;
    stopSe = source.stopSe;
    isPlayingSe = source.isPlayingSe;
    sendReaction = source.sendReaction;
    ownMyCode = source.ownMyCode;
    assetHandler = source.assetHandler;
    // The copies share one cancellation: disposing either ends what both await.
    cancellationTokenSource = source.cancellationTokenSource;
    creatureScale = source.creatureScale;
}

// Has to run before `Setup` and `Activate`. Until then there is no caster, the callbacks are empty
// and the creature scale is 1, so sounds and reactions do nothing.
void ZodOvodiAction::SetCommonParameters(Ref<ParkPlayer> activatorPlayer, ZodOvodiActionParameters activation,
                                         PlaySeFunction play, StopSeFunction stop, IsPlayingSeFunction isPlaying,
                                         bool already, SendReactionFunction reactionSender, Ref<AssetHandler> assets,
                                         std::string ownCode, float scale)
{
    activator = activatorPlayer;
    parameters = std::move(activation);
    playSe = std::move(play);
    stopSe = std::move(stop);
    isPlayingSe = std::move(isPlaying);
    alreadyActivated = already;
    sendReaction = std::move(reactionSender);
    assetHandler = std::move(assets);
    ownMyCode = std::move(ownCode);
    creatureScale = scale;
}

Task<bool> ZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom>)
{
    return CompletedTask(false);
}

Task<> ZodOvodiAction::Activate(CancellationToken token)
{
    // The activation ends when the queue's token or the copy's own lifetime does.
    CancellationSource activation(token);
    // `linked` must live as long as this coroutine, as it carries the copy's disposal into
    // `activation`. The lambda holds the source by value, and copies of a source share one
    // cancellation.
    const Subscription linked = Lifetime().OnCancel({this, [activation] { activation.Cancel(); }});
    const CancellationToken activationToken = activation.Token();

    // The room's rules run here, and may merge this copy into a running one or refuse it.
    OnActivate.Emit(*this);

    if (co_await WasCancelled(IgnoreResult(NextFrame(token))))
        co_return;
    // The delay is given in milliseconds and awaited in seconds: 250 becomes 0.25.
    if (ActivationDelayMs() > 0 && co_await WasCancelled(DelayRealTime(ActivationDelayMs() / 1000.0, activationToken)))
        co_return;

    // A trick that was already running when it reached this client does not blink its caster
    // again.
    if (!alreadyActivated && BlinkHom()) {
        if (const Ref<ParkPlayer> caster = Activator(); caster && caster->Diz())
            caster->Diz()->Blink();
        // In the mass field the caster's picture blinks instead.
        if (const Ref<ParkMassFieldThumbnail> thumbnail =
                ShouldShowHomEffectAtMassField() ? CasterThumbnail() : nullptr)
            thumbnail->BlinkHom({});
    }
    // Keeps the effect from starting once the activation is cancelled, while the kind still gets
    // its `OnCancel`.
    if (activationToken.IsCancelled()) {
        OnCancel();
        co_return;
    }
    if (co_await WasCancelled(ActivateInternal(activationToken)))
        OnCancel();
}

void ZodOvodiAction::Dispose()
{
    if (disposed)
        return;
    // Set before anything else runs, so that a `Dispose` called from `OnDispose` or from a
    // listener returns at once.
    disposed = true;
    // The kind cleans up first, while its token is not yet cancelled by this call. Listeners of
    // `OnInactivate` come before the node's destruction, so they still receive a copy with its
    // node.
    Guarded([this] { OnDispose(); });
    cancellationTokenSource.Cancel();
    OnInactivate.EmitGuarded(*this);
    GetNode().Destroy();
}

bool ZodOvodiAction::Merge(ZodOvodiAction&)
{
    return false;
}

void ZodOvodiAction::OnReaction(const ZodOvodiReactionParameters&) {}

std::string ZodOvodiAction::ToDebugString() const
{
    // The tag is that of the copy's actual class; the fixed name stands in for a class that is not
    // registered.
    const ComponentType* type = ComponentType::Find(*this);
    return std::string(type ? type->tag : "ZodOvodiAction") + "\nparameters:\n" + parameters.ToJson() + "\n";
}

// Asks the caster found in the room, not the parameters. Once the caster is gone the answer is
// false, even for the local player's own trick.
bool ZodOvodiAction::IsSelfActivator() const
{
    const Ref<ParkPlayer> caster = Activator();
    return caster && caster->MyCode() == ownMyCode;
}

void ZodOvodiAction::PlaySe(SeType type) const
{
    PlaySe(ToName(type), false);
}

void ZodOvodiAction::PlaySe(const std::string& name, bool loop) const
{
    if (playSe)
        playSe(name, loop);
}

void ZodOvodiAction::StopSe(const std::string& name) const
{
    if (stopSe)
        stopSe(name);
}

// Without a callback the answer is false, as if nothing played.
bool ZodOvodiAction::IsPlayingSe(const std::string& name) const
{
    return isPlayingSe && isPlayingSe(name);
}

void ZodOvodiAction::SendReaction(ZodOvodiReactionParameters reaction) const
{
    if (sendReaction)
        sendReaction(std::move(reaction));
}

// With the sub-panel open, the local player's own trick gives true and another player's gives
// false; with it closed both give true.
bool ZodOvodiAction::ShouldShowHomEffectAtMassField() const
{
    const Ref<MassFieldParkPlayer> caster = MassFieldActivator();
    return caster && (IsSelfActivator() || !caster->IsSubPanelMode());
}

Ref<MassFieldParkPlayer> ZodOvodiAction::MassFieldActivator() const
{
    return Activator().As<MassFieldParkPlayer>();
}

Ref<ParkMassFieldThumbnail> ZodOvodiAction::CasterThumbnail() const
{
    const Ref<MassFieldParkPlayer> caster = MassFieldActivator();
    return caster ? caster->GetHomThumbnail(IsSelfActivator()) : nullptr;
}

void ZodOvodiAction::PlaceOnThumbnail(ZodOvodiActionEffectComponent& effect, ParkMassFieldThumbnail& thumbnail) const
{
    Node& node = effect.GetNode();
    // A slot without a parent for tricks leaves the effect where it hangs; the steps below still
    // apply.
    if (Node* parent = thumbnail.ZodOvodiParent())
        node.SetParent(Ref<Node>(parent), Keep::Local);
    // The move keeps local values, so an offset from the old parent would otherwise shift the
    // effect within the slot.
    node.SetLocalPosition(Vec3(0));
    effect.SetOrderOnMassThumbnail(thumbnail);
    // An effect without the extension keeps its own scale and stays at the centre.
    if (const Ref<ZodOvodiExtension> extension = node.Get<ZodOvodiExtension>())
        MassFieldParkPlayer::ApplyHomEffectPlayPosition(node, extension->ScaleMultiplier(), extension->OffsetPosition(),
                                                        MirroredOnThumbnail(*extension));
}

bool ZodOvodiAction::MirroredOnThumbnail(const ZodOvodiExtension& extension) const
{
    const Ref<MassFieldParkPlayer> caster = MassFieldActivator();
    return extension.FlipXForSelfView() && IsSelfActivator() && caster && caster->IsSubPanelMode();
}

// Multiplies into the scale the node already has, so a second call would apply the factors again.
// An effect at 1, an avatar at 2 with a rig at 0.5, in a room whose creature scale is 0.5, ends at
// 1 * 2 * 0.5 / 0.5 = 2.
void ZodOvodiAction::FitToHomScale(Node& transform) const
{
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkHom> hom = caster ? caster->Diz() : nullptr;
    if (!hom)
        return;
    transform.SetLocalScale(transform.LocalScale() * FigureScale(hom->GetNode(), true) / creatureScale);
}

// For a creature at 2 with a rig at 0.5 and a room scale of 1, an effect at 1 stays at 1; with
// `ignoreBigSmall` it becomes 0.5, as the creature's own factor is left out.
void ZodOvodiAction::FitToPomletScale(Node& transform, bool ignoreBigSmall) const
{
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkPomlet> pomlet = caster ? caster->Pomlet() : nullptr;
    if (!pomlet)
        return;
    transform.SetLocalScale(transform.LocalScale() * FigureScale(pomlet->GetNode(), !ignoreBigSmall) / creatureScale);
}

} // namespace Verant::Pomlet::Park
