#pragma once

#include "engine/ui/controls/ScrollView.h"
#include "framework/list/LayoutGroup.h"

namespace Trellis {

/// The base of a component that owns a recycling list. It finds the scroll view on or below its node, and switches
/// scrolling off while everything fits.
class LayoutGroupScrollRect : public UiComponent {
public:
    /// The scroll view and the list in it, kept once found: a flow that goes on after the screen has closed, such as a
    /// late answer that fills the list, finds them torn down, where its calls do nothing, rather than gone.
    ScrollView& ScrollRect() const;
    LayoutGroup& List() const;

protected:
    /// A subclass that overrides it calls it.
    void OnCreate() override;
    virtual void OnChangeEffectiveScroll(bool effective);

private:
    mutable Ref<ScrollView> scrollView;
    mutable Ref<LayoutGroup> list;
};

} // namespace Trellis
