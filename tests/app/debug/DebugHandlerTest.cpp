/*
 * Follows a log message through the debug handler: cleaned, put at the front of a bounded cache,
 * and formatted for display or copying. Capture feeds messages in directly with a fixed time,
 * while the last test goes through the real log from another thread.
 */
#include "support/EngineTest.h"

#include "app/debug/DebugHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Node.h"

#include <thread>

namespace Verant::Pomlet {

namespace {

using LogType = DebugHandler::LogType;

class DebugHandlerTest : public EngineTest {
protected:
    void Capture(std::string_view message, LogType type = LogType::Log)
    {
        // The 789 milliseconds appear as .78 in the lines below: cut to two digits, not rounded.
        handler->LogMessageReceived(message, type, DateTime(2024, 1, 1, 12, 34, 56, 789));
    }

    Ref<DebugHandler> handler = Node::Create("root")->Add<DebugHandler>();
};

} // namespace

TEST_F(DebugHandlerTest, AMessageKeepsItsNonEmptyLinesTrimmedOfSpacesOnly)
{
    // The full-width space U+3000 is trimmed like a plain one, while tabs stay. A lone \r, a lone
    // \n and the pair of both all end a line.
    const struct {
        std::string_view message;
        std::string_view body;
    } cases[] = {
        {"  a  \r\n\r\n\u3000b\u3000 ", "a\nb"},
        {"   \r\n \u3000 ", ""},
        {"\tkept\t", "\tkept\t"},
        {"one\rtwo\n\nthree", "one\ntwo\nthree"},
    };
    for (const auto& [message, body] : cases)
        EXPECT_EQ(DebugHandler::CleanMessage(message), body) << message;
}

TEST_F(DebugHandlerTest, TheCacheKeepsTheNewest999AndIgnoresEmptyMessagesAndEverythingOnceDisposed)
{
    for (int line = 0; line < 1000; ++line)
        Capture("line " + std::to_string(line));
    ASSERT_EQ(handler->LogCache().size(), 999u);
    EXPECT_EQ(handler->LogCache().front().body, "line 999");
    EXPECT_EQ(handler->LogCache().back().body, "line 1");

    // The empty message is ignored, but the one of two blanks takes a place, so an older line
    // makes way and the size stays 999.
    Capture("");
    Capture("  ");
    EXPECT_EQ(handler->LogCache().front().body, "") << "a message of blanks is kept with an empty body";
    EXPECT_EQ(handler->LogCache().size(), 999u);

    handler->Dispose();
    Capture("after");
    EXPECT_EQ(handler->LogCache().front().body, "");
}

TEST_F(DebugHandlerTest, ALineShowsItsTypeInColourOnOneLineAndIsCutWithoutSplittingAPair)
{
    const struct {
        LogType type;
        std::string_view shown;
    } cases[] = {
        {LogType::Log, "[12:34:56.78] [<color=black>Log</color>] ab"},
        {LogType::Warning, "[12:34:56.78] [<color=yellow>Warning</color>] ab"},
        {LogType::Exception, "[12:34:56.78] [<color=red>Exception</color>] ab"},
    };
    for (const auto& [type, shown] : cases) {
        // The line break in the body becomes a space on display but stays in the text for copying.
        Capture("a\nb", type);
        EXPECT_EQ(handler->LogCache().front().ToLogString(), shown);
    }
    EXPECT_EQ(handler->LogCache().front().ToCopyString(), "[12:34:56.78] [Exception] a\nb");

    // The prefix "[12:34:56.78] [<color=black>Log</color>] " is 41 units; an emoji is a pair of them.
    std::string emoji;
    for (int count = 0; count < 300; ++count)
        emoji += "😀";
    Capture("x" + emoji);
    const std::string shown = handler->LogCache().front().ToLogString();
    // 41 for the prefix, 1 for the x and 458 for 229 emoji make exactly 500, so 71 of the 300 are
    // left out.
    EXPECT_EQ(Utf16Length(shown), 41 + 1 + 2 * 229) << "the pair that would cross 500 is left out whole";
    EXPECT_TRUE(IsValidUtf8(shown));
}

TEST_F(DebugHandlerTest, LinesLoggedOnAnotherThreadAreKeptOnTheMainOne)
{
    handler->StartLogCapture();
    // Joined before the check, so the line has surely been logged and the empty cache means it is
    // waiting for the main thread. The next frame brings it in.
    std::thread([] { Log::Info("from a worker"); }).join();
    EXPECT_TRUE(handler->LogCache().empty()) << "nothing is kept off the main thread";
    Step();
    ASSERT_FALSE(handler->LogCache().empty());
    EXPECT_EQ(handler->LogCache().front().body, "from a worker");
    EXPECT_EQ(handler->LogCache().front().type, LogType::Log);
}

} // namespace Verant::Pomlet
