#include "app/field/overhead/SmellColorLayer.h"

#include "engine/animation/Tweens.h"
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
    group->SetAlpha(0);
    // The tint reaches under a phone's rounded corners and notch, like the island it covers.
    SafeAreaExpansion(Rectangle());
    co_await AbstractSubLayer::OnOpen();
}

void SmellColorLayer::Fade(float alpha, Callback<> onFinish)
{
    Tweens::Kill(group);
    Tweens::Fade(group, alpha, FadeSeconds, Ease::OutExpo).OnComplete(this, [onFinish = std::move(onFinish)] {
        if (onFinish)
            onFinish();
    });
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

const RambleMiniPomletHolder::Item* RambleMiniPomletHolder::Get(std::string_view itemId) const
{
    for (const auto& item : rambleDatas) {
        if (item.itemId == itemId)
            return &item;
    }
    return nullptr;
}

} // namespace Verant::Pomlet
