#include "framework/list/LayoutGroupScrollRect.h"

#include "engine/scene/Fields.h"

namespace Trellis {

REGISTER_COMPONENT(LayoutGroupScrollRect);

ScrollView& LayoutGroupScrollRect::ScrollRect() const
{
    if (!scrollView.Get())
        scrollView = GetNode().GetInChildren<ScrollView>(Search::IncludeInactive);
    return *scrollView;
}

LayoutGroup& LayoutGroupScrollRect::List() const
{
    if (!list.Get())
        list = ScrollRect().GetNode().GetInChildren<LayoutGroup>(Search::IncludeInactive);
    return *list;
}

void LayoutGroupScrollRect::OnCreate()
{
    List().onChangeEffectiveScroll.Connect(this, &LayoutGroupScrollRect::OnChangeEffectiveScroll);
}

void LayoutGroupScrollRect::OnChangeEffectiveScroll(bool effective)
{
    // A view that stands still would never bring a list that has shrunk back into its window.
    if (!effective)
        ScrollRect().SetOffset({});
    ScrollRect().SetEnabled(effective);
}

} // namespace Trellis
