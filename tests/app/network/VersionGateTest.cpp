#include "app/network/GrpcClientException.h"
#include "app/network/VersionChecker.h"
#include "engine/core/EnumNames.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

namespace {

/// What the gate says of a version: the status it returns or raises, or "error" for a text that is no version.
std::string Verdict(const VersionChecker& gate, std::string_view version)
{
    try {
        return std::string(EnumName(gate.Check(version)));
    } catch (const VersionException& refusal) {
        return std::string(EnumName(refusal.Status()));
    } catch (const Error&) {
        return "error";
    }
}

} // namespace

TEST(VersionGateTest, TheReviewVersionComesFirstThenTheBoundsBothIncluded)
{
    struct Case {
        std::string minimum, current, review, version, verdict;
    };
    const Case cases[] = {
        {"1.2.0", "1.5.0", "1.1.0", "1.1.0", "Review"}, // under review although below the minimum
        {"1.2.0", "1.5.0", "1.9.0", "1.9.0", "Review"},
        {"1.2.0", "1.5.0", "0.0.0", "1.2.0", "Valid"},
        {"1.2.0", "1.5.0", "0.0.0", "1.1.9", "LowerLimit"},
        {"1.2.0", "1.5.0", "0.0.0", "1.5.0", "Valid"},
        {"1.2.0", "1.5.0", "0.0.0", "1.5.1", "UpperLimit"},
        {"1.2.0", "1.5.0", "0.0.0", " 1.3. +0", "Valid"},
        {"1.0.0", "1.1.0", "1.1.0", "1.0.1000", "Review"}, // a part of a thousand carries into the one before
        {"1.2", "1.5.0", "0.0.0", "1.3.0", "Unknown"},
        {"1.2.0", "1.5.0", "0.0.0", "1.3.0.4", "Unknown"},
        {"1.2.0", "1.5.0", "", "1.3.0", "error"}, // read before the bounds
        {"1.2.0", "1.5.0", "0.0.0", "1.x.0", "error"},
        {"1.2.0", "nonsense", "0.0.0", "1.1.0", "LowerLimit"}, // a bound is read only when its test is reached
    };
    for (const Case& one : cases) {
        const VersionChecker gate(one.minimum, one.current, one.review);
        EXPECT_EQ(Verdict(gate, one.version), one.verdict)
            << one.version << " against " << one.minimum << " to " << one.current << ", review " << one.review;
    }
}

TEST(VersionGateTest, TheErrorDetailIsReadByItsThreeKeysAndAnythingElseIsNoDetail)
{
    const auto full = GrpcClientException::Param::Parse(R"({"statusCode":400,"messageCode":"X","message":"m","x":1})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->statusCode, 400);
    EXPECT_EQ(full->messageCode, "X");
    EXPECT_EQ(full->message, "m");

    const auto codeOnly = GrpcClientException::Param::Parse(R"({"messageCode":"X"})");
    ASSERT_TRUE(codeOnly);
    EXPECT_EQ(codeOnly->statusCode, 0);
    EXPECT_EQ(codeOnly->message, "");

    for (const std::string_view unreadable : {"", "abc", "[1]", "{"})
        EXPECT_FALSE(GrpcClientException::Param::Parse(unreadable)) << unreadable;

    const GrpcClientException cancelled({-1, GrpcClientException::CancelCode, "canceled:Buy"});
    EXPECT_EQ(cancelled.ToString(),
              "GrpcClientException => StatusCode: -1, StatusMessage: cancel, Message: canceled:Buy");
}

} // namespace Verant::Pomlet
