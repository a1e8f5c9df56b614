#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <vector>

namespace Engine {
class ScrollSnap;
class Toggle;
} // namespace Engine

namespace Verant::Pomlet {
class ISoundHandler;
class Q7Button;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// The park's paged notice: its pages are swiped or stepped through with the arrows, a dot for each page, a next
/// button on every page but the last and an OK button on the last.
class ParkInformationPopupLayer final : public AbstractSubLayer {
public:
    /// Builds the pages from the templates, and starts at the first.
    void Setup(ISoundHandler* sound);
    /// Sets the buttons for the page shown.
    void OnPanelChanged();

    int PageCount() const { return static_cast<int>(itemObjects.size()); }
    int CurrentPage() const;
    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }
    Task<> OnOpen() override;

private:
    void Step(int direction);

    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<Q7Button> leftButton;
    Ref<Q7Button> rightButton;
    Ref<Q7Button> nextButton;
    Ref<ScrollSnap> pages;
    /// The page templates, in page order.
    std::vector<Ref<Node>> itemObjects;
    Ref<Toggle> paginationToggle;
    ISoundHandler* soundHandler = nullptr;
};

} // namespace Verant::Pomlet::Park
