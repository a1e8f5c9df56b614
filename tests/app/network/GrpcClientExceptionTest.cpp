#include "app/network/GrpcClientException.h"
#include "engine/net/RpcError.h"
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

// A failed call's detail is the server's error JSON; anything else is told by the status's name and the detail as it
// came, which a label shows letter for letter, whatever markup or placeholders it holds.
TEST(GrpcClientExceptionTest, ADetailThatIsNoErrorJsonIsToldByTheStatusAndTheDetailAsItCame)
{
    struct Case {
        RpcStatusCode code;
        std::string detail;
        int statusCode;
        std::string messageCode;
        std::string shown;
    };
    const Case cases[] = {
        {RpcStatusCode::Internal, R"({"statusCode": 400, "messageCode": "X", "message": "m"})", 400, "X", "m"},
        {RpcStatusCode::Internal, R"({"messageCode": "X"})", 0, "X", ""},
        {RpcStatusCode::Unavailable, "", 0, "client_parse_err", "Unavailable\n"},
        {RpcStatusCode::Internal, "abc", 0, "client_parse_err", "Internal\nabc"},
        {RpcStatusCode::DeadlineExceeded, "[1, 2]", 0, "client_parse_err", "DeadlineExceeded\n[1, 2]"},
        {RpcStatusCode::Unknown, "<color=red>down</color> {0}<br>", 0, "client_parse_err",
         "Unknown\n<color=red>down</color> {0}<br>"},
    };
    for (const Case& one : cases) {
        const GrpcClientException error(RpcError({one.code, one.detail}));
        EXPECT_EQ(error.StatusCode(), one.statusCode) << one.detail;
        EXPECT_EQ(error.StatusMessage(), one.messageCode) << one.detail;
        EXPECT_EQ(Engine::ParseRichText(error.Message()).plain, one.shown) << one.detail;
    }
}

} // namespace Verant::Pomlet
