#pragma once

#include "app/Prelude.h"

#include <optional>
#include <string>

namespace Verant::Pomlet {

/// Reports an error, with the build, the player and the server, to the team's chat channel through its incoming
/// webhook, and passes over an immediate repeat of the error that it reported last. The webhook's address is a secret
/// of the team: it comes from a developer's configuration, and is never written to the log.
class SlackBot final : public Object {
public:
    /// The first this many UTF-16 units of a stack trace tell a repeat.
    static constexpr int StackTraceKey = 250;

    /// The request's body, its fields in this order under these names.
    struct Attachments {
        std::string text;
        std::string color;
    };
    struct PostData {
        std::string username;
        std::string icon_emoji;
        std::string text;
        std::vector<Attachments> attachments;
    };

    SlackBot(std::string url, std::string buildNo, std::optional<std::string> username, std::string icon);

    /// Sends one report, or none for a repeat. Not awaited; a failure is logged as a warning.
    Task<> Post(std::string error, std::string stackTrace, std::string userId, std::string serverName);
    /// The body of a report, as JSON.
    std::string Body(const std::string& error, const std::string& stackTrace, const std::string& userId,
                     const std::string& serverName) const;

private:
    std::string url;
    std::string buildNo;
    std::optional<std::string> username;
    std::string icon;
    std::optional<std::string> lastError;
    std::optional<std::string> lastStackTrace;
};

} // namespace Verant::Pomlet
