/*
 * Holds the option menu of a comment or a reply as one table, where each row joins an entry's
 * look, the test that offers it and the action a tap runs. BbsOptionsFor walks the table with the
 * facts about a target, and BbsOptionRowOf leads from a chosen type back to its row. The order of
 * the table is the order of the menu.
 */
#include "app/board/BbsOptionRows.h"

#include "app/board/BbsHandler.h"

#include <algorithm>
#include <stdexcept>

namespace Verant::Pomlet {

namespace {

using enum BbsDefine::DropDownButtonType;
using Target = BbsOptionTarget;
using Handler = BbsHandler;
using Comment = Ref<BbsCommentInfo>;

// The owner deletes any comment of the board and pins only their own; nobody reports their own. A reply's entries hang
// on nobody's ownership of the board, and a reply is never pinned.
// clang-format off
constexpr BbsOptionRow Rows[] = {
    {Pin, {"pinButton", "push_pin", "gold", "ピン留めする"},
     [](const Target& t) { return !t.reply && t.mine && t.ownsBoard && !t.pinned; },
     [](Handler& h, const Comment& c, bool reply) { if (!reply) h.PinFromMenu(c, true); }},
    {UnPin, {"unPinButton", "push_pin", "softInk", "ピン留めを解除する"},
     [](const Target& t) { return !t.reply && t.mine && t.ownsBoard && t.pinned; },
     [](Handler& h, const Comment& c, bool reply) { if (!reply) h.PinFromMenu(c, false); }},
    {CopyComment, {"copyCommentButton", "content_copy", "gold", "コピーする"},
     [](const Target&) { return true; },
     [](Handler& h, const Comment& c, bool) { h.CopyComment(c); }},
    {ReportComment, {"reportCommentButton", "flag", "alert", "通報する"},
     [](const Target& t) { return !t.mine; },
     [](Handler& h, const Comment& c, bool reply) { reply ? h.ReportChild(c).Forget() : h.ReportComment(c); }},
    {DeleteComment, {"deleteCommentButton", "delete", "alert", "削除する"},
     [](const Target& t) { return t.mine || (!t.reply && t.ownsBoard); },
     [](Handler& h, const Comment& c, bool reply) { reply ? h.DeleteChild(c).Forget() : h.DeleteComment(c, false); }},
};
// clang-format on

} // namespace

std::span<const BbsOptionRow> BbsOptionRows()
{
    // The table is a constant with static storage, so the span, like the reference from
    // BbsOptionRowOf, stays valid for the whole run.
    return Rows;
}

const BbsOptionRow& BbsOptionRowOf(BbsDefine::DropDownButtonType type)
{
    // The search compares the type field alone and takes the first match, so a type belongs in one
    // row.
    const auto found = std::ranges::find(Rows, type, &BbsOptionRow::type);
    if (found == std::end(Rows))
        throw std::out_of_range("a board option without a row");
    return *found;
}

// For the board owner's own unpinned comment this gives Pin, CopyComment and DeleteComment; for
// another player's reply, CopyComment and ReportComment, even on the owner's board.
std::vector<BbsDefine::DropDownButtonType> BbsOptionsFor(const BbsOptionTarget& target)
{
    std::vector<BbsDefine::DropDownButtonType> offered;
    for (const BbsOptionRow& row : Rows)
        if (row.offered(target))
            offered.push_back(row.type);
    return offered;
}

} // namespace Verant::Pomlet
