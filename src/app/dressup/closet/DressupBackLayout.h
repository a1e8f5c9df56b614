#pragma once

#include "app/Prelude.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/input/PointerEvent.h"
#include "framework/list/IListItem.h"

namespace Engine {
class RectTransform;
class ScrollView;
} // namespace Engine

namespace Trellis {
class LayoutGroup;
}

namespace Verant::Pomlet {

/// A row of the closet's patterned background; every row looks the same.
class DressupBackLayoutItem final : public UiComponent, public Trellis::IListItem {
public:
    bool UpdateData(int) override { return true; }
};

/// The pattern behind the closet's cells: a recycling column of rows that scrolls with the page it follows and
/// stands still while pages slide.
class DressupBackLayout final : public UiComponent {
public:
    /// The height of a row, to which the pattern settles when it stops following a page.
    static constexpr float RowHeight = 170;

    /// Shows `count` rows.
    void Setup(int count);
    ScrollView& ScrollRect() const { return *scrollRect; }
    /// The rectangle that holds the rows.
    RectTransform& Content() const;
    /// Moves with this page content from now on, or stands still when it is empty.
    void Follow(Ref<RectTransform> pageContent);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    Ref<DressupBackLayoutItem> itemTemplate;
    Ref<ScrollView> scrollRect;
    Weak<RectTransform> followed;
};

/// A panel that the player drags sideways: let go past half its width it leaves to that side, otherwise it comes back.
class DressupScrollRect final : public Selectable, public IDragHandler {
public:
    static constexpr float SettleSeconds = 0.2f;

    RectTransform& rect() const { return Rectangle(); }

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    Callback<> OnStartDragEvent;
    Callback<> OnEndDragEvent;
};

} // namespace Verant::Pomlet
