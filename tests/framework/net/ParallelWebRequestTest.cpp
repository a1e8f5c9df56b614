/*
 * Drives a ParallelWebRequest frame by frame against fake downloads that stay off the network.
 * Each fake takes its response code from the Script it shares with its clones, and it ends only
 * once a test marks its path as finished. Results come back through two observables into
 * `downloaded` and `failed`, whose order the tests compare. The number of frames in each Step
 * matters, because the counts read after it pin when the queue makes a pass.
 */
#include "framework/net/ParallelWebRequest.h"
#include "engine/assets/Resources.h"
#include "engine/net/Url.h"
#include "support/EngineTest.h"

#include <map>

namespace Trellis {
namespace {

using testing::ElementsAre;

/// What the test has the next send of a path end with, and what it has seen sent.
struct Script {
    // Each send of a path uses up the front entry, and a path with none left answers 200. With {0,
    // 200} the first send fails and the second succeeds.
    std::map<std::string, std::vector<std::int64_t>> outcomes; ///< 200 for success; 0 for no answer.
    std::vector<std::pair<std::string, int>> sent;             ///< Path and time-out.
    // An entry stays true once set, so a later send of the same path is done at once.
    std::map<std::string, bool> finished;                      ///< Whether a path that was sent has ended.
};

class FakeDownloader final : public IDownloader<std::string> {
public:
    FakeDownloader(std::string path, Script& script) : path(std::move(path)), script(script) {}

    const std::string& FilePath() const override { return path; }
    const std::string& BaseUrl() const override { return base; }
    bool IsDone() const override { return sent && script.finished[path]; }
    // Send fixes the code straight away, so a failure has to wait for IsDone, or it would show
    // while the request is still under way.
    bool IsError() const override { return IsDone() && code != 200; }
    std::int64_t ResponseCode() const override { return code; }
    std::string Error() const override { return code == 200 ? "" : "failed"; }
    float Progress() const override { return IsDone() ? 1 : 0.5F; }
    void Send(const std::string& baseUrl, int timeout) override
    {
        base = baseUrl;
        sent = true;
        script.sent.emplace_back(path, timeout);
        auto& outcomes = script.outcomes[path];
        code = outcomes.empty() ? 200 : outcomes.front();
        if (!outcomes.empty())
            outcomes.erase(outcomes.begin());
    }
    std::string GetContent() override { return "content of " + path; }
    // The clone starts unsent but shares the script, so its Send takes the path's next outcome
    // rather than the first one again.
    std::unique_ptr<DownloaderCore> Clone() const override { return std::make_unique<FakeDownloader>(path, script); }

private:
    std::string path;
    std::string base;
    Script& script;
    bool sent = false;
    std::int64_t code = 0;
};

struct ParallelWebRequestTest : EngineTest {
    ParallelWebRequestTest()
    {
        queue->DownloadedObservable().Subscribe(
            this, [this](const Queue::Downloaded& done) { downloaded.push_back(done.content); });
        queue->ErroredObservable().Subscribe(this, [this](const DownloadFailure& failure) {
            failed.push_back(failure.filePath + " " + std::to_string(failure.responseCode));
        });
    }

    void Add(const std::string& path, bool insertTop = false)
    {
        queue->AddRequest(std::make_unique<FakeDownloader>(path, script), insertTop);
    }

    void Finish(const std::vector<std::string>& paths)
    {
        for (const std::string& path : paths)
            script.finished[path] = true;
    }

    using Queue = ParallelWebRequest<std::string>;
    // Downloaders hold a reference to this, so it has to outlive those still in use.
    Script script;
    Ref<Queue> queue = Make<Queue>("http://assets", 10, 30);
    std::vector<std::string> downloaded;
    std::vector<std::string> failed;
};

TEST_F(ParallelWebRequestTest, StartsHalfItsParallelCountAPassAndLooksEveryFourthFrame)
{
    for (int index = 0; index < 12; ++index)
        Add("b" + std::to_string(index));
    Add("b0", true); // Already waiting: nothing changes.
    Step();
    EXPECT_EQ(script.sent.size(), 5U);
    // Counted from the first Step, passes fall on frames 1, 5, 9 and 13; these three frames are 2
    // to 4.
    Step(3);
    EXPECT_EQ(script.sent.size(), 5U);
    Step();
    EXPECT_EQ(script.sent.size(), 10U);
    Step(4);
    EXPECT_EQ(script.sent.size(), 10U); // Ten are under way.

    // Five finish: four are reported in one pass, which then waits two frames instead of three.
    Finish({"b0", "b1", "b2", "b3", "b4"});
    Step(4);
    EXPECT_THAT(downloaded, ElementsAre("content of b0", "content of b1", "content of b2", "content of b3"));
    EXPECT_FLOAT_EQ(queue->DownloadedCount().Value(), 4 + 5 * 0.5F); // b4 has ended, b5 to b9 run.
    // The shorter wait puts this pass on frame 16 instead of 17. It reports b4, and by its end b10
    // and b11 have been sent too.
    Step(3);
    EXPECT_EQ(downloaded.size(), 5U);
    EXPECT_EQ(script.sent.size(), 12U);
}

TEST_F(ParallelWebRequestTest, RetriesAFailureWithoutAnAnswerOnceWithTwiceTheTime)
{
    // The second 302 matters: with a single entry, another send of "odd" would find its list empty
    // and succeed.
    script.outcomes = {{"lost", {0, 0}}, {"late", {0, 200}}, {"gone", {404}}, {"same", {304}}, {"odd", {302, 302}}};
    for (const char* path : {"lost", "late", "gone", "same", "odd"})
        Add(path);
    // Marked before anything is sent, which is harmless because IsDone also needs a send. Every
    // request, a repeated one included, then ends as soon as it goes out.
    Finish({"lost", "late", "gone", "same", "odd"});
    RunUntil([&] { return queue->QueuedCount() == 0; }, "the queue to empty");

    EXPECT_THAT(failed, ElementsAre("gone 404", "same 304", "lost 0", "odd 302"));
    EXPECT_THAT(downloaded, ElementsAre("content of late"));
    const auto timeouts = [&](const std::string& path) {
        std::vector<int> found;
        for (const auto& [sent, timeout] : script.sent) {
            if (sent == path)
                found.push_back(timeout);
        }
        return found;
    };
    EXPECT_THAT(timeouts("lost"), ElementsAre(30, 60));
    EXPECT_THAT(timeouts("gone"), ElementsAre(30));
    EXPECT_THAT(timeouts("same"), ElementsAre(30));
}

TEST_F(ParallelWebRequestTest, ClearDropsEverythingAndALaterRequestStartsItAgain)
{
    Add("a");
    Add("b");
    Step();
    queue->Clear();
    // Both were sent before the Clear, so their ending now must reach neither observable.
    Finish({"a", "b"});
    Step(8);
    EXPECT_TRUE(downloaded.empty());

    // With one request at a time, "c" has to wait, which is why the last send below is "a" with
    // the new time-out of 5.
    queue->ChangeParameter(1, 5);
    Add("a");
    Add("c");
    Step();
    EXPECT_EQ(script.sent.back(), (std::pair<std::string, int>("a", 5)));
    // Only "c" needs marking, since "a" is still marked as finished from before the Clear.
    Finish({"c"});
    RunUntil([&] { return downloaded.size() == 2; }, "both");
    EXPECT_THAT(downloaded, ElementsAre("content of a", "content of c"));
}

TEST_F(ParallelWebRequestTest, TheShippedBundlesAreAskedForInTheirOwnFolderWhateverTheVersion)
{
    const std::string digest(40, 'a');
    const std::string shipped = FileUrl(Resources::ShippedBundleFolder().string());
    // The folder gives way only directly below the shipped one, and only if it is digits, an
    // underscore and exactly 40 digest characters. A second such folder stays, a 41st character or
    // a lack of digits prevents the change, and so does another host.
    const std::tuple<std::string, std::string> cases[] = {
        {shipped + "/1_" + digest + "/Android", shipped + "/AssetBundles/Android"},
        {shipped + "/12_" + digest + "/1_" + digest + "/x", shipped + "/AssetBundles/1_" + digest + "/x"},
        {shipped + "/1_" + digest + "A/Android", shipped + "/1_" + digest + "A/Android"},
        {shipped + "/_" + digest + "/Android", shipped + "/_" + digest + "/Android"},
        {"http://assets/1_" + digest + "/Android", "http://assets/1_" + digest + "/Android"},
    };
    for (const auto& [url, used] : cases) {
        queue->ChangeBaseUrl(url);
        EXPECT_EQ(queue->BaseUrl(), used) << url;
    }
}

} // namespace
} // namespace Trellis
