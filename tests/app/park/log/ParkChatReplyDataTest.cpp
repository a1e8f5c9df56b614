/*
 * Takes chat texts that carry a target apart with the two readers, then builds one with
 * AddParamToChatMessage and reads its message back.
 */
#include "app/park/log/ParkChatReplyData.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {
namespace {

TEST(ParkChatReplyData, AReplyComesApartAtItsLastComma)
{
    struct Case {
        std::string_view withParams;
        std::string_view message;
        std::string_view target;
    };
    // Without a comma the whole text is the target and the message is empty; "hi," gives the
    // reverse, the message "hi" and an empty target.
    for (const Case& c : {Case{"hello,MIMI0001", "hello", "MIMI0001"}, Case{"a, b,c,KUMO0003", "a, b,c", "KUMO0003"},
                          Case{"no comma", "", "no comma"}, Case{",SORA0002", "", "SORA0002"}, Case{"hi,", "hi", ""}}) {
        EXPECT_EQ(GetMessageFromMessageWithParams(c.withParams), c.message) << c.withParams;
        EXPECT_EQ(GetTargetMycodeFromMessageWithParams(c.withParams), c.target) << c.withParams;
    }
    // The message has a comma of its own, so a cut at the first comma would give back just "one".
    const std::string sent = AddParamToChatMessage("one, two", "MIMI0001");
    EXPECT_EQ(sent, "one, two,MIMI0001");
    EXPECT_EQ(GetMessageFromMessageWithParams(sent), "one, two");
}

} // namespace
} // namespace Verant::Pomlet::Park
