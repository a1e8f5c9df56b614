#pragma once

#include "engine/ui/controls/ScrollView.h"
#include "framework/list/LayoutGroup.h"

namespace Trellis {

/// The base of a component that owns a recycling list. It finds the scroll view on or below its node, and switches
/// scrolling off while everything fits.
class LayoutGroupScrollRect : public UiComponent {
public:
    ScrollView& ScrollRect() const { return *GetNode().GetInChildren<ScrollView>(Search::IncludeInactive); }
    LayoutGroup& List() const { return *ScrollRect().GetNode().GetInChildren<LayoutGroup>(Search::IncludeInactive); }

protected:
    /// A subclass that overrides it calls it.
    void OnCreate() override;
    virtual void OnChangeEffectiveScroll(bool effective);
};

} // namespace Trellis
