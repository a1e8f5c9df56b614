/*
 * Keeps a patterned background level with a page by copying the page's vertical position every
 * late update, and lets a panel be dragged sideways and settle. The background has its own scroll
 * view, switched off for input and used only for its content and direction. The panel moves by
 * hand during a drag and by tween after it.
 */
#include "app/dressup/closet/DressupBackLayout.h"

#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/list/LayoutGroup.h"

#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupBackLayoutItem);
REGISTER_COMPONENT(DressupBackLayout);
REGISTER_COMPONENT(DressupScrollRect);

// The background

void DressupBackLayout::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemTemplate);
}

void DressupBackLayout::OnCreate()
{
    UiComponent::OnCreate();
    scrollRect = GetNode().GetInChildren<ScrollView>(Search::IncludeInactive);
    // The player scrolls the page; the pattern only follows it.
    if (scrollRect)
        scrollRect->SetEnabled(false);
}

RectTransform& DressupBackLayout::Content() const
{
    return *scrollRect->Content();
}

// May be called again for a new count; the row size comes from the template, which stays hidden
// and is only cloned.
void DressupBackLayout::Setup(int count)
{
    if (!scrollRect)
        return;
    itemTemplate->SetActive(false);
    auto& list = *Content().Get<Trellis::LayoutGroup>();
    const Ref<DressupBackLayoutItem> prototype = itemTemplate;
    list.Initialize(scrollRect->IsHorizontal() ? Trellis::LayoutGroup::Scroll::Horizontal
                                               : Trellis::LayoutGroup::Scroll::Vertical,
                    Ref<RectTransform>(scrollRect->Rectangle()), count, itemTemplate->Rectangle().Size(),
                    {this, [prototype] { return Ref<UiComponent>(Instantiate(prototype)); }});
}

void DressupBackLayout::Follow(Ref<RectTransform> pageContent)
{
    followed = pageContent;
}

// Runs late in the frame, after ordinary updates, so the pattern takes the position the page has
// by then.
void DressupBackLayout::LateUpdate()
{
    if (!followed || !scrollRect)
        return;
    RectTransform& content = Content();
    const float y = followed->AnchoredPosition().y;
    if (content.AnchoredPosition().y != y)
        content.SetAnchoredY(y);
}

// The draggable panel

void DressupScrollRect::OnBeginDrag(PointerEvent&)
{
    // A settling slide still running would fight the finger over the same position.
    Tweens::Kill(GetNode());
}

void DressupScrollRect::OnDrag(PointerEvent& event)
{
    if (!AcceptsInput())
        return;
    if (OnStartDragEvent)
        OnStartDragEvent();
    // Both ends of the step are converted to the parent's space before subtracting, so the panel
    // moves in the units of its own anchored position.
    RectTransform* parent = rect().Parent();
    const float moved =
        parent ? (parent->ScreenToLocal(event.position) - parent->ScreenToLocal(event.position - event.delta)).x
               : event.delta.x;
    rect().SetAnchoredX(rect().AnchoredPosition().x + moved);
}

// For a panel 600 wide, letting go at 300 returns it to 0, at 301 sends it to 600 and at -301 to
// -600. The end callback waits for the slide to complete and runs in either case.
void DressupScrollRect::OnEndDrag(PointerEvent&)
{
    const float x = rect().AnchoredPosition().x;
    const float width = rect().Width();
    const float to = std::abs(x) <= width / 2 ? 0 : std::copysign(width, x);
    Tweens::SlideX(GetNode(), to, SettleSeconds).OnComplete(this, [this] {
        if (OnEndDragEvent)
            OnEndDragEvent();
    });
}

} // namespace Verant::Pomlet
