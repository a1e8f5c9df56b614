/*
 * Posts error reports to a local sandbox server and checks which ones go out and what they carry.
 * The bot remembers the last report by its error and the start of its trace, and passes over a new
 * one that matches it. The sandbox records the requests, so the tests count those and read the
 * body back.
 */
#include "support/EngineTest.h"

#include "app/debug/SlackBot.h"
#include "sandbox/Server.h"

#include <nlohmann/json.hpp>

namespace Verant::Pomlet {

namespace {

class SlackBotTest : public EngineTest {
protected:
    void Report(const Ref<SlackBot>& bot, std::string error, std::string stack)
    {
        // Waits for the post to end, so the calls can be counted straight after.
        Await(bot->Post(std::move(error), std::move(stack), "42", "sandbox"));
    }
    int Posts() { return static_cast<int>(sandbox.Calls("hooks/errors").size()); }

    Sandbox::Server sandbox;
};

} // namespace

TEST_F(SlackBotTest, OnlyAnImmediateRepeatOfTheLastErrorIsPassedOver)
{
    const auto bot = Make<SlackBot>(sandbox.WebUrl("hooks/errors"), "123", std::nullopt, ":warning:");
    const std::string stack(300, 's');
    Report(bot, "A", stack);
    Report(bot, "A", stack);
    EXPECT_EQ(Posts(), 1);
    Report(bot, "A", stack.substr(0, 250) + "different after the key");
    EXPECT_EQ(Posts(), 1) << "a trace that begins with the last one's first 250 units is a repeat";
    // One unit put in front shifts the whole trace, so its first 250 units differ and the report
    // goes out.
    Report(bot, "A", "t" + stack);
    Report(bot, "B", stack);
    // The same report as the very first, yet it is sent: only the last one is remembered, and that
    // was B with this same trace.
    Report(bot, "A", stack);
    EXPECT_EQ(Posts(), 4);

    const auto body = nlohmann::json::parse(sandbox.Calls("hooks/errors").front().request);
    EXPECT_EQ(body["username"], "") << "an absent name is sent empty";
    EXPECT_EQ(body["icon_emoji"], ":warning:");
    EXPECT_EQ(body["text"], "build no: 123 / user: 42 / server: sandbox\nA");
    // All 300 units are sent; the cut at 250 serves the comparison only.
    EXPECT_EQ(body["attachments"][0]["text"], stack);
    EXPECT_EQ(body["attachments"][0]["color"], "#D00000");
}

TEST_F(SlackBotTest, AFailedPostIsLoggedWithoutTheAddressAndStillCountsAsTheLast)
{
    const std::string secret = sandbox.WebUrl("missing/secret-token");
    const auto bot = Make<SlackBot>(secret, "1", "bot", "");
    Report(bot, "A", "trace");
    EXPECT_TRUE(WasLogged("The error report could not be sent (status 404)."));
    EXPECT_FALSE(WasLogged("secret-token"));
    // Counted before the repeat and compared after it, so the test needs no fixed number of
    // requests for one failed post.
    const int before = static_cast<int>(sandbox.Calls("secret-token").size());
    Report(bot, "A", "trace");
    EXPECT_EQ(static_cast<int>(sandbox.Calls("secret-token").size()), before);
}

} // namespace Verant::Pomlet
