/*
 * Serves the sandbox's web side over HTTP on the loopback address: files, pictures, pages,
 * uploads, a webhook and a store. Each routed request passes through the wrapper that Route makes,
 * which logs it, asks the backend for a fault to play, runs the handler unless the fault replaces
 * it, and then may damage the finished body. Handlers that change stored records do so through a
 * Context of their own and end with Commit. The server listens on one thread and serves
 * connections on others, so handlers can run at the same time.
 */
#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/render/Bitmap.h"
#include "sandbox/frame/Backend.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Endpoints.h"
#include "sandbox/frame/Secrets.h"
#include "sandbox/frame/StoreFront.h"
#include "sandbox/frame/Texts.h"
#include "sandbox/frame/ThreadGroup.h"
#include "sandbox/state/upload.pb.h"

#include <httplib.h>

#include <thread>

namespace Sandbox {

namespace {

namespace fs = std::filesystem;
using httplib::Request;
using httplib::Response;

constexpr const char* LoopbackHost = "127.0.0.1";
constexpr std::size_t MaxUploadBytes = 8 << 20;
constexpr std::size_t EntityTagLength = 16;

enum HttpStatus { Ok = 200, NotModified = 304, Forbidden = 403, NotFound = 404, UnsupportedMediaType = 415 };

// One job is one connection. Four threads stay once started, and further ones end after two idle
// seconds, the group's default. The library calls shutdown when it stops listening, which waits
// until the connections being served are done.
class ThreadPerConnection : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> job) override { threads.Start(std::move(job)); }
    void shutdown() override { threads.JoinAll(); }

private:
    /// A connection holds its thread while it is kept alive, so that the web has no bound but its own.
    ThreadGroup threads{{.name = "sandbox-web", .kept = 4}};
};

std::string ContentTypeOf(const fs::path& file)
{
    // Keys carry the dot and match by exact case, so a name ending in ".PNG" is sent as plain
    // bytes.
    static const std::map<fs::path, std::string> types{
        {".html", "text/html; charset=utf-8"},
        {".css", "text/css"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".jpg", "image/jpeg"},
    };
    const auto found = types.find(file.extension());
    return found == types.end() ? "application/octet-stream" : found->second;
}

/// Answers with a file of the folder; a name that would lead out of it is not found.
void ServeFile(const fs::path& folder, const std::string& name, Response& response)
{
    const auto bytes = Engine::Files::IsSafeRelativePath(name) ? Engine::Files::TryRead(folder / name) : std::nullopt;
    response.status = bytes ? Ok : NotFound;
    if (bytes)
        response.set_content(*bytes, ContentTypeOf(name));
}

/// The sample world draws its pictures as SVG, and the game reads PNG: "banner.png" is drawn from "banner.svg" when
/// there is no such PNG.
void ServePicture(const fs::path& folder, const std::string& name, Response& response)
{
    ServeFile(folder, name, response);
    const fs::path file(name);
    // NotFound stands for a missing file as well as for a refused name, so the name is checked
    // again before the folder is read for the drawing.
    if (response.status != NotFound || file.extension() != ".png" || !Engine::Files::IsSafeRelativePath(name))
        return;
    const auto drawing = Engine::Files::TryRead(folder / fs::path(file).replace_extension(".svg"));
    if (!drawing)
        return;
    try {
        response.set_content(Engine::Bitmap::FromSvg(*drawing).EncodePng(), ContentTypeOf(file));
        response.status = Ok;
    } catch (const std::exception&) {
        response.status = UnsupportedMediaType;
    }
}

// Tags the body by its content, so that a client which sends the tag back gets an empty 304 while
// the picture is unchanged. Call it once the body is final, since the tag is derived from it. The
// comparison is exact: a list of tags or a weak one gets the whole body.
void Revalidate(const Request& request, Response& response)
{
    const std::string tag = '"' + Digest(response.body).substr(0, EntityTagLength) + '"';
    response.set_header("ETag", tag);
    if (request.get_header_value("If-None-Match") == tag) {
        response.status = NotModified;
        response.body.clear();
    }
}

/// Announces the whole body but hangs up after half of it.
void CutShort(Response& response)
{
    // The provider runs after the handler has returned, so it holds its own copy of the body. For
    // 10 bytes it announces 10, writes 5 and returns false, which makes the library give up the
    // connection.
    const std::string body = std::exchange(response.body, {});
    response.set_content_provider(body.size(), "application/octet-stream",
                                  [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                      sink.write(body.data(), body.size() / 2);
                                      return false;
                                  });
}

// Inverts the second half and keeps the length: of 5 bytes, the first 2 stay and the last 3
// change. Only a check of the content can tell.
void Garble(std::string& body)
{
    for (std::size_t i = body.size() / 2; i < body.size(); ++i)
        body[i] = static_cast<char>(~body[i]);
}

/// The asset server, the image store, the web pages and the maintenance notice.
class WebEndpoint : public Endpoint {
public:
    explicit WebEndpoint(Backend& sharedBackend) : backend(sharedBackend)
    {
        server.Get("/assets/(.+)", Route(&WebEndpoint::GetAsset));
        server.Get("/images/(.+)", Route(&WebEndpoint::GetImage));
        server.Get("/pages/(.+)", Route(&WebEndpoint::GetPage));
        server.Get("/maintenance", Route(&WebEndpoint::GetMaintenance));
        server.Put("/uploads/(.+)", Route(&WebEndpoint::PutUpload));
        server.Post("/hooks/(.+)", Route(&WebEndpoint::PostHook));
        server.Get("/store/products", Route(&WebEndpoint::GetStoreProducts));
        server.Get("/store/unfinished", Route(&WebEndpoint::GetStoreUnfinished));
        server.Post("/store/purchase", Route(&WebEndpoint::PostStorePurchase));
        server.Post("/store/finish", Route(&WebEndpoint::PostStoreFinish));
        server.new_task_queue = [] { return new ThreadPerConnection; };
        server.set_payload_max_length(MaxUploadBytes);
        server.set_tcp_nodelay(true);
        server.set_keep_alive_max_count(1); // An idle connection would hold up stopping.

        // Binding comes before the thread starts, so a taken port throws while there is no thread
        // to join. The wait below matters to the destructor: stop() does nothing to a server that
        // is not running yet, and join() would then never return.
        Bind();
        listener = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }

    ~WebEndpoint() override
    {
        server.stop();
        listener.join();
    }

private:
    using Action = void (WebEndpoint::*)(const Request&, Response&);

    void Bind()
    {
        // The library's own options would share a taken port instead of failing.
        server.set_socket_options([this](int socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            // Kept for the call of listen below, which needs the raw socket.
            listeningSocket = socket;
        });
        // A reference into the shared options: with port 0, the port that the system picks is
        // written back there.
        int& port = backend.options.webPort;
        if (port == 0)
            port = server.bind_to_any_port(LoopbackHost);
        else if (!server.bind_to_port(LoopbackHost, port))
            throw PortTaken(port);
        // Its backlog of five would stall parallel downloads for a second at a time.
        listen(listeningSocket, SOMAXCONN);
    }

    httplib::Server::Handler Route(Action action)
    {
        return [this, action](const Request& request, Response& response) {
            backend.log.Add({request.path, request.get_header_value("If-None-Match"),
                             request.method == "POST" ? request.body : std::string()});
            const Fault fault = backend.faults.Strike(request.path);
            response.headers.insert(fault.headers.begin(), fault.headers.end());
            // Drop and Status replace the handler, so a purchase struck by them changes nothing.
            // Garble and CutShort let it run and commit first, and spoil only the answer.
            if (fault.effect == Fault::Effect::Drop)
                DropConnection(request.remote_port);
            else if (fault.effect == Fault::Effect::Status)
                response.status = fault.httpStatus;
            else
                (this->*action)(request, response);

            if (fault.effect == Fault::Effect::Garble)
                Garble(response.body);
            else if (fault.effect == Fault::Effect::CutShort)
                CutShort(response);
            backend.Trace(request.path, std::to_string(response.status));
        };
    }

    void GetAsset(const Request& request, Response& response)
    {
        ServeFile(backend.options.assetFolder, request.matches.str(1), response);
    }

    void GetImage(const Request& request, Response& response)
    {
        const std::string name = request.matches.str(1);
        // An uploaded picture takes precedence over the world's own of the same name. It is
        // copied, since the Context is gone at the end of this statement.
        const std::string uploaded = Context(backend).Shared<stored::Image>(name).png();
        if (uploaded.empty()) {
            ServePicture(backend.options.worldFolder / "images", name, response);
        } else {
            response.status = Ok;
            response.set_content(uploaded, ContentTypeOf(name));
        }
        if (response.status == Ok)
            Revalidate(request, response);
    }

    void GetPage(const Request& request, Response& response)
    {
        // The game names its pages without an extension: "pages/en/Howto".
        std::string name = request.matches.str(1);
        // "en/Howto" becomes "en/Howto.html", while "en/style.css" stays as it is.
        if (fs::path(name).extension().empty())
            name += ".html";
        ServeFile(backend.options.worldFolder / "pages", name, response);
        if (response.status == Ok && fs::path(name).extension() == ".html")
            response.body = WithWebAddress(response.body);
    }

    /// A page names the sandbox's own pages as "sandbox://", also inside an address that it hands on in a link's query.
    std::string WithWebAddress(const std::string& page) const
    {
        const std::string web = backend.WebUrl();
        const auto encoded = [](std::string_view address) {
            return Engine::ReplaceAll(Engine::ReplaceAll(address, ":", "%3A"), "/", "%2F");
        };
        // The second pass turns "sandbox%3A%2F%2F" into the web address with its colons and
        // slashes escaped too, so that it stays one value of the query.
        return Engine::ReplaceAll(Engine::ReplaceAll(page, WebPlaceholder, web), encoded(WebPlaceholder), encoded(web));
    }

    void GetMaintenance(const Request&, Response& response)
    {
        response.status = backend.underMaintenance ? Ok : NotFound;
    }

    /// Stands in for a chat service's incoming webhook: it takes any JSON post, which the call log keeps.
    void PostHook(const Request& request, Response& response)
    {
        // A prefix is enough, as the header may go on with "; charset=utf-8".
        const bool json = request.get_header_value("Content-Type").starts_with("application/json");
        response.status = json ? Ok : UnsupportedMediaType;
        response.set_content(json ? "ok" : "", "text/plain");
    }

    void GetStoreProducts(const Request& request, Response& response)
    {
        Context context(backend);
        Reply(StoreFront::Products(context, request.get_param_value("ids"), request.get_param_value("account")),
              response);
        context.Commit();
    }

    void GetStoreUnfinished(const Request& request, Response& response)
    {
        Context context(backend);
        Reply(StoreFront::Unfinished(context, request.get_param_value("account")), response);
        context.Commit();
    }

    // The answer leaves only after this handler returns, so the commit has run by the time the
    // client reads it. If StoreFront throws, Commit is not reached.
    void PostStorePurchase(const Request& request, Response& response)
    {
        Context context(backend);
        Reply(StoreFront::Purchase(context, request.body), response);
        context.Commit();
    }

    void PostStoreFinish(const Request& request, Response& response)
    {
        Context context(backend);
        Reply(StoreFront::Finish(context, request.body), response);
        context.Commit();
    }

    static void Reply(const StoreFront::Answer& answer, Response& response)
    {
        response.status = answer.status;
        response.set_content(answer.json, "application/json");
    }

    void PutUpload(const Request& request, Response& response)
    {
        Context context(backend);
        auto& upload = context.Shared<stored::Upload>(request.matches.str(1));
        // A mid of 0 means that the record names no player to upload for; the early returns leave
        // without a commit.
        if (upload.mid() == 0) {
            response.status = Forbidden;
            return;
        }
        // The storage keeps pictures only.
        const std::string type = request.get_header_value("Content-Type");
        if (type != "image/png" && type != "image/jpeg") {
            response.status = UnsupportedMediaType;
            return;
        }
        upload.set_png(request.body);
        context.Commit();
        response.status = Ok;
    }

    Backend& backend;
    httplib::Server server;
    int listeningSocket = -1;
    std::thread listener;
};

} // namespace

// Returns once the server is running, with options.webPort set to the port in use; throws
// PortTaken when a given port cannot be bound.
std::unique_ptr<Endpoint> StartWebEndpoint(Backend& backend)
{
    return std::make_unique<WebEndpoint>(backend);
}

} // namespace Sandbox
