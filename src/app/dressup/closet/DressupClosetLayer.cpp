/*
 * Turns each requested list into a page and moves between pages. UpdateList runs a request or
 * parks it in a queue of one place; RunUpdate refills the current page for direction 0 or hands
 * over to Slide, which builds a second page and animates both. The tween sequence is the shared
 * state: while it is active new lists wait, and its callbacks remove the old page, tie the
 * background to the new one and start the waiting list. Pages copy the delegate when they are
 * made, so it must be set before the first list.
 */
#include "app/dressup/closet/DressupClosetLayer.h"

#include "app/dressup/closet/DressupBackLayout.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"

#include <cmath>

namespace Verant::Pomlet {

using Dressup::MainCategory;

REGISTER_COMPONENT(DressupClosetLayer);

namespace {

/// Spare rows of background below the cells, for the pull past the end.
constexpr int SpareBackRows = 10;
/// Where the closet's bottom edge stands over the footers: above a row of sub categories, or right on the main footer
/// where the category has none.
constexpr float BottomOverSubFooter = 244;
constexpr float BottomOverMainFooter = 160;

// Tabs not named here, None and OTHER included, count as having a row of sub categories.
bool HasSubFooter(MainCategory main)
{
    switch (main) {
    case MainCategory::WEARING:
    case MainCategory::ALL:
    case MainCategory::COORDBOOK:
    case MainCategory::POMLETACCESSORY:
        return false;
    default:
        return true;
    }
}

} // namespace

void DressupClosetLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(itemLayoutTemplate, scroll, content, itemNameText, itemName, saveCount, coordIndicatorText);
    OPTIONAL_FIELDS(backLayout);
}

Task<> DressupClosetLayer::OnOpen()
{
    SafeAreaExpansionBottom(*scroll);
    itemLayoutTemplate->SetActive(false);
    // Slides use this width as their distance; it is read once here, so a later change of size
    // does not reach them.
    screenSize = Rectangle().Size();
    if (backLayout)
        backLayout->Setup(0);
    co_await AbstractSubLayer::OnOpen();
}

Task<> DressupClosetLayer::OnClose(CloseMode mode)
{
    // Stopping the slide still runs its end callback, which removes the outgoing page. The waiting
    // list is then dropped so that it is not left for later.
    sequence.Kill();
    updateQueue.reset();
    co_await AbstractSubLayer::OnClose(mode);
}

void DressupClosetLayer::SetDelegate(Delegate given, bool showNewItemBadge)
{
    delegate = std::move(given);
    // The separate argument overrides whatever the given delegate held for the badge.
    delegate.showNewItemBadge = showNewItemBadge;
}

void DressupClosetLayer::UpdateList(std::vector<Dressup::DisplayItem> list, int direction, bool isCoordinate,
                                    DressupClosetLayout::Empty empty)
{
    Update update{std::move(list), direction, isCoordinate, empty};
    // Each later request overwrites the one before it: if B and C arrive while A slides in, B is
    // never shown.
    if (IsPlaying()) {
        // Only the last list asked for during a slide is worth showing.
        updateQueue = std::move(update);
        return;
    }
    RunUpdate(std::move(update));
}

void DressupClosetLayer::RunUpdate(Update update)
{
    ShowBackLayout();
    // The first list needs a page to start from, even when it is about to slide. The list is
    // copied into it, not moved, because the steps below still hand it on.
    if (!currentLayout) {
        currentLayout = CreateCloset();
        currentLayout->SetEmpty(update.empty);
        currentLayout->Setup(update.list, update.isCoordinate);
        SetupBackLayout(static_cast<int>(update.list.size()));
    }
    if (update.direction != 0) {
        Slide(std::move(update));
        return;
    }
    currentLayout->SetEmpty(update.empty);
    // A page of items cannot show saved outfits, nor the other way round.
    if (currentLayout->IsCoordinate() != update.isCoordinate)
        currentLayout->Setup(std::move(update.list), update.isCoordinate);
    else
        currentLayout->UpdateSource(std::move(update.list));
}

// Builds the new page beside the old one, then plays the background's settling for 0.1 seconds and
// both page slides together for 0.3, about 0.4 in all, or 0.3 without a background.
void DressupClosetLayer::Slide(Update update)
{
    sequence.Kill();
    const Ref<DressupClosetLayout> oldLayout = currentLayout;
    const bool withBack = backLayout && enableBackLayout;
    // The background lets go of the old page first, or it would keep copying that page's position
    // over its own settling tween.
    if (withBack)
        backLayout->Follow(nullptr);

    currentLayout = CreateCloset();
    const int count = static_cast<int>(update.list.size());
    currentLayout->SetEmpty(update.empty);
    currentLayout->Setup(std::move(update.list), update.isCoordinate);

    sequence = Tweens::NewSequence();
    if (withBack) {
        SetupBackLayout(count);
        // The pattern repeats every row, so settling on a row boundary and then on 0 looks the same.
        RectTransform& back = backLayout->Content();
        // Truncation goes towards zero: a position of 400 is 2.35 rows, so it settles at 2 rows,
        // which is 340.
        const float rowY =
            std::trunc(back.AnchoredPosition().y / DressupBackLayout::RowHeight) * DressupBackLayout::RowHeight;
        sequence.Append(Tweens::SlideY(back, rowY, BackSnapSeconds).OnComplete(this, [back = Ref(&back)] {
            back->SetAnchoredY(0);
        }));
    }

    // With a width of 750 and direction -1 the distance is -750: a new page resting at 0 starts at
    // 750 and slides to 0, while the old one goes from 0 to -750.
    const float distance = screenSize.x * static_cast<float>(update.direction);
    RectTransform& incoming = currentLayout->Rectangle();
    incoming.SetAnchoredX(incoming.AnchoredPosition().x - distance);
    sequence.Append(Tweens::SlideX(incoming, 0, SlideSeconds));
    if (oldLayout) {
        RectTransform& outgoing = oldLayout->Rectangle();
        sequence.Join(Tweens::SlideX(outgoing, outgoing.AnchoredPosition().x + distance, SlideSeconds));
    }
    // Whether it completes or is stopped, the old page goes and the background moves with the new one.
    sequence.OnEnd(this, [this, oldLayout, incomingLayout = Weak(currentLayout)] {
        if (oldLayout && oldLayout != currentLayout)
            oldLayout->GetNode().Destroy();
        if (backLayout && enableBackLayout && incomingLayout)
            backLayout->Follow(Ref<RectTransform>(incomingLayout->List().Rectangle()));
    });
    sequence.OnComplete(this, [this] {
        // Clearing the sequence first makes IsPlaying false, so the waiting list can tie the
        // background to its page at once. The exchange empties the queue before the run, so the
        // same list is not shown twice.
        sequence = {};
        if (auto waiting = std::exchange(updateQueue, std::nullopt))
            RunUpdate(std::move(*waiting));
    });
}

Ref<DressupClosetLayout> DressupClosetLayer::CreateCloset()
{
    const Ref<DressupClosetLayout> page = Instantiate(itemLayoutTemplate, itemLayoutTemplate->GetNode().Parent());
    page->GetNode().SetName("closetPage");
    page->SetActive(true);
    page->SetDelegate(delegate);
    RectTransform& picture = page->NoItemIcon();
    // The picture of an empty page is moved down by the top inset of the safe area; each page is a
    // fresh clone, so the shift does not add up.
    picture.SetAnchoredY(picture.AnchoredPosition().y - GetSafeAreaSize().top);
    return page;
}

void DressupClosetLayer::ShowBackLayout()
{
    if (!backLayout)
        return;
    if (!enableBackLayout && backLayout->IsActiveAndEnabled())
        backLayout->Follow(nullptr);
    backLayout->SetActive(enableBackLayout);
}

void DressupClosetLayer::SetupBackLayout(int count)
{
    if (!backLayout || !enableBackLayout)
        return;
    // A list of 30 entries gets 40 rows, and an empty one still gets 10.
    backLayout->Setup(count + SpareBackRows);
    // During a slide the background stays untied here, and the slide's end callback ties it
    // instead.
    if (currentLayout && !IsPlaying())
        backLayout->Follow(Ref<RectTransform>(currentLayout->List().Rectangle()));
}

void DressupClosetLayer::UpdateItemName(const std::string& name)
{
    itemNameText->SetText(name);
}

void DressupClosetLayer::SetContentY(MainCategory main)
{
    const float bottom = HasSubFooter(main) ? BottomOverSubFooter : BottomOverMainFooter;
    // The bottom inset comes off the margin: with an inset of 34, 244 becomes 210 and 160 becomes
    // 126.
    scroll->SetOffsetMin({scroll->OffsetMin().x, bottom - GetSafeAreaSize().bottom});
    itemName->SetActive(main != MainCategory::COORDBOOK);
    saveCount->SetActive(main == MainCategory::COORDBOOK);
}

void DressupClosetLayer::UpdateCoordIndicator(int count, int limit)
{
    coordIndicatorText->SetText(Format("{0}/{1}", count, limit));
}

void DressupClosetLayer::UpdateSelect()
{
    if (currentLayout)
        currentLayout->UpdateSelect();
}

} // namespace Verant::Pomlet
