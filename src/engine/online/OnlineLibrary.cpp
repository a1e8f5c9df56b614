// The network and web library: everything of the engine that speaks through gRPC, libcurl, litehtml or ZXing. The
// engine opens it the first time it needs one of them (net/OnlineParts.cpp), so that they and the libraries they bring
// are not loaded at the start. It uses the engine's library, as any part of the engine, but the engine knows it only
// through `OnlineParts`.

#include "engine/net/OnlineParts.h"

#include "engine/online/Addresses.h"
#include "engine/online/HtmlDocument.h"
#include "engine/online/HttpWorker.h"
#include "engine/online/QrCode.h"
#include "engine/online/WireChannel.h"

#include <absl/synchronization/mutex.h>

namespace Engine {

namespace {

class Library final : public OnlineParts {
public:
    bool IsWebUrl(std::string_view url) override { return Addresses::IsWeb(url); }
    bool IsLoopback(std::string_view address) override { return Addresses::IsLoopback(address); }

    std::optional<std::string> ResolveUrl(std::string_view base, std::string_view link) override
    {
        return Addresses::Resolve(base, link);
    }

    std::string UrlDecode(std::string_view text) override { return Addresses::Decode(text); }

    void StartTransfer(std::shared_ptr<HttpTransfer::Job> job) override { StartHttpTransfer(std::move(job)); }
    void WakeTransfers() override { WakeHttpTransfers(); }

    std::unique_ptr<RpcChannel::Wire> OpenChannel(const RpcChannelSettings& settings) override
    {
        return std::make_unique<WireChannel>(settings);
    }

    std::unique_ptr<WebDocument> ParsePage(const std::string& html, const std::string& url,
                                           const WebResources& resources, Vec2 viewport) override
    {
        return std::make_unique<HtmlDocument>(html, url, resources, viewport);
    }

    std::optional<Bitmap> EncodeQrCode(const std::string& content, int size, int maxVersion,
                                       QrErrorCorrection level) override
    {
        return Qr::Encode(content, size, maxVersion, level);
    }

    std::optional<std::string> DecodeQrCode(const Bitmap& picture) override { return Qr::Decode(picture); }
};

} // namespace

} // namespace Engine

extern "C" [[gnu::visibility("default")]] Engine::OnlineParts* PomletOnlineParts()
{
    // The system's abseil is built with its debug checks, under which every lock that gRPC takes is entered in one
    // graph of the process's lock order behind one spin lock, where the network thread would queue behind every other
    // thread of gRPC's. gRPC's lock order is gRPC's to test.
    absl::SetMutexDeadlockDetectionMode(absl::OnDeadlockCycle::kIgnore);
    // Lives as long as the process: the engine keeps the library open to the end.
    static auto* const parts = new Engine::Library;
    return parts;
}
