#pragma once

#include "app/Prelude.h"
#include "app/core/ExternalServerDefine.h"
#include "app/core/ExternalUrl.h"
#include "app/core/tracking/UserEvent.h"
#include "engine/device/Attribution.h"

#include <filesystem>
#include <map>
#include <optional>

namespace Verant::Pomlet {

/// The addresses of the web pages in all languages.
struct ExternalWebUrlDefine {
    struct Item {
        ExternalUrlPage pageType;
        /// Japanese, English and Traditional Chinese, separated by commas. The first serves for those left out.
        std::string url;
    };

    ExternalUrl::Addresses GetSettings(std::string_view language) const;

    std::vector<Item> items;
};

/// Where a developer's game reports its errors: a chat channel's incoming webhook, whose address is a secret.
struct ErrorWebhookSettings {
    std::string url;
    std::optional<std::string> username;
    std::string icon;
};

/// What a deployment decides: which servers and pages the client talks to. docs/configuration.md tells the file's form.
class Configuration {
public:
    /// Throws an `Error` that names the file and what is wrong with it.
    static Configuration Load(const std::filesystem::path& file);
    static Configuration Parse(std::string_view json);

    int Fps() const { return fps; }
    /// The name of the first scene's `SceneType`.
    const std::string& DefaultSceneType() const { return defaultSceneType; }
    const std::string& BuildNo() const { return buildNo; }
    /// Whether the developer's tools are on: the debug canvas, the log capture and the menu of three fingers.
    bool Debug() const { return debug; }
    /// Only a configuration with the debug tools on reports errors to a webhook.
    const std::optional<ErrorWebhookSettings>& ErrorWebhook() const { return errorWebhook; }
    const ExternalServerDefine& ServerDefine() const { return serverParams; }
    const ExternalWebUrlDefine& ExternalUrl() const { return externalUrlDefine; }
    /// The host of the invitation links that the server makes; empty where the deployment has none.
    const std::string& InviteLinkDomain() const { return inviteLinkDomain; }

    /// The address of the device's store, where the desktop has a stand-in of it; empty where it has none.
    const std::string& StoreAddress() const { return storeAddress; }

    /// The password of the preferences and the encrypted bundles. Unless the configuration gives one, it is made at
    /// random on the first start and kept in a file that only the player can read.
    std::string Password() const;
    /// The install-attribution service's settings, when the deployment has an account there.
    const std::optional<Engine::AttributionSettings>& Attribution() const { return attribution; }
    /// The service's token for each event that it is told of.
    const std::map<UserEvent, std::string>& AttributionTokens() const { return attributionTokens; }

private:
    int fps = 60;
    std::string defaultSceneType = "Title";
    std::string buildNo = "0";
    bool debug = false;
    std::optional<ErrorWebhookSettings> errorWebhook;
    std::string secureParameter;
    std::string inviteLinkDomain;
    std::string storeAddress;
    ExternalServerDefine serverParams;
    ExternalWebUrlDefine externalUrlDefine;
    std::optional<Engine::AttributionSettings> attribution;
    std::map<UserEvent, std::string> attributionTokens;
};

} // namespace Verant::Pomlet
