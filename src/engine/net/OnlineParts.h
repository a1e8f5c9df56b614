#pragma once

// Private to the engine: its network, web view and bar-code classes call through this, and nothing else does.

#include "engine/net/Http.h"
#include "engine/net/RpcChannel.h"
#include "engine/web/WebDocument.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Bitmap;
enum class QrErrorCorrection;

/// gRPC's side of a channel.
class RpcChannel::Wire {
public:
    virtual ~Wire();
    virtual Ref<RpcCall> Start(const CallSetup& setup) = 0;
    virtual RpcChannelState State() const = 0;
    virtual void Reconnect() = 0;
};

/// What the engine asks of the network and web libraries (gRPC, libcurl, litehtml, ZXing) and of its code over them.
/// They make half of the game's libraries, so they live in a library of their own, `libpomlet_online.so` beside the
/// engine's, which is opened the first time the game needs one of them: a start never waits for them to be loaded.
class OnlineParts {
public:
    virtual ~OnlineParts();

    // Addresses, as libcurl parses them (Url.h).
    virtual bool IsWebUrl(std::string_view url) = 0;
    virtual bool IsLoopback(std::string_view address) = 0;
    virtual std::optional<std::string> ResolveUrl(std::string_view base, std::string_view link) = 0;
    virtual std::string UrlDecode(std::string_view text) = 0;

    /// Runs the transfer on the thread that drives them all; it sets `finished` when it is done.
    virtual void StartTransfer(std::shared_ptr<HttpTransfer::Job> job) = 0;
    /// Has that thread look at the transfers again, after one was aborted.
    virtual void WakeTransfers() = 0;

    /// A channel that connects on its first call.
    virtual std::unique_ptr<RpcChannel::Wire> OpenChannel(const RpcChannelSettings& settings) = 0;

    virtual std::unique_ptr<WebDocument> ParsePage(const std::string& html, const std::string& url,
                                                   const WebResources& resources, Vec2 viewport) = 0;

    virtual std::optional<Bitmap> EncodeQrCode(const std::string& content, int size, int maxVersion,
                                               QrErrorCorrection level) = 0;
    virtual std::optional<std::string> DecodeQrCode(const Bitmap& picture) = 0;
};

/// The network and web library, opened on the first call. Throws `Error` when it cannot be opened.
OnlineParts& Online();

/// The library's entry, which returns its one implementation.
using OnlinePartsEntry = OnlineParts* (*)();
inline constexpr const char* OnlinePartsEntryName = "PomletOnlineParts";
inline constexpr const char* OnlinePartsLibraryName = "libpomlet_online.so";

} // namespace Engine
