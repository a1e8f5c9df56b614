#pragma once

#include "engine/ui/UiComponent.h"
#include "engine/ui/input/PointerEvent.h"

#include <limits>

#include <vector>

namespace Engine {

class Toggle;

/// A carousel. Its active children without anchors are its panels, side by side; it always comes to rest on one.
/// The active toggles in `pagination` are its dots, which take turns, so that with fewer dots than panels they
/// repeat. With `dotNavigation` a tapped dot turns to the nearest panel that it stands for.
class ScrollSnap : public UiComponent,
                   public LayoutContainer,
                   public IDragHandler,
                   public IWheelHandler,
                   public IPointerObserver {
public:
    int PanelCount() const { return static_cast<int>(Panels().size()); }
    std::vector<Ref<Node>> Panels() const;
    /// Makes a node a panel and shows it; by default the last.
    void AddPanel(Node& panel, int index = std::numeric_limits<int>::max());
    /// Destroys a panel.
    void RemovePanel(int index);
    /// Takes a panel out without destroying it: it is hidden and stays where it is, for its owner to move.
    Ref<Node> TakeOutPanel(int index);
    void RemoveAllPanels();

    /// The panel nearest to the middle.
    int CurrentPanel() const;
    /// The panel that it is moving to or resting on.
    int TargetPanel() const { return targetPanel; }
    void GoToPanel(int index) { Choose(index, Cause::Code); }
    /// At an end they go round if it `wraps`, and else stay.
    void GoToNextPanel() { GoToPanel(Neighbour(1)); }
    void GoToPreviousPanel() { GoToPanel(Neighbour(-1)); }
    /// Shows a panel at once, with no event.
    void JumpToPanel(int index);

    void SetSwipeEnabled(bool value) { swipe = value; }
    /// The panel that it shows when it is created.
    void SetStartingPanel(int index) { startingPanel = std::max(index, 0); }
    int StartingPanel() const { return startingPanel; }
    /// Marks the move that follows as a button's: a dot that goes on before it comes to rest turns no page.
    void MarkButtonMove() { buttonMove = true; }
    bool IsButtonMoveMarked() const { return buttonMove; }
    bool IsPressed() const { return isPressed; }
    bool IsDragging() const { return isDragging; }
    /// The node that holds the dots.
    Ref<Node> Pagination() const { return pagination; }

    bool AcceptsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    bool OnWheel(const WheelInput& wheel) override;
    void ObservePointer(PointerPhase phase, PointerEvent& event) override;

    Arrangement GetArrangement() const override;
    void Describe(Fields& fields) override;

    /// A panel has been chosen as the target. The argument tells whether the player swiped to it.
    Signal<bool> onPanelSelected;
    /// `CurrentPanel` has changed, to the argument.
    Signal<int> onPanelChanged;

protected:
    void OnAttached() override;
    void OnCreate() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Cause { Code, Swipe };

    int Clamped(int index) const { return std::clamp(index, 0, std::max(PanelCount() - 1, 0)); }
    int Neighbour(int step) const;
    void Choose(int index, Cause cause);
    void MoveTo(float page);
    float Stride() const;
    void ShowDots() const;
    std::vector<Ref<Toggle>> ActiveDots() const;
    void WireDots();
    void OnDotTapped(int dotIndex, int dotCount);

    /// 0 is the width of the view.
    float panelWidth = 0;
    float panelGap = 0;
    int startingPanel = 0;
    bool swipe = true;
    bool wraps = false;
    bool dotNavigation = false;
    Weak<Node> pagination;
    std::vector<Subscription> dotTaps;
    bool buttonMove = false;

    float position = 0;
    int targetPanel = 0;
    int reportedPanel = 0;
    std::uint64_t hierarchyVersion = 0;
    bool isPressed = false;
    bool isDragging = false;
    float dragPosition = 0;
};

} // namespace Engine
