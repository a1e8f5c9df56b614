/*
 * Keeps an effect's life in one state value: `Play` sets it to playing and waits, and `Stop` or
 * `Finish` ends that wait by moving it to finish. Disposal runs on a separate flag, so an effect
 * can end and still keep its node. The sound player sits in one global shared by the effects,
 * while the order and rotation helpers only touch the node.
 */
#include "app/park/zodovodi/effect/ZodOvodiActionEffectComponent.h"

#include "app/park/massfield/ParkMassFieldThumbnail.h"

#include "app/field/PotObject.h"
#include "engine/async/After.h"
#include "engine/async/Wait.h"
#include "engine/core/Global.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sortable.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

namespace {

struct EffectSound {
    ZodOvodiActionEffectComponent::PlaySeAction playSe;
};

} // namespace

REGISTER_COMPONENT(ZodOvodiActionEffectComponent);

void ZodOvodiActionEffectComponent::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(keepGlobalRotation, destroyOnFinish, seName, seDelaySec);
}

void ZodOvodiActionEffectComponent::SetPlaySeAction(PlaySeAction playSe)
{
    Global<EffectSound>().playSe = std::move(playSe);
}

void ZodOvodiActionEffectComponent::AttachSortingGroup(int order, std::string_view layerName, Node& target)
{
    const Ref<SortingGroup> group = target.GetOrAdd<SortingGroup>();
    group->SetSortingOrder(order);
    group->SetSortingLayer(layerName);
}

void ZodOvodiActionEffectComponent::SetOrderOnMassThumbnail(const ParkMassFieldThumbnail& thumbnail)
{
    const ParkMassFieldThumbnail::SortInfo sort = thumbnail.GetZodOvodiSortInfo();
    // A slot picture at order 4 puts the effect at 5; a picture without a layer name of its own
    // falls back to the field's default layer.
    AttachSortingGroup(sort.OrderInLayer + 1,
                       sort.SortingLayerName.empty() ? ParkMassFieldThumbnail::SortLayerName : sort.SortingLayerName,
                       GetNode());
}

void ZodOvodiActionEffectComponent::PlaySe(const std::string& name) const
{
    Global<EffectSound>().playSe(name);
}

void ZodOvodiActionEffectComponent::Play()
{
    Play(CancellationToken()).Forget();
}

Task<> ZodOvodiActionEffectComponent::Play(CancellationToken token)
{
    // Either source ends the run: the token cancels the wait and silences a delayed sound just as
    // the end of the node does.
    const CancellationSource linked(Lifetime(), token);
    const CancellationToken playing = linked.Token();
    state = EffectState::Playing;
    if (!seName.empty()) {
        After(seDelaySec, this, [this, playing] {
            // Asked when the delay is over, since the effect may have been disposed of or
            // cancelled in the meantime.
            if (!disposed && !playing.IsCancelled())
                PlaySe(seName);
        });
    }
    co_await WaitUntil(this, [this] { return state == EffectState::Finish; }, playing);
}

void ZodOvodiActionEffectComponent::Pause()
{
    // A waiting `Play` goes on waiting, because only the finish state satisfies it.
    state = EffectState::Pause;
}

void ZodOvodiActionEffectComponent::Stop()
{
    state = EffectState::Finish;
}

void ZodOvodiActionEffectComponent::Finish()
{
    // Set before the signal so that listeners already see a finished effect; disposal comes last
    // so that they still find its node.
    state = EffectState::Finish;
    onFinish.EmitGuarded();
    if (destroyOnFinish)
        Dispose();
}

void ZodOvodiActionEffectComponent::Dispose()
{
    // Raises the flag and reads its old value in one step, so a repeated call never starts a
    // second wind-down.
    if (std::exchange(disposed, true))
        return;
    RunDispose().Forget();
}

Task<> ZodOvodiActionEffectComponent::DisposeInternal(CancellationToken)
{
    co_return;
}

Task<> ZodOvodiActionEffectComponent::RunDispose()
{
    co_await WasCancelled(DisposeInternal(Lifetime()));
    // The node may have been destroyed by someone else while the wind-down was awaited.
    if (!IsDestroyed())
        GetNode().Destroy();
}

void ZodOvodiActionEffectComponent::SetRendererEnabled(bool enabled)
{
    for (const Ref<Renderer>& renderer : GetNode().GetAllInChildren<Renderer>())
        renderer->SetEnabled(enabled);
}

void ZodOvodiActionEffectComponent::SetTargetPotObject(PotObject& potObject)
{
    // The figure owns the listener: this effect is already gone when it is called.
    onDestroyEvent.Connect(potObject, [&potObject] { potObject.SetOrder(potObject.SortOrder(), true); });
    potObject.SetOrder(potObject.SortOrder(), true);
}

void ZodOvodiActionEffectComponent::OnDestroy()
{
    // A node destroyed without `Dispose` gets its flag here, which also keeps a delayed sound
    // quiet.
    disposed = true;
    onDestroyEvent.EmitGuarded();
}

void ZodOvodiActionEffectComponent::Update()
{
    // Written anew on each update, because a turning parent would otherwise carry the effect round
    // with it; a paused effect is left alone.
    if (keepGlobalRotation && state == EffectState::Playing)
        GetNode().SetWorldRotation(Rotation(1, 0, 0, 0));
}

} // namespace Verant::Pomlet::Park
