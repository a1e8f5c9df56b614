#pragma once

#include "app/Prelude.h"

#include <span>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

class Q7Button;

/// How one row of a menu of buttons looks: the button's node, which tests and links find it by, its Material icon, the
/// theme colour of the icon (or of the disc that holds it), and the label, in Japanese as the string tables key it.
struct MenuRowLook {
    std::string_view id;
    std::string_view icon;
    std::string_view color;
    std::string_view label;
};

/// A menu whose rows are a table, where a row is one line: its look, when it shows and what a tap runs, as the
/// settings' `SettingRows`, the board's option menu and the park log's menu are. The menu's template holds one hidden
/// button, the prototype, whose children named "icon" and "label" take a row's look, and a "disc", when it has one,
/// the row's colour in place of the icon.
///
/// Makes a row: a copy of the prototype beside it, after the rows made before, named and drawn, and shown.
Ref<Q7Button> MakeMenuRow(const Ref<Q7Button>& prototype, const MenuRowLook& look);

/// Makes a row for each of a table's rows, each of which carries its `look`, in the table's order.
template<typename Row>
std::vector<Ref<Q7Button>> MakeMenuRows(const Ref<Q7Button>& prototype, std::span<const Row> table)
{
    std::vector<Ref<Q7Button>> made;
    made.reserve(table.size());
    for (const Row& row : table)
        made.push_back(MakeMenuRow(prototype, row.look));
    return made;
}

} // namespace Verant::Pomlet
