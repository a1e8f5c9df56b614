#pragma once

#include "app/Prelude.h"

#include "enum/item_enum.pb.h"

namespace Engine {
class Node;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Toggle;

/// The switches over a shop's try-on stage, beside the list of what a draw can give: the Hom's and the pomlet's
/// toggles, shown for island items, the background's switch, shown for what is worn, and the pomlet's panel, shown for
/// its accessories. The gacha themes and the lucky bags show them alike.
struct ShopTryOnSwitches {
    Q7Toggle& hom;
    Q7Toggle& pomlet;
    Q7Button& background;
    Node& pomletPanel;

    /// Shows the switches for a tab of `category`, the Hom's and the pomlet's toggles only where the shop shows them,
    /// and turns on whoever wears what the tab holds. Island items try on over the island's own ground, so `resetBg`
    /// is told to bring it back.
    void ShowFor(::item_enum::ItemCategory category, bool homShown, bool pomletShown, const Callback<>& resetBg) const;
    void Hide() const;
};

} // namespace Verant::Pomlet
