#include "app/board/BbsOptionRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace Verant::Pomlet {
namespace {

using enum BbsDefine::DropDownButtonType;
using Options = std::vector<BbsDefine::DropDownButtonType>;

// Who wrote a comment or a reply, and whose board it is on, choose its menu's entries, always in the menu's order:
// the owner deletes any comment of the board and pins only their own, nobody reports their own, and a reply's entries
// hang on nobody's ownership of the board.
TEST(BbsOptionRows, TheWriterAndTheBoardsOwnerChooseTheEntries)
{
    struct Case {
        const char* what;
        BbsOptionTarget target;
        Options expected;
    };
    const Case cases[] = {
        {"the player's comment elsewhere", {.mine = true}, {CopyComment, DeleteComment}},
        {"the player's comment on the own board", {.mine = true, .ownsBoard = true}, {Pin, CopyComment, DeleteComment}},
        {"the pinned one", {.mine = true, .ownsBoard = true, .pinned = true}, {UnPin, CopyComment, DeleteComment}},
        {"another's comment", {}, {CopyComment, ReportComment}},
        {"another's comment on the own board", {.ownsBoard = true}, {CopyComment, ReportComment, DeleteComment}},
        {"the player's reply", {.reply = true, .mine = true, .ownsBoard = true}, {CopyComment, DeleteComment}},
        {"another's reply on the own board", {.reply = true, .ownsBoard = true}, {CopyComment, ReportComment}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(BbsOptionsFor(each.target), each.expected) << each.what;
}

} // namespace
} // namespace Verant::Pomlet
