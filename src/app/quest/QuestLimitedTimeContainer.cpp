/*
 * Fills the limited-time group from a fresh list and folds its rows in and out. Setup rebuilds the
 * rows, the warning and the badge, then puts the holder back at once into the open or closed state
 * it had. Open and Close take the height from rowCount, so the count must be set before either
 * runs.
 */
#include "app/quest/QuestLimitedTimeContainer.h"

#include "app/core/TimeUtility.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace Verant::Pomlet {

REGISTER_COMPONENT(QuestLimitedTimeContainer);

namespace {

// The holder's height is worked out from these two, not measured, so they have to agree with the
// row template and the spacing of the contents.
constexpr float RowHeight = 212;
constexpr float RowGap = 12;
constexpr float BlinkSeconds = 1;

} // namespace

void QuestLimitedTimeContainer::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(accordionButton, contents, holder, rowTemplate, bannerImage, endOfPeriodAlert, badge, arrowTransform);
}

void QuestLimitedTimeContainer::Setup(const Ref<LimitedTimeQuestData>& limited, const QuestRowActions& actions,
                                      Callback<void(float)> closed)
{
    onClose = std::move(closed);
    if (limited->BannerUrl != bannerUrl) {
        bannerUrl = limited->BannerUrl;
        if (!bannerUrl.empty())
            bannerImage->SetTextureAsync(bannerUrl);
    }
    Tweens::Kill(endOfPeriodAlert);
    // The maximum stands for no quest left to collect: rewarded ones are passed over, so a fully
    // collected group gives no warning. An end already past also warns, as the difference is
    // negative.
    std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
    bool waiting = false;
    for (const Ref<QuestData>& quest : limited->QuestDataList) {
        if (quest->progress.status() != ::quest_enum::REWARDED)
            earliest = std::min(earliest, quest->progress.end_time());
        waiting = waiting || quest->progress.status() == ::quest_enum::CLEAR;
    }
    const bool warn = earliest != std::numeric_limits<std::int64_t>::max() &&
                      earliest - TimeUtility::GetCurrentUnixTimestampMillis() < WarningMilliseconds;
    endOfPeriodAlert->SetActive(warn);
    if (warn) {
        // A blink killed midway leaves the alert half faded, so it is set to full before the new
        // one starts.
        Tweens::FadeGroup(endOfPeriodAlert, 1, 0);
        Tweens::FadeGroup(endOfPeriodAlert, 0, BlinkSeconds).Yoyo();
    }
    badge->SetActive(waiting);
    accordionButton->SetOnClick(this, [this] {
        if (opened)
            Close(false);
        else
            Open(false);
    });

    const Ref<Node> prototype(&rowTemplate->GetNode());
    // Walks a copy of the child list, as destroying rows may alter the original; the prototype
    // stays for the next refresh.
    for (const Ref<Node>& old : std::vector(contents->GetNode().Children()))
        if (old != prototype)
            old->Destroy();
    rowTemplate->GetNode().SetActive(false);
    rowCount = limited->QuestDataList.size();
    for (const Ref<QuestData>& quest : limited->QuestDataList) {
        const Ref<Node> copy = Instantiate(prototype, Ref<Node>(&contents->GetNode()));
        copy->SetActive(true);
        const Ref<QuestListLayoutItem> row = copy->Get<QuestListLayoutItem>();
        row->Initialize({}, actions);
        row->UpdateData(quest);
    }
    if (opened)
        Open(true);
    else
        Close(true);
}

float QuestLimitedTimeContainer::ContentsHeight() const
{
    // Three rows need 3 * 212 + 2 * 12 = 660; the max keeps an empty group at 0 instead of -12.
    const auto rows = static_cast<float>(rowCount);
    return rows * RowHeight + std::max(0.0f, rows - 1) * RowGap;
}

void QuestLimitedTimeContainer::Open(bool instant)
{
    opened = true;
    Tweens::Kill(holder);
    const float height = ContentsHeight();
    if (instant)
        holder->SetHeight(height);
    else
        Tweens::ResizeHeight(holder, height, AccordionSeconds, Ease::OutSine);
    arrowTransform->GetNode().SetLocalScale({1, -1, 1});
}

void QuestLimitedTimeContainer::Close(bool instant)
{
    // Only a group that was open gives its rows' room back; one that stays closed through a refresh moves nothing.
    if (opened && onClose)
        onClose(ContentsHeight());
    opened = false;
    Tweens::Kill(holder);
    if (instant)
        holder->SetHeight(0);
    else
        Tweens::ResizeHeight(holder, 0, AccordionSeconds, Ease::InSine);
    arrowTransform->GetNode().SetLocalScale({1, 1, 1});
}

} // namespace Verant::Pomlet
