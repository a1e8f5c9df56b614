#pragma once

#include "app/Prelude.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <functional>
#include <string>
#include <vector>

namespace master {
class ClientItemMst;
}
namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class RewardItem;

/// One row of a list of items with counts: the item, how many the name says, and the amount its picture is marked
/// with (the same count, or what one of them gives).
struct ItemCountRow {
    /// None when the item master has no row for the item; the row then names it by `itemId`.
    Ref<const ::master::ClientItemMst> itemMst;
    int qty = 0;
    int iconAmount = 0;
    std::string itemId;
};

using ItemCountRows = std::vector<ItemCountRow>;

/// Slides a recycling list that has come to fit its window back to its top, rather than leave it where it was
/// scrolled. The lists call it from their `OnChangeEffectiveScroll` when scrolling is no longer effective.
void SlideBackToTop(Trellis::LayoutGroupScrollRect& list);

/// A row: "Pom Fruit x3" beside the item's picture marked with its amount. The whole row is a button.
class ItemCountListItem final : public UiComponent {
public:
    void Initialize(std::function<const ItemCountRow*(int)> getElement, Callback<void(const ItemCountRow&)> onTap);
    bool UpdateData(int index);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> bgButton;
    Ref<Engine::Text> itemName;
    Ref<RewardItem> rewardItem;

    std::function<const ItemCountRow*(int)> getElement;
    Callback<void(const ItemCountRow&)> onTap;
    int currentIndex = -1;
};

/// The recycling list of such rows, as the bulk receive of the gift box and the fruit picks of the gift catalogue
/// show them: only the rows in sight exist. A list that fits its window slides back to its top.
class ItemCountList final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(ItemCountRows rows, Callback<void(const ItemCountRow&)> onTap);
    /// Replaces the rows and lays the list out for their number, as tall as they are up to its template's height.
    void UpdateSource(ItemCountRows rows);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnChangeEffectiveScroll(bool effective) override;

private:
    Ref<ItemCountListItem> cellTemplate;
    ItemCountRows source;
    Callback<void(const ItemCountRow&)> onTap;
    /// The list's height in its screen's template, the most that it takes before it scrolls.
    float mostHeight = -1;
};

} // namespace Verant::Pomlet
