/*
 * Times how fast the game's own asset classes download 200 published bundles, as a ratio to plain
 * libcurl fetching the same addresses from the same sandbox server. The steps build on each other:
 * the bundles are published into a folder, the server serves that folder, and the manifest hash
 * and then the manifest are loaded before anything is timed. Both sides throw when a bundle is
 * missing, so that a failed download cannot pass for a fast one.
 */
#include "engine/assets/bundles/AssetBundle.h"
#include "engine/assets/bundles/BundlePublisher.h"
#include "engine/core/Files.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "framework/assets/AssetBundleHandler.h"
#include "framework/assets/AssetWaiter.h"
#include "sandbox/Server.h"
#include "support/Figure.h"
#include "support/Programs.h"

#include <curl/curl.h>

#include <thread>

using namespace Trellis;

namespace {

constexpr int BundleCount = 200;
constexpr std::size_t BundleBytes = 100'000;

std::vector<BundleContent> Bundles()
{
    // The fixed seed keeps the content the same from run to run, and random bytes leave
    // compression next to nothing to save.
    Random random(7);
    std::vector<BundleContent> bundles;
    for (int index = 0; index < BundleCount; ++index) {
        std::string bytes(BundleBytes, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random.Range(0, 256));
        // The name, such as pot/items/4000-1/4000-1-0-p for index 0, is used again below as the
        // end of the bare address and as the key for the loader.
        bundles.push_back({"pot/items/4000-1/4000-1-" + std::to_string(index) + "-p", {}, {{"art.png", bytes}}});
    }
    return bundles;
}

/// Fetches every bundle into memory with libcurl's multi interface alone, as many at once as our queue allows.
class BareDownload {
public:
    explicit BareDownload(std::vector<std::string> addresses) : urls(std::move(addresses)) {}

    void Run() const
    {
        CURLM* multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS,
                          static_cast<long>(AssetBundleHandler::DownloadParallelCount));
        // Sized once and never grown afterwards: each transfer keeps a pointer to its own element,
        // which a reallocation would leave dangling.
        std::vector<std::string> bodies(urls.size());
        std::vector<CURL*> handles;
        for (std::size_t index = 0; index < urls.size(); ++index) {
            CURL* handle = curl_easy_init();
            curl_easy_setopt(handle, CURLOPT_URL, urls[index].c_str());
            curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Append);
            curl_easy_setopt(handle, CURLOPT_WRITEDATA, &bodies[index]);
            curl_multi_add_handle(multi, handle);
            handles.push_back(handle);
        }
        // Starts at 1 only to enter the loop; curl_multi_perform then overwrites it with the
        // number of unfinished transfers. The poll sleeps until a socket is ready, for 100
        // milliseconds at most, instead of spinning.
        for (int running = 1; running > 0;) {
            curl_multi_perform(multi, &running);
            if (running > 0)
                curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        for (CURL* handle : handles) {
            curl_multi_remove_handle(multi, handle);
            curl_easy_cleanup(handle);
        }
        curl_multi_cleanup(multi);
        // Transfer results are not read, so the size tells: a refused connection leaves an empty
        // body, which is below 100,000 bytes. Throwing waits until every handle is released.
        for (const std::string& body : bodies) {
            if (body.size() < BundleBytes)
                throw Error("The bare download failed.");
        }
    }

private:
    // libcurl delivers a body in pieces, hence the append. Returning anything but the full byte
    // count would make it abort the transfer.
    static std::size_t Append(char* data, std::size_t size, std::size_t count, void* body)
    {
        static_cast<std::string*>(body)->append(data, size * count);
        return size * count;
    }

    std::vector<std::string> urls;
};

template<typename T>
T Await(const Task<T>& task)
{
    while (!task.IsDone())
        FrameLoop::Step(0);
    return task.GetResult();
}

} // namespace

FIGURE("download", 2)
{
    const Files::Path folder = Bench::OwnFolder("download");
    Files::SetRoot(folder / "home");
    const std::vector<BundleContent> bundles = Bundles();
    const std::string version = PublishBundles(bundles, folder / "server");
    const Sandbox::Server sandbox({.assetFolder = folder / "server"});

    const auto handler = Make<AssetBundleHandler>(sandbox.WebUrl("assets"), "Android", std::vector<std::string>{});
    const auto loader = Make<AssetWaiter<AssetBundle>>();
    handler->AddWaiter(*loader);
    Await(handler->LoadManifestHashAsync("1.0.0", "manifest_hash"));
    if (!Await(handler->LoadManifestAsync("Android", "AssetSize", "")))
        throw Error("The manifest did not load.");

    std::vector<std::string> urls;
    for (const BundleContent& bundle : bundles)
        urls.push_back(sandbox.WebUrl("assets/" + version + "/Android/" + bundle.name));
    const BareDownload bare(urls);

    // Emptying the cache is left out of the time: deleting 200 files is the file system's work, and it varies the
    // most with what else the machine writes.
    const auto empty = [&] {
        Files::Remove(Files::FolderPath(Files::Folder::Cache));
        AssetBundle::UnloadAll(AssetBundle::LoadedAssets::Destroy);
        handler->Clear(false);
    };
    const auto ours = [&] {
        int answered = 0;
        const Ref<Object> owner = Make<Object>();
        for (const BundleContent& bundle : bundles)
            loader->LoadAsync(bundle.name, "").Subscribe(owner, [&](const Ref<AssetBundle>& got) {
                // A failure adds 1000 so that it ends the wait at once: 150 successes and one
                // failure make 1150, which is past 200 and then fails the equality check below.
                answered += got ? 1 : 1000;
            });
        // Frames come as fast as they can, but each gives the processor up once, as drawing would.
        while (answered < BundleCount) {
            FrameLoop::Step(0);
            std::this_thread::yield();
        }
        if (answered != BundleCount)
            throw Error("A bundle failed to download.");
    };
    const Bench::Reading ratio = Bench::Ratio(ours, [&] { bare.Run(); }, empty);
    handler->Dispose();
    Files::SetRoot({});
    Files::Remove(folder);
    return ratio;
}
