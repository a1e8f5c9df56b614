#include "app/quest/QuestToastLayer.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(QuestToastLayer);

void QuestToastLayer::Describe(Fields& fields)
{
    ToastLayer::Describe(fields);
    FIELDS(gaugeFrame, gaugeImage, gaugeText, maxAnimator, defaultIcon, beginnerIcon);
}

float QuestToastLayer::WidthFor(int count, int total) const
{
    const float width = gaugeFrame->Width();
    if (total <= 0)
        return width;
    return std::clamp(width * static_cast<float>(count) / static_cast<float>(total), 0.0f, width);
}

void QuestToastLayer::SetProgress(int before, int after, int total, int /*level*/, int /*medalType*/, bool isBeginner)
{
    gaugeText->SetText(Format("{0}/{1}", std::max(0, before), total));
    gaugeImage->SetWidth(WidthFor(before, total));
    maxAnimator->SetActive(false);
    if (before < after) {
        Tweens::ResizeWidth(gaugeImage->GetNode(), WidthFor(after, total), FillSeconds)
            .Delayed(FillDelaySeconds)
            .OnComplete(this, [this, after, total] {
                gaugeText->SetText(Format("{0}/{1}", after, total));
                if (after == total)
                    maxAnimator->SetActive(true);
            });
    }
    defaultIcon->SetActive(!isBeginner);
    beginnerIcon->SetActive(isBeginner);
}

} // namespace Verant::Pomlet
