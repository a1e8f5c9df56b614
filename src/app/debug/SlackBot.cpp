/*
 * Turns an error into a JSON message and posts it to the configured address. Post compares each
 * error with the one it remembered last, drops an immediate repeat, and otherwise has Body build
 * the text to send.
 */
#include "app/debug/SlackBot.h"

#include "engine/core/Log.h"
#include "engine/core/Unicode.h"
#include "engine/net/Fetch.h"

#include <nlohmann/json.hpp>

namespace Verant::Pomlet {

namespace {

constexpr std::string_view AttachmentColor = "#D00000";
constexpr double PostTimeoutSeconds = 30;

} // namespace

SlackBot::SlackBot(std::string url, std::string buildNo, std::optional<std::string> username, std::string icon)
    : url(std::move(url)), buildNo(std::move(buildNo)), username(std::move(username)), icon(std::move(icon))
{}

std::string SlackBot::Body(const std::string& error, const std::string& stackTrace, const std::string& userId,
                           const std::string& serverName) const
{
    const PostData data{
        .username = username.value_or(""),
        .icon_emoji = icon,
        .text = "build no: " + buildNo + " / user: " + userId + " / server: " + serverName + "\n" + error,
        .attachments = {{.text = stackTrace, .color = std::string(AttachmentColor)}},
    };
    // An ordered object keeps the fields in the order the chat service documents them.
    nlohmann::ordered_json body;
    body["username"] = data.username;
    body["icon_emoji"] = data.icon_emoji;
    body["text"] = data.text;
    body["attachments"] = nlohmann::ordered_json::array();
    for (const Attachments& attachment : data.attachments)
        body["attachments"].push_back({{"text", attachment.text}, {"color", attachment.color}});
    // The text is compact and leaves non-ASCII characters unescaped. Invalid UTF-8 in an error or
    // trace is replaced; under the library's default handler, dump would throw and the report
    // would be lost.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Task<> SlackBot::Post(std::string error, std::string stackTrace, std::string userId, std::string serverName)
{
    // Both remembered values are set together, so the second may be read once the first is there.
    // Only the last error counts: A, A, B, A sends three reports.
    if (lastError && *lastError == error && stackTrace.starts_with(*lastStackTrace))
        co_return;
    // Remembered before the wait, so a repeat that arrives while the request is under way is
    // dropped too. It stays remembered when sending fails, so an immediate repeat is no retry.
    lastError = error;
    lastStackTrace = Utf16Substring(stackTrace, 0, StackTraceKey);
    const HttpResponse response = co_await Fetch(HttpRequest{
        .url = url,
        .method = HttpMethod::Post,
        .headers = {{"Content-Type", "application/json; charset=UTF-8"}},
        .body = Body(error, stackTrace, userId, serverName),
        .timeoutSeconds = PostTimeoutSeconds,
    });
    // Neither the address nor the transfer's own message, which may quote it, goes to the log.
    if (!response.Succeeded())
        Log::Warning("The error report could not be sent (status {0}).", response.status);
}

} // namespace Verant::Pomlet
