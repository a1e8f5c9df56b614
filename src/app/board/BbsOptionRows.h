#pragma once

#include "app/board/BbsDefine.h"
#include "app/ui/widgets/MenuRows.h"

#include <span>
#include <vector>

namespace Verant::Pomlet {

class BbsCommentInfo;
class BbsHandler;

/// What the option menu of a comment or a reply asks of it to choose its entries.
struct BbsOptionTarget {
    /// A reply rather than a comment of the thread.
    bool reply = false;
    /// The player wrote it.
    bool mine = false;
    /// The player owns the board it is on.
    bool ownsBoard = false;
    /// It is the comment pinned at the thread's top.
    bool pinned = false;
};

/// One entry of the option menu of a comment or a reply, from top to bottom: its look, which comments and replies
/// offer it, and what a tap runs on the one whose menu is open. Adding an entry to the menu is adding a row here.
struct BbsOptionRow {
    BbsDefine::DropDownButtonType type;
    MenuRowLook look;
    bool (*offered)(const BbsOptionTarget& target);
    void (*run)(BbsHandler& handler, const Ref<BbsCommentInfo>& target, bool reply);
};

/// Every entry of the menu, in the order it shows them.
std::span<const BbsOptionRow> BbsOptionRows();
/// The row of an entry; every entry has one.
const BbsOptionRow& BbsOptionRowOf(BbsDefine::DropDownButtonType type);
/// The entries that a comment or a reply offers, in the menu's order.
std::vector<BbsDefine::DropDownButtonType> BbsOptionsFor(const BbsOptionTarget& target);

} // namespace Verant::Pomlet
