/*
 * Moves a strip of panels by one fractional page number, `position`, which the layout gets through
 * `GetArrangement`. Choosing a panel, by code, swipe, wheel or dot, leaves `position` alone and
 * sets `targetPanel`; `Update` then eases towards it frame by frame, unless a drag is under way.
 * Every later change of `position` goes through `MoveTo`, which asks for a new layout and reports
 * a change of the nearest panel. Panels are looked up afresh from the children, so an index holds
 * only until those change.
 */
#include "engine/ui/controls/ScrollSnap.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/controls/Toggle.h"

namespace Engine {

namespace {

/// The rate, per second, at which the distance to the target dies down.
constexpr float SnapRate = 14;
/// In panels.
constexpr float RestingDistance = 0.001f;
/// A swipe over this part of a panel turns the page.
constexpr float TurningDistance = 0.15f;
/// How much of a pull it follows past the first and the last panel.
constexpr float Give = 0.3f;

} // namespace

REGISTER_COMPONENT(ScrollSnap);

void ScrollSnap::Describe(Fields& fields)
{
    FIELDS(panelWidth, panelGap, startingPanel, swipe, wraps);
    OPTIONAL_FIELDS(dotNavigation);
    OPTIONAL_FIELDS(pagination);
}

void ScrollSnap::OnAttached()
{
    Rectangle().SetClips(true);
}

void ScrollSnap::OnCreate()
{
    if (startingPanel > 0)
        JumpToPanel(startingPanel);
}

void ScrollSnap::OnDisable()
{
    // `Update` and `AcceptsDrag` both hold back while `isDragging` is set, so a drag cut short
    // here would otherwise leave the strip stuck.
    isPressed = isDragging = false;
}

Arrangement ScrollSnap::GetArrangement() const
{
    Arrangement pages;
    pages.kind = LayoutKind::Pages;
    pages.gap.x = panelGap;
    pages.cell.x = panelWidth;
    pages.scrolls.x = true;
    pages.page = position;
    return pages;
}

std::vector<Ref<Node>> ScrollSnap::Panels() const
{
    std::vector<Ref<Node>> panels;
    for (const Ref<Node>& child : GetNode().Children()) {
        if (const auto frame = child->Get<RectTransform>(); frame && !frame->IsAnchored() && child->IsActiveSelf())
            panels.push_back(child);
    }
    return panels;
}

void ScrollSnap::AddPanel(Node& panel, int index)
{
    RectTransform::Of(panel)->ClearAnchors();
    panel.SetParent(GetNode());
    panel.SetAsLastSibling();
    panel.SetActive(true);
    // The node is already counted here, as the last panel, so an index past the end leaves it
    // there. Children that are no panels have sibling indices too, hence the lookup.
    if (const auto panels = Panels(); index >= 0 && index < std::ssize(panels))
        panel.SetSiblingIndex(panels[index]->SiblingIndex());
}

void ScrollSnap::RemovePanel(int index)
{
    if (const auto panels = Panels(); index >= 0 && index < std::ssize(panels))
        panels[index]->Destroy();
    JumpToPanel(targetPanel);
}

Ref<Node> ScrollSnap::TakeOutPanel(int index)
{
    const auto panels = Panels();
    if (index < 0 || index >= std::ssize(panels))
        return nullptr;
    panels[index]->SetActive(false);
    // The hidden node no longer counts, so the target is clamped anew: with three panels and
    // target 2, it becomes 1.
    JumpToPanel(targetPanel);
    return panels[index];
}

void ScrollSnap::RemoveAllPanels()
{
    for (const Ref<Node>& panel : Panels())
        panel->Destroy();
    JumpToPanel(0);
}

int ScrollSnap::CurrentPanel() const
{
    return Clamped(RoundToInt(position));
}

int ScrollSnap::Neighbour(int step) const
{
    const int count = PanelCount();
    // Adding `count` keeps the remainder from going negative: of four panels, one back from 0 is
    // (0 - 1 + 4) % 4 = 3. Without wrapping the result may be out of range, and `Choose` clamps
    // it.
    return wraps && count > 0 ? (targetPanel + step + count) % count : targetPanel + step;
}

void ScrollSnap::Choose(int index, Cause cause)
{
    targetPanel = Clamped(index);
    ShowDots();
    // Fires even if the target stays the same. Wheel turns and dot taps count as swipes too.
    onPanelSelected.Emit(cause == Cause::Swipe);
}

void ScrollSnap::JumpToPanel(int index)
{
    // Setting `reportedPanel` beforehand leaves `MoveTo` no change to report.
    targetPanel = reportedPanel = Clamped(index);
    MoveTo(static_cast<float>(targetPanel));
    ShowDots();
}

void ScrollSnap::MoveTo(float page)
{
    position = page;
    InvalidateLayout();
    if (const int current = CurrentPanel(); std::exchange(reportedPanel, current) != current)
        onPanelChanged.Emit(current);
}

float ScrollSnap::Stride() const
{
    // At least 1, because the drag methods divide by it.
    return std::max((panelWidth > 0 ? panelWidth : Rectangle().ContentRect().width) + panelGap, 1.0f);
}

std::vector<Ref<Toggle>> ScrollSnap::ActiveDots() const
{
    std::vector<Ref<Toggle>> dots;
    if (pagination)
        for (const Ref<Toggle>& dot : pagination->GetAllInChildren<Toggle>())
            if (dot->GetNode().IsActiveSelf())
                dots.push_back(dot);
    return dots;
}

void ScrollSnap::ShowDots() const
{
    if (!pagination)
        return;
    const std::vector<Ref<Toggle>> dots = ActiveDots();
    if (dots.empty())
        return;
    // The shown dots take turns: with three, the first stands for panels 0, 3, 6. The one that goes on comes first:
    // in a group the last one on cannot go off.
    const Ref<Toggle> lit = dots[targetPanel % dots.size()];
    lit->SetIsOnWithoutNotify(true);
    for (const Ref<Toggle>& dot : pagination->GetAllInChildren<Toggle>(Search::IncludeInactive))
        dot->SetIsOnWithoutNotify(dot == lit);
}

void ScrollSnap::WireDots()
{
    for (const Subscription& tap : dotTaps)
        tap.Dispose();
    dotTaps.clear();
    if (!pagination || !dotNavigation)
        return;
    for (const Ref<Toggle>& dot : pagination->GetAllInChildren<Toggle>(Search::IncludeInactive))
        dotTaps.push_back(dot->onValueChanged.Connect(this, [this, tapped = Weak<Toggle>(dot)](bool on) {
            // The dot's place is worked out at the tap, since the dots shown may differ from those
            // at wiring.
            const std::vector<Ref<Toggle>> dots = ActiveDots();
            const auto place = std::ranges::find(dots, tapped.Lock());
            if (on && place != dots.end())
                OnDotTapped(static_cast<int>(place - dots.begin()), static_cast<int>(dots.size()));
        }));
}

void ScrollSnap::OnDotTapped(int dotIndex, int dotCount)
{
    // A dot that goes on while a button's move runs turns no page.
    if (std::exchange(buttonMove, false) || dotCount == 0) {
        ShowDots();
        return;
    }
    // The nearest panel that the dot stands for, the earlier of two as near.
    int best = -1;
    // With three dots, seven panels and target 5, the first dot stands for 0, 3 and 6, and 6 is
    // nearest.
    for (int panel = 0; panel < PanelCount(); ++panel)
        if (panel % dotCount == dotIndex && (best < 0 || std::abs(panel - targetPanel) < std::abs(best - targetPanel)))
            best = panel;
    if (best >= 0)
        Choose(best, Cause::Swipe);
    else
        ShowDots();
}

void ScrollSnap::Update()
{
    // Panels and dots may come and go by any means.
    if (hierarchyVersion != Node::HierarchyVersion()) {
        targetPanel = Clamped(targetPanel);
        WireDots();
        ShowDots();
        hierarchyVersion = Node::HierarchyVersion();
    }
    const auto target = static_cast<float>(targetPanel);
    // Exact comparison works because the last step below assigns the target itself. A button's
    // mark must be followed by its move before the next update, or it is cleared here.
    if (position == target)
        buttonMove = false; // The button's move has come to rest.
    if (isDragging || position == target)
        return;
    // Exponential decay makes the pace independent of the frame rate: the distance halves about
    // every 50 ms.
    const float left = (position - target) * std::exp(-SnapRate * Time::RealDelta());
    MoveTo(std::abs(left) < RestingDistance ? target : target + left);
}

void ScrollSnap::ObservePointer(PointerPhase phase, PointerEvent&)
{
    isPressed = phase == PointerPhase::Down || phase == PointerPhase::Move;
}

bool ScrollSnap::AcceptsDrag(const PointerEvent& event) const
{
    const Vec2 way = glm::abs(event.position - event.pressPosition);
    return swipe && !isDragging && way.x > way.y;
}

void ScrollSnap::OnBeginDrag(PointerEvent&)
{
    isDragging = true;
    dragPosition = position;
}

void ScrollSnap::OnDrag(PointerEvent& event)
{
    RectTransform& window = Rectangle();
    const Vec2 moved = window.ScreenToLocal(event.position) - window.ScreenToLocal(event.position - event.delta);
    dragPosition -= moved.x / Stride();
    // Clamping the count gives the last index, or 0 without panels. With three panels, a
    // `dragPosition` of 2.5 shows as 2 + 0.5 * 0.3 = 2.15.
    const float inRange = std::clamp(dragPosition, 0.0f, static_cast<float>(Clamped(PanelCount())));
    MoveTo(Lerp(inRange, dragPosition, Give));
}

void ScrollSnap::OnEndDrag(PointerEvent& event)
{
    isDragging = false;
    RectTransform& window = Rectangle();
    const float swiped =
        (window.ScreenToLocal(event.pressPosition) - window.ScreenToLocal(event.position)).x / Stride();
    // A drag past the halfway point has already reached another panel, and a further step would
    // skip one. From rest on panel 1, a swipe of 0.2 to the left still rounds to 1, so it takes
    // the step to 2; one of 0.1 falls back.
    const bool turnsByItself = RoundToInt(position) != targetPanel;
    if (turnsByItself || std::abs(swiped) < TurningDistance)
        Choose(RoundToInt(position), Cause::Swipe);
    else
        Choose(Neighbour(swiped > 0 ? 1 : -1), Cause::Swipe);
}

bool ScrollSnap::OnWheel(const WheelInput& wheel)
{
    if (!swipe || wheel.notches.x == 0)
        return false;
    // Notches that arrive before the strip is nearest to its target are swallowed, so a quick
    // burst does not race through the panels.
    if (CurrentPanel() == targetPanel)
        Choose(Neighbour(wheel.notches.x > 0 ? 1 : -1), Cause::Swipe);
    return true;
}

} // namespace Engine
