/*
 * Keeps a full-screen tint in step with a smell total, and looks up ramble items by id. SmellTint
 * holds the layer weakly, opens it when there is smell and none is open, and passes it a strength
 * from Alpha; the layer does the slow fading. At a total of zero the tint fades out and is closed
 * when that fade ends.
 */
#include "app/field/overhead/SmellColorLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "engine/animation/Tweens.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(SmellColorLayer);
REGISTER_COMPONENT(RambleMiniPomletHolder);

void SmellColorLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(group);
}

Task<> SmellColorLayer::OnOpen()
{
    // Starts clear, so that the first Fade raises the tint from nothing.
    group->SetAlpha(0);
    // The tint reaches under a phone's rounded corners and notch, like the island it covers.
    SafeAreaExpansion(Rectangle());
    co_await AbstractSubLayer::OnOpen();
}

void SmellColorLayer::Fade(float alpha, Callback<> onFinish)
{
    // Ends the fade under way, so that the newest strength wins.
    Tweens::Kill(group);
    Tweens::Fade(group, alpha, FadeSeconds, Ease::OutExpo).OnComplete(this, [onFinish = std::move(onFinish)] {
        if (onFinish)
            onFinish();
    });
}

// The pieces climb without a drop between them: 1 gives 0.25, 6 gives 0.5, 7 gives 0.6, 9 gives
// 0.8, 10 gives 0.85 and 13 reaches 1.
float SmellTint::Alpha(int smellSum)
{
    if (smellSum <= 6)
        return static_cast<float>(5 * smellSum + 20) * 0.01f;
    if (smellSum <= 9)
        return static_cast<float>(smellSum - 1) * 0.1f;
    return static_cast<float>(smellSum - 9) * 0.05f + 0.8f;
}

Task<> SmellTint::Refresh(Ref<ILayerHandler> layers, Callback<int()> smellSum)
{
    if (smellSum() == 0) {
        // The tint fades away, and goes once it has, unless a later refresh raised it again meanwhile.
        if (const Ref<SmellColorLayer> tint = layer.Lock())
            tint->Fade(0, {this, [this, faded = Weak(tint)] {
                               if (const Ref<SmellColorLayer> gone = faded.Lock())
                                   gone->Close(CloseMode::Force);
                               // Forgets the layer only if it is still the one that faded, so a
                               // tint opened since is kept.
                               if (layer.Get() == faded.Get())
                                   layer = nullptr;
                           }});
        co_return;
    }
    if (!layer) {
        // A refresh during the opening can leave, because the one that opens reads the smell again
        // afterwards.
        if (opening)
            co_return;
        const auto busy = RaiseFlag(opening);
        layer = co_await layers->AddLayerAsync<SmellColorLayer>(LayerType::Back, SubLayerType::SmellColor);
    }
    // The smell may have changed while the tint opened.
    if (const Ref<SmellColorLayer> tint = layer.Lock()) {
        if (const int now = smellSum(); now != 0)
            tint->Fade(Alpha(now));
        else
            co_await Refresh(layers, std::move(smellSum));
    }
}

void SmellTint::MoveFront() const
{
    if (const Ref<SmellColorLayer> tint = layer.Lock())
        tint->MoveFront();
}

void SmellTint::Close()
{
    // The member is emptied before the layer closes, so a second call finds nothing to close.
    if (const Ref<SmellColorLayer> tint = std::exchange(layer, nullptr).Lock())
        tint->Close(CloseMode::Force);
}

void RambleMiniPomletHolder::Item::Describe(Fields& fields)
{
    FIELDS(itemId);
    OPTIONAL_FIELDS(rambleType, value);
}

void RambleMiniPomletHolder::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(rambleDatas);
}

// Gives the first entry with that id, or null; the pointer leads into rambleDatas and lasts no
// longer than its elements.
const RambleMiniPomletHolder::Item* RambleMiniPomletHolder::Get(std::string_view itemId) const
{
    for (const auto& item : rambleDatas) {
        if (item.itemId == itemId)
            return &item;
    }
    return nullptr;
}

} // namespace Verant::Pomlet
