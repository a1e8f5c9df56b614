#pragma once

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The server environments that the configuration lists.
class ExternalServerDefine {
public:
    /// The addresses of one environment.
    struct Server {
        std::string name = {};
        /// "host:port" of the game API.
        std::string api = {};
        bool secure = false;
        /// The base address of the asset server.
        std::string asset = {};
        std::string maintenanceAndroidUrl = {};
        std::string maintenanceIosUrl = {};
        std::vector<std::string> nginxDomains = {};
        /// "host:port" of the chat server.
        std::string chatServer = {};
        bool chatSecure = false;
        /// How long a call to the game API or a single call to the chat server waits for its answer before it is
        /// told as a lost connection; 0 or less waits as long as it takes. The chat's streams wait for ever.
        double answerSeconds = 60;

        /// The page that answers while the servers are under maintenance. The desktop shares the Android build's.
        const std::string& MaintenanceUrl() const { return maintenanceAndroidUrl; }
        /// `answerSeconds` as a channel takes it: zero for no limit.
        std::chrono::milliseconds AnswerWithin() const;
    };

    explicit ExternalServerDefine(std::vector<Server> entries = {}) : servers(std::move(entries)) {}

    /// Reads a JSON list of entries, whose keys are the names of `Server`'s fields. Throws on a wrong type.
    static ExternalServerDefine FromJson(const nlohmann::json& list);

    /// The first entry. Throws when there is none.
    const Server& Default() const;
    const std::vector<Server>& List() const { return servers; }

private:
    std::vector<Server> servers;
};

} // namespace Verant::Pomlet
