/*
 * Runs HTTP transfers against a sandbox server that serves the test's temporary folder, and checks
 * what each response reports. The fixture writes one large file there, and most tests fetch it
 * through the same address. Faults injected under a part of the address make the server fail,
 * stall or redirect. Tests either await a whole response or hold an HttpTransfer to look at it
 * while it is under way. The last test checks addresses alone and needs no server.
 */
#include "engine/core/Files.h"
#include "engine/net/Fetch.h"
#include "engine/net/Url.h"
#include "sandbox/Server.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <chrono>
#include <list>

namespace Engine {
namespace {

using Sandbox::Fault;

class HttpTest : public EngineTest {
protected:
    // Members are initialised before this body runs, so the content is ready here although it is
    // declared further down.
    HttpTest() { Files::Write(TemporaryFolder() / "big file", content); }

    HttpResponse Get(HttpRequest request) { return Await(Fetch(std::move(request))); }

    // 300,004 bytes in all. The zero byte near the end shows that a body is carried by its length:
    // text cut at the zero would lose the last three letters.
    const std::string content = std::string(300'000, 'x') + '\0' + "end";
    // Has to stay above the address, whose initialiser asks this server for it.
    Sandbox::Server sandbox{{.assetFolder = TemporaryFolder()}};
    const std::string url = sandbox.WebUrl("assets/big%20file");
};

TEST_F(HttpTest, ManyTransfersRunAtOnceAndDeliverTheirBytes)
{
    // A list builds each transfer in place and never moves it as more are added.
    std::list<HttpTransfer> transfers;
    for (int i = 0; i < 64; ++i)
        transfers.emplace_back(HttpRequest{.url = url});
    RunUntil([&] { return std::ranges::all_of(transfers, &HttpTransfer::IsDone); });

    for (const HttpTransfer& transfer : transfers) {
        EXPECT_EQ(transfer.Response().status, 200);
        // Compared inside EXPECT_TRUE so that a failure does not print both bodies of 300,004
        // bytes.
        EXPECT_TRUE(transfer.Response().body == content);
        // Header names match whatever their case.
        EXPECT_EQ(transfer.Response().Header("content-LENGTH"), std::to_string(content.size()));
    }
}

TEST_F(HttpTest, FailuresAreToldApart)
{
    // Only the 503 row expects a status. The others expect 0, even the row whose body of 300,004
    // bytes exceeds its limit of 1000.
    const struct {
        const char* name;
        Fault fault;
        HttpRequest request;
        HttpResult result;
        int status;
    } cases[] = {
        {"error status", Fault::HttpStatus(503), {.url = url}, HttpResult::ProtocolError, 503},
        {"dropped", Fault::Drop(), {.url = url}, HttpResult::ConnectionError, 0},
        {"cut short", Fault::CutShort(), {.url = url}, HttpResult::ConnectionError, 0},
        {"timed out", Fault::Hold(), {.url = url, .timeoutSeconds = 0.05}, HttpResult::ConnectionError, 0},
        {"too large", {}, {.url = url, .maxBodyBytes = 1000}, HttpResult::DataProcessingError, 0},
        {"refused", {}, {.url = "http://127.0.0.1:1/"}, HttpResult::ConnectionError, 0},
        {"no address", {}, {.url = "not a url"}, HttpResult::InvalidUrl, 0},
        {"other scheme", {}, {.url = "ftp://127.0.0.1/"}, HttpResult::InvalidUrl, 0},
    };
    for (const auto& [name, fault, request, result, status] : cases) {
        SCOPED_TRACE(name);
        // The rows share one server, so a fault left over from one row must not reach the next.
        sandbox.ClearFaults();
        sandbox.Inject("big file", fault);
        const HttpResponse response = Get(request);
        EXPECT_EQ(response.result, result);
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(response.body, "");
        EXPECT_NE(response.error, "");
    }
}

TEST_F(HttpTest, ABodyCanGoIntoAFileAsItArrives)
{
    const Files::Path target = TemporaryFolder() / "received" / "deep" / "body";
    // The target exists beforehand, so the exact comparison below also shows that its old text is
    // replaced and not added to.
    Files::Write(target, "an older and longer body than the one that will come, which must not show through");
    const HttpResponse response = Get({.url = url, .bodyFile = target.string()});
    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.body, "");
    EXPECT_TRUE(Files::Read(target) == content);

    // The parent in this path is a regular file, so nothing can be created below it.
    EXPECT_EQ(Get({.url = url, .bodyFile = (TemporaryFolder() / "big file" / "x").string()}).result,
              HttpResult::DataProcessingError)
        << "A file that cannot be made fails the transfer";
}

TEST_F(HttpTest, LocalFilesAreReadOnlyWhenAllowedAndNeverWritten)
{
    const std::string file = FileUrl((TemporaryFolder() / "big file").string());
    EXPECT_EQ(Get({.url = file}).result, HttpResult::InvalidUrl);
    // Allowing local files opens them for reading only: a Put is refused as an invalid address.
    EXPECT_EQ(Get({.url = file, .method = HttpMethod::Put, .schemes = HttpSchemes::WebAndLocalFiles}).result,
              HttpResult::InvalidUrl);
    EXPECT_TRUE(Get({.url = file, .schemes = HttpSchemes::WebAndLocalFiles}).body == content);
    EXPECT_FALSE(Get({.url = file + "2", .schemes = HttpSchemes::WebAndLocalFiles}).Succeeded());

    // A file's address escapes what would end its path or mean something else there.
    const std::filesystem::path odd = TemporaryFolder() / "50% off #2?é.txt";
    Files::Write(odd, "odd");
    // The percent sign becomes %25, the space %20, the hash %23 and the question mark %3f. The
    // accented letter is two bytes in UTF-8 and so becomes two escapes.
    EXPECT_EQ(FileUrl(odd.string()), FileUrl(TemporaryFolder().string()) + "/50%25%20off%20%232%3f%c3%a9.txt");
    EXPECT_EQ(Get({.url = FileUrl(odd.string()), .schemes = HttpSchemes::WebAndLocalFiles}).body, "odd");
}

TEST_F(HttpTest, RedirectsAreFollowedOnRequestButNeverToALocalFile)
{
    const std::string moved = sandbox.WebUrl("pages/moved");
    // Two times, once for the request that follows the redirect and once for the one that stops at
    // it.
    sandbox.Inject("moved", Fault::HttpStatus(302, {{"Location", url}}).Times(2));
    // The response names the address it ended at, not the one asked for.
    EXPECT_EQ(Get({.url = moved}).url, url);
    EXPECT_EQ(Get({.url = moved, .redirects = HttpRedirects::Stop}).Header("Location"), url);

    // The request below allows local files, so what fails it is that a server's redirect points to
    // one.
    sandbox.Inject("moved", Fault::HttpStatus(302, {{"Location", FileUrl((TemporaryFolder() / "big file").string())}}));
    EXPECT_FALSE(Get({.url = moved, .schemes = HttpSchemes::WebAndLocalFiles}).Succeeded());
}

TEST_F(HttpTest, AbortingEndsATransferAtOnce)
{
    sandbox.Inject("big file", Fault::Hold());
    HttpTransfer transfer({.url = url});
    // Once the server has seen the call, the held answer keeps the transfer under way for the
    // checks below.
    RunUntil([&] { return !sandbox.Calls().empty(); });
    EXPECT_THROW(transfer.Response(), Error);

    transfer.Abort();
    EXPECT_EQ(transfer.Response().result, HttpResult::ConnectionError);
}

TEST_F(HttpTest, ATransferThatEndedIsAwaitedNoLongerThoughTheMainThreadIsYetToLookAtIt)
{
    // A scheme that is not allowed ends the transfer as it is made, so there is nothing to await.
    const HttpTransfer refused({.url = "ftp://example.com/file"});
    EXPECT_FALSE(BackgroundWork::IsAwaited());
    EXPECT_TRUE(refused.IsDone());

    // The answer waits until the test has seen the transfer awaited, which a worker that runs while the main thread
    // has lost its core would otherwise end first.
    sandbox.Inject("big file", Fault::Hold());
    const HttpTransfer transfer({.url = url});
    EXPECT_TRUE(BackgroundWork::IsAwaited());
    sandbox.Release();
    // No frame runs: the worker alone says that the transfer ended, and wakes the main thread as it does.
    const MainThreadQueue mainThread = MainThreadQueue::Get();
    // Bounds the loop, so a lost wake-up fails the checks below and does not hang the test.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (BackgroundWork::IsAwaited() && std::chrono::steady_clock::now() < end) {
        mainThread.WaitForWork(1);
        mainThread.Drain();
    }
    EXPECT_FALSE(BackgroundWork::IsAwaited());
    // The order matters here: the work stays pending until IsDone has the main thread look at the
    // transfer, and only then is it no longer pending.
    EXPECT_TRUE(BackgroundWork::IsPending());
    EXPECT_TRUE(transfer.IsDone());
    EXPECT_FALSE(BackgroundWork::IsPending());
    EXPECT_EQ(transfer.Response().status, 200);
}

TEST(Url, LinksAreResolvedAgainstTheirPage)
{
    // The link leaves the help folder and keeps its query.
    EXPECT_EQ(ResolveUrl("http://a.test/help/index.html", "../b.png?x=1"), "http://a.test/b.png?x=1");
    EXPECT_EQ(ResolveUrl("http://a.test/", "https://b.test/c"), "https://b.test/c");
    EXPECT_TRUE(IsLoopback("localhost:50051"));
    // What stands before the @ is user information, so the host here is a.test.
    EXPECT_FALSE(IsLoopback("http://127.0.0.1@a.test/"));
}

} // namespace
} // namespace Engine
