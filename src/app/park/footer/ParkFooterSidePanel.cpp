/*
 * Runs the footer's panels: it builds their entries and takes them through opening, closing and
 * sliding, with an event at each start and end. Open and Close hand a pair of handlers to the
 * variant's OpenInternal or CloseInternal, which calls the first before its animation and the
 * second after it. Those handlers keep the shared state: blockAnimation, which turns away requests
 * during a transition, and isOpen. The street variant changes its height, the club variant plays
 * animator states, and the mass field's slides. Setup must come before the first list and the
 * first transition, because both use what it stores.
 */
#include "app/park/footer/ParkFooterSidePanel.h"

#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Color.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/input/FlickGesture.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkFooterSidePanelItem);
REGISTER_COMPONENT(ParkFooterSidePanel);

namespace {

/// Where the scroll content must have gone up to before the list is cut at the panel's top edge.
constexpr float ScrolledContentY = 10;

} // namespace

// Entries

void ParkFooterSidePanelItem::Describe(Fields& fields)
{
    FIELDS(button, label);
}

void ParkFooterSidePanelItem::Setup(ParkFooterSidePanelItemDataPtr itemData, TapCallback onTap)
{
    // The handler reads `data` when tapped, so it passes on what the entry holds at that moment.
    // An entry without data has an empty label and ignores taps.
    button->SetOnClick(this, [this, onTap] {
        if (data)
            onTap(data);
    });
    data = std::move(itemData);
    label->SetText(data ? data->Text() : std::string());
}

void ParkFooterSidePanelItem::SetInteractable(bool interactable)
{
    SetSwitchedOn(*button, interactable);
}

bool ParkFooterSidePanelItem::IsInteractable() const
{
    return button->IsInteractable();
}

// The base

void ParkFooterSidePanelBase::Describe(Fields& fields)
{
    FIELDS(itemContainer, gridContainer, originalItem, scrollRect, rectMask, canvasGroup);
    OPTIONAL_FIELDS(separator);
}

void ParkFooterSidePanelBase::OnCreate()
{
    rootRectTransform = RectTransform::Of(GetNode());
    scrollWatch = scrollRect->onValueChanged.Connect(this, [this](Vec2) { ScrollChanged(); });
    // The entry, the grid and the separator are templates: they stay inactive, and UpdateDataList
    // switches on the copies it makes of them.
    originalItem->GetNode().SetActive(false);
    gridContainer->GetNode().SetActive(false);
    if (separator)
        separator->SetActive(false);
}

void ParkFooterSidePanelBase::Setup(Trellis::SafeAreaSize safeArea, ParkFooterSidePanelItem::TapCallback tap)
{
    safeAreaSize = safeArea;
    onTap = std::move(tap);
    rootRectTransform = RectTransform::Of(GetNode());
    const Vec3 local = GetNode().LocalPosition();
    // The panel goes down by the bottom inset and grows by the same amount. With an inset of 34, y
    // 0 and height 200 become -34 and 234. Both start from the present values, so a further call
    // would add the inset again.
    GetNode().SetLocalPosition({local.x, local.y - safeAreaSize.bottom, local.z});
    const Vec2 size = rootRectTransform->SizeDelta();
    rootRectTransform->SetSizeDelta({size.x, size.y + safeAreaSize.bottom});
    SetScrollEnabled(false);
    SetMaskReachAbove(true);
    isOpen.SetValue(false);
}

// Everything under the item container is destroyed, so the templates must lie elsewhere. Entries
// that callers still hold from the old list are no longer part of the panel.
void ParkFooterSidePanelBase::ClearList()
{
    itemList.clear();
    separatorList.clear();
    // The children are copied first, because destroying one changes the list being walked.
    for (const Ref<Node>& child :
         std::vector(itemContainer->GetNode().Children().begin(), itemContainer->GetNode().Children().end()))
        child->Destroy();
}

// Positions count entries from 0. Five entries with a separator at 3 give a grid of three, the
// separator, and a grid of two. A position past the last entry is never reached, and without a
// separator template all entries share one grid. The entries are made anew, so highlights and
// switched-off buttons must be set again afterwards.
void ParkFooterSidePanelBase::UpdateDataList(const std::vector<ParkFooterSidePanelItemDataPtr>& dataList,
                                             const std::optional<std::set<int>>& separatePosition)
{
    ClearList();
    const Ref<Node> container(itemContainer->GetNode());
    Ref<Node> grid;
    int position = 0;
    for (const ParkFooterSidePanelItemDataPtr& data : dataList) {
        if (separatePosition && separator && separatePosition->contains(position)) {
            const Ref<Node> made = Instantiate(separator, container);
            made->SetActive(true);
            separatorList.push_back(made);
            // Dropping the grid makes the next step start a new one below the separator.
            grid = nullptr;
        }
        if (!grid) {
            grid = Instantiate(Ref<Node>(gridContainer->GetNode()), container);
            grid->SetActive(true);
        }
        const Ref<ParkFooterSidePanelItem> item = Instantiate(originalItem, grid);
        // Each entry gets its own copy of the tap callback here, which is why Setup has to precede
        // the list.
        item->Setup(data, onTap);
        item->GetNode().SetActive(true);
        itemList.push_back(item);
        ++position;
    }
}

// A request during a transition is dropped, not queued. Nothing here marks the transition as
// running, because a variant may decline to open; the flag is set by the start handler, so a
// refusal cannot leave the panel blocked.
void ParkFooterSidePanelBase::Open(bool instant)
{
    if (blockAnimation)
        return;
    // These pointers name virtual methods, so a subclass's override runs when the variant calls
    // the handler.
    OpenInternal({{this, &ParkFooterSidePanelBase::OnOpenAnimationStart},
                  {this, &ParkFooterSidePanelBase::OnOpenAnimationComplete}},
                 instant);
}

void ParkFooterSidePanelBase::Close(bool instant)
{
    if (blockAnimation)
        return;
    CloseInternal({{this, &ParkFooterSidePanelBase::OnCloseAnimationStart},
                   {this, &ParkFooterSidePanelBase::OnCloseAnimationComplete}},
                  instant);
}

void ParkFooterSidePanelBase::OnOpenAnimationStart()
{
    blockAnimation = true;
    // Set before the event goes out, so a listener to OpenStart already finds the panel open.
    isOpen.SetValue(true);
    transitionEventSubject.OnNext(Event::OpenStart);
}

void ParkFooterSidePanelBase::OnOpenAnimationComplete()
{
    // The block is lifted before the event, so a listener may start the next transition from
    // within it.
    blockAnimation = false;
    transitionEventSubject.OnNext(Event::OpenComplete);
}

void ParkFooterSidePanelBase::OnCloseAnimationStart()
{
    blockAnimation = true;
    transitionEventSubject.OnNext(Event::CloseStart);
}

void ParkFooterSidePanelBase::OnCloseAnimationComplete()
{
    blockAnimation = false;
    // The panel counts as open until its closing has ended, so IsOpen still answers true at
    // CloseStart and during the animation.
    isOpen.SetValue(false);
    // ScrollChanged does nothing while scrolling is off, so the mask has to be put back here.
    SetMaskReachAbove(true);
    transitionEventSubject.OnNext(Event::CloseComplete);
}

// Sliding leaves isOpen alone: a panel that makes way for another and comes back is as open or
// closed as before. It shares the block with Open and Close, so the two kinds of transition cannot
// overlap.
void ParkFooterSidePanelBase::SlideIn()
{
    if (blockAnimation)
        return;
    SlideInInternal({{this,
                      [this] {
                          blockAnimation = true;
                          transitionEventSubject.OnNext(Event::SlideInStart);
                      }},
                     {this,
                      [this] {
                          blockAnimation = false;
                          transitionEventSubject.OnNext(Event::SlideInComplete);
                      }}},
                    false);
}

void ParkFooterSidePanelBase::SlideOut()
{
    if (blockAnimation)
        return;
    SlideOutInternal({{this,
                       [this] {
                           blockAnimation = true;
                           transitionEventSubject.OnNext(Event::SlideOutStart);
                       }},
                      {this,
                       [this] {
                           blockAnimation = false;
                           transitionEventSubject.OnNext(Event::SlideOutComplete);
                       }}},
                     false);
}

void ParkFooterSidePanelBase::SlideInInternal(Handlers handlers, bool instant)
{
    PlaySlide(-safeAreaSize.bottom, 1, std::move(handlers), instant);
}

void ParkFooterSidePanelBase::SlideOutInternal(Handlers handlers, bool instant)
{
    // The target lies the panel's whole height below its slid-in place. The height already holds
    // the inset: 234 high with an inset of 34, the panel goes to -268, while slid in it rests at
    // -34.
    PlaySlide(-rootRectTransform->Height() - safeAreaSize.bottom, 0, std::move(handlers), instant);
}

void ParkFooterSidePanelBase::PlaySlide(float y, float alpha, Handlers handlers, bool instant)
{
    // The start runs at once, so that a second request in the same frame finds the transition running.
    handlers.start();
    // The fade runs beside the slide, and the completion waits for the longer of the two.
    const Sequence slide = Tweens::NewSequence()
                               .Append(Tweens::SlideY(GetNode(), y, SlideSeconds))
                               .Join(Tweens::FadeGroup(canvasGroup->GetNode(), alpha, FadeSeconds));
    slide.OnComplete(this, [complete = std::move(handlers.complete)] { complete(); });
    // An instant slide still goes through both handlers, so state and events are the same as after
    // an animated one.
    if (instant)
        slide.Complete();
}

void ParkFooterSidePanelBase::SetItemInteractable(const ParkFooterSidePanelKey& key, bool interactable)
{
    if (const Ref<ParkFooterSidePanelItem> item = GetItem(key))
        item->SetInteractable(interactable);
}

// Entries without data are passed over. If two share a key, the first in the list is returned.
Ref<ParkFooterSidePanelItem> ParkFooterSidePanelBase::GetItem(const ParkFooterSidePanelKey& key) const
{
    for (const Ref<ParkFooterSidePanelItem>& item : itemList) {
        if (item->Data() && item->Data()->Key() == key)
            return item;
    }
    return nullptr;
}

void ParkFooterSidePanelBase::SetMaskEnabled(bool enabled)
{
    rectMask->SetClips(enabled);
}

void ParkFooterSidePanelBase::SetMaskReachAbove(bool reach)
{
    // Unscrolled, the list may reach above the panel (a held entry lifts over its edge); scrolled, it is cut there.
    rectMask->SetClipMargin(reach ? Insets{.top = -MaskReachAbove} : Insets{});
}

void ParkFooterSidePanelBase::SetScrollEnabled(bool enabled)
{
    // Stored before the scroll view is switched, so that ScrollChanged already goes by the new
    // state if the switch moves the content.
    scrollEnabled = enabled;
    scrollRect->SetEnabled(enabled);
}

void ParkFooterSidePanelBase::ScrollChanged()
{
    if (!scrollEnabled)
        return;
    // The content's y grows as the list is scrolled up: at 10 the mask still reaches above the
    // panel, at 11 the list is cut at the edge.
    SetMaskReachAbove(scrollRect->Content()->GetNode().LocalPosition().y <= ScrolledContentY);
}

// The street variant

void ParkFooterSidePanel::Describe(Fields& fields)
{
    ParkFooterSidePanelBase::Describe(fields);
    FIELDS(switchButton, openFlickGesture, closeFlickGesture);
    OPTIONAL_FIELDS(defaultPanelHeight, maxPanelHeight, spaceHeight);
}

void ParkFooterSidePanel::OnCreate()
{
    ParkFooterSidePanelBase::OnCreate();
    // Both gestures share one handler. Setup, opening and closing decide which of them is enabled,
    // and neither is during a transition.
    openFlickGesture->onFlicked.Connect(this, [this](Vec2, Vec2 vector) { Flicked(vector); });
    closeFlickGesture->onFlicked.Connect(this, [this](Vec2, Vec2 vector) { Flicked(vector); });
    switchButton->SetOnClick(this, [this] { IsOpen() ? Close(false) : Open(false); });
}

void ParkFooterSidePanel::Setup(Trellis::SafeAreaSize safeArea, ParkFooterSidePanelItem::TapCallback tap)
{
    ParkFooterSidePanelBase::Setup(safeArea, std::move(tap));
    openFlickGesture->SetEnabled(true);
    closeFlickGesture->SetEnabled(false);
}

// Only the vertical part counts: up opens a closed panel and down closes an open one. A level
// flick does nothing.
void ParkFooterSidePanel::Flicked(Vec2 screenVector)
{
    if (screenVector.y > 0 && !IsOpen())
        Open(false);
    else if (screenVector.y < 0 && IsOpen())
        Close(false);
}

void ParkFooterSidePanel::OpenInternal(Handlers handlers, bool instant)
{
    // With too few entries the panel stays shut. The return comes before the start handler, so no
    // state has changed and no event is sent.
    if (itemList.size() < FewestToOpen)
        return;
    openFlickGesture->SetEnabled(false);
    const float listHeight = spaceHeight + itemContainer->PreferredHeight(itemContainer->Width());
    // The panel grows to fit its list, up to the maximum. With a maximum of 600, a list of 470
    // including the space gives 470 and no scrolling, while 720 gives 600 and scrolls.
    const bool scrolls = maxPanelHeight < listHeight;
    SetScrollEnabled(scrolls);
    const float target = scrolls ? maxPanelHeight : listHeight;

    SetMaskEnabled(scrolls);
    // The negative y scale turns the button upside down while the panel is open; closing turns it
    // back.
    switchButton->GetNode().SetLocalScale({1, -1, 1});
    handlers.start();
    // The inset is added again because the height set here replaces the one that Setup had
    // enlarged.
    const Tween grow = Tweens::ResizeHeight(GetNode(), target + safeAreaSize.bottom, ResizeSeconds);
    grow.OnComplete(this, [this, complete = handlers.complete] {
        closeFlickGesture->SetEnabled(true);
        complete();
    });
    if (instant)
        grow.Complete();
}

void ParkFooterSidePanel::CloseInternal(Handlers handlers, bool instant)
{
    SetScrollEnabled(false);
    closeFlickGesture->SetEnabled(false);
    // The mask comes on even for a list that did not scroll, since the shrinking panel would
    // otherwise leave entries standing outside it.
    SetMaskEnabled(true);
    switchButton->GetNode().SetLocalScale({1, 1, 1});
    handlers.start();
    // Closed, this variant stays in view at its default height, unlike those that go off the
    // screen.
    const Tween shrink = Tweens::ResizeHeight(GetNode(), defaultPanelHeight + safeAreaSize.bottom, ResizeSeconds);
    shrink.OnComplete(this, [this, complete = handlers.complete] {
        // Back to the top of the list, where the closed panel shows its first entry whole.
        scrollRect->SetOffset({0, 0});
        // Flicks up are taken again only now, so the gesture is off for the whole of the closing.
        openFlickGesture->SetEnabled(true);
        complete();
    });
    if (instant)
        shrink.Complete();
}

// The club area's variant

void ParkFooterVoxSidePanel::Describe(Fields& fields)
{
    ParkFooterSidePanelBase::Describe(fields);
    FIELDS(openButton, closeButton, openFlickGesture, closeFlickGesture, openAnimator, bgImage, openButtonImage);
    OPTIONAL_FIELDS(maxPanelHeight, spaceHeight);
}

void ParkFooterVoxSidePanel::OnCreate()
{
    ParkFooterSidePanelBase::OnCreate();
    openFlickGesture->onFlicked.Connect(this, [this](Vec2, Vec2 vector) { Flicked(vector); });
    closeFlickGesture->onFlicked.Connect(this, [this](Vec2, Vec2 vector) { Flicked(vector); });
    openButton->SetOnClick(this, [this] {
        if (!IsOpen())
            Open(false);
    });
    closeButton->SetOnClick(this, [this] {
        if (IsOpen())
            Close(false);
    });
}

void ParkFooterVoxSidePanel::Setup(Trellis::SafeAreaSize safeArea, ParkFooterSidePanelItem::TapCallback tap)
{
    ParkFooterSidePanelBase::Setup(safeArea, std::move(tap));
    for (const Ref<Button>& button : {openButton, closeButton}) {
        const Vec3 local = button->GetNode().LocalPosition();
        button->GetNode().SetLocalPosition({local.x, local.y - safeAreaSize.bottom, local.z});
    }
    openFlickGesture->SetEnabled(true);
    closeFlickGesture->SetEnabled(false);
}

void ParkFooterVoxSidePanel::SetColor(const std::string& colorCode)
{
    if (const std::optional<Color> color = Color::Parse(colorCode)) {
        bgImage->SetColor(*color);
        openButtonImage->SetColor(*color);
    }
}

// Scaling to zero hides the button while its node stays active, so its state is kept for when it
// returns.
void ParkFooterVoxSidePanel::SetOpenButtonScale(Vec3 scale)
{
    openButton->GetNode().SetLocalScale(scale);
}

void ParkFooterVoxSidePanel::Flicked(Vec2 screenVector)
{
    // Whatever is not an opening flick counts as a closing one. A flick straight up, with x at 0,
    // therefore closes an open panel on either side.
    const bool opens = IsOpenFlick(screenVector);
    if (opens && !IsOpen())
        Open(false);
    else if (!opens && IsOpen())
        Close(false);
}

// The panel's height does not follow the list here; only scrolling and the mask depend on whether
// the list fits.
void ParkFooterVoxSidePanel::SetScrollFor()
{
    const bool scrolls = maxPanelHeight < spaceHeight + itemContainer->PreferredHeight(itemContainer->Width());
    SetScrollEnabled(scrolls);
    SetMaskEnabled(scrolls);
}

void ParkFooterVoxSidePanel::OpenInternal(Handlers handlers, bool instant)
{
    openFlickGesture->SetEnabled(false);
    SetScrollFor();
    // Called before the coroutine starts, so the block is in place at once and a second tap in the
    // same frame is dropped.
    handlers.start();
    ShowOpenAnimation(true, std::move(handlers.complete), instant).Forget();
}

void ParkFooterVoxSidePanel::CloseInternal(Handlers handlers, bool instant)
{
    closeFlickGesture->SetEnabled(false);
    SetMaskEnabled(true);
    handlers.start();
    ShowOpenAnimation(false, std::move(handlers.complete), instant).Forget();
}

// Replaces the base's movement with the same animation that opening uses, and brings the open
// button back to full size. The gestures are swapped too, as after an opening.
void ParkFooterVoxSidePanel::SlideInInternal(Handlers handlers, bool instant)
{
    handlers.start();
    SetOpenButtonScale({1, 1, 1});
    ShowOpenAnimation(true, std::move(handlers.complete), instant).Forget();
}

void ParkFooterVoxSidePanel::SlideOutInternal(Handlers handlers, bool instant)
{
    handlers.start();
    SetOpenButtonScale({0, 0, 0});
    ShowOpenAnimation(false, std::move(handlers.complete), instant).Forget();
}

Task<> ParkFooterVoxSidePanel::ShowOpenAnimation(bool isOpenPanel, Callback<> complete, bool instant)
{
    // A hidden panel's entries take no touch.
    if (const Ref<CanvasGroup> group = openAnimator->GetNode().Get<CanvasGroup>())
        group->SetBlocksRaycasts(isOpenPanel);
    // The last argument is the point to start from: 0 plays the state from its beginning, 1 shows
    // its end at once, so an instant change needs no wait.
    openAnimator->Play(isOpenPanel ? ShowState : HideState, instant ? 1.0f : 0.0f);
    if (!instant) {
        // The animator reports the new state only after its next update; without this frame the
        // length read below could be the former state's. Both waits are bound to the panel's
        // lifetime, so nothing after them touches a destroyed panel.
        co_await NextFrame(Lifetime());
        co_await Delay(openAnimator->CurrentState().length, Lifetime());
    }
    // Exactly one gesture is left enabled, the one for the opposite move. The completion comes
    // after it, so a listener finds the panel ready for the next flick.
    openFlickGesture->SetEnabled(!isOpenPanel);
    closeFlickGesture->SetEnabled(isOpenPanel);
    if (complete)
        complete();
}

// The mass field's variant

void ParkFooterMassFieldSubPanel::Describe(Fields& fields)
{
    ParkFooterSidePanelBase::Describe(fields);
    FIELDS(closeButton);
}

void ParkFooterMassFieldSubPanel::OnCreate()
{
    ParkFooterSidePanelBase::OnCreate();
    closeButton->SetOnClick(this, [this] {
        if (IsOpen())
            Close(false);
    });
}

void ParkFooterMassFieldSubPanel::Setup(Trellis::SafeAreaSize safeArea, ParkFooterSidePanelItem::TapCallback tap)
{
    ParkFooterSidePanelBase::Setup(safeArea, std::move(tap));
    // It waits below its slid-in place, out of view.
    const Vec3 local = GetNode().LocalPosition();
    // The base has already lowered the panel once, so the inset counts twice. Placed at y -200
    // with a height of 200 and an inset of 34, it ends at -268, the same place SlideOutInternal
    // sends it to.
    GetNode().SetLocalPosition({local.x, local.y - safeAreaSize.bottom, local.z});
}

// The instant flag is ignored: this variant always animates.
void ParkFooterMassFieldSubPanel::OpenInternal(Handlers handlers, bool)
{
    // The panel's height includes the inset, so the inset is added to the list as well. A panel of
    // 234 with a list of 210 and an inset of 34 compares 234 with 244 and scrolls.
    const bool scrolls =
        rootRectTransform->Height() < itemContainer->PreferredHeight(itemContainer->Width()) + safeAreaSize.bottom;
    SetScrollEnabled(scrolls);
    SetMaskEnabled(scrolls);
    // Its own events come between those of the opening: it opens by sliding in.
    handlers.start();
    // SlideIn itself would return at once here, because the start handler has just set the block;
    // hence the internal call, with the slide events sent by hand.
    SlideInInternal({{this, [this] { transitionEventSubject.OnNext(Event::SlideInStart); }},
                     {this,
                      [this, complete = std::move(handlers.complete)] {
                          transitionEventSubject.OnNext(Event::SlideInComplete);
                          // The opening completes last, so the block still holds while listeners
                          // hear SlideInComplete.
                          complete();
                      }}},
                    false);
}

// Mirrors the opening: CloseStart, SlideOutStart, SlideOutComplete, CloseComplete. Here too the
// instant flag has no effect.
void ParkFooterMassFieldSubPanel::CloseInternal(Handlers handlers, bool)
{
    SetMaskEnabled(true);
    handlers.start();
    SlideOutInternal({{this, [this] { transitionEventSubject.OnNext(Event::SlideOutStart); }},
                      {this,
                       [this, complete = std::move(handlers.complete)] {
                           transitionEventSubject.OnNext(Event::SlideOutComplete);
                           complete();
                       }}},
                     false);
}

} // namespace Verant::Pomlet::Park
