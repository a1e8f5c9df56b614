/*
 * Turns a deployment's JSON text into a `Configuration`. `Load` reads the file and hands its text
 * to `Parse`, which fills the simple settings first and then the servers, the pages and the
 * attribution. Whatever is missing but required, or malformed, throws, so a caller gets a whole
 * configuration or none. `GetSettings` later picks one language's addresses out of the page list
 * that `ReadPages` built. `Password` stands apart: it may read or create a file each time it is
 * called.
 */
#include "app/core/Configuration.h"

#include "app/core/Q7Define.h"
#include "engine/core/Crypto.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/net/Url.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// A language's position here is the position of its address in a page's comma-separated text.
// `AddPagesBelow` writes by this order and `GetSettings` reads by it, so a reordering would mix up
// the languages of lists written out under "urls".
constexpr const char* LanguageOrder[] = {Q7Define::LanguageJapanese, Q7Define::LanguageEnglish,
                                         Q7Define::LanguageChineseTraditional};
// Written as hexadecimal, this makes a password of 48 characters. It counts only when the file is
// first made; existing ones keep their length.
constexpr std::size_t PasswordBytes = 24;

/// Letters, digits, dots, hyphens and a port: a host that an address cannot be bent out of.
bool IsHostName(std::string_view host)
{
    // An empty host passes, as there is no character to fail. `Parse` needs that for a deployment
    // without an invitation domain; `IsWebAddress` tests for emptiness itself.
    return std::ranges::all_of(host, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == ':';
    });
}

/// "http://" or "https://" and a plain host, checked without the network library, which the title must not wait for.
bool IsWebAddress(std::string_view address)
{
    for (const std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
        if (!address.starts_with(scheme))
            continue;
        // What follows the scheme is cut at the first "/", "?" or "#": "host:80/path" gives
        // "host:80". Without any of them the whole rest is the host. A "user@host" is refused
        // because of its "@".
        const std::string_view rest = address.substr(scheme.size());
        const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
        return !host.empty() && IsHostName(host);
    }
    return false;
}

/// Every page as "<base><language>/<name>".
void AddPagesBelow(const std::string& base, ExternalWebUrlDefine& define)
{
    for (const ExternalUrlPage page : EnumValues<ExternalUrlPage>()) {
        std::vector<std::string> addresses;
        // No slash is put between base and language, so the base has to end with one.
        for (const char* language : LanguageOrder)
            addresses.push_back(Format("{0}{1}/{2}", base, language, EnumName(page)));
        define.items.push_back({page, Join(addresses, ",")});
    }
}

ExternalWebUrlDefine ReadPages(const nlohmann::json& json)
{
    ExternalWebUrlDefine define;
    if (json.contains("pages"))
        AddPagesBelow(json.at("pages"), define);
    // These come after the entries from "pages", and `GetSettings` lets a later item replace an
    // earlier one of the same page. A deployment can so give one base address and still override
    // single pages.
    const auto urls = json.value("urls", nlohmann::json::object());
    for (const auto& [name, url] : urls.items()) {
        const auto page = ParseEnum<ExternalUrlPage>(name);
        if (!page)
            throw Error("there is no page \"{0}\"", name);
        define.items.push_back({*page, url});
    }
    return define;
}

void ReadAttribution(const nlohmann::json& json, std::optional<AttributionSettings>& settings,
                     std::map<UserEvent, std::string>& tokens)
{
    const auto found = json.find("attribution");
    if (found == json.end())
        return;
    const nlohmann::json& attribution = *found;
    AttributionSettings read;
    read.appToken = attribution.at("appToken").get<std::string>();
    // Only the exact text "production" selects production; a missing or misspelt value, even
    // "Production", stays in the sandbox.
    read.environment = attribution.value("environment", "sandbox") == "production"
                           ? AttributionSettings::Environment::Production
                           : AttributionSettings::Environment::Sandbox;
    const std::string level = attribution.value("logLevel", "Info");
    // An unknown level falls back to `Info` instead of throwing, unlike an unknown page name. Only
    // "Suppress" also sets the flag on the next line.
    read.logLevel = ParseEnum<AttributionSettings::LogLevel>(level).value_or(AttributionSettings::LogLevel::Info);
    read.allowSuppressedLog = read.logLevel == AttributionSettings::LogLevel::Suppress;
    read.sendInBackground = attribution.value("sendInBackground", read.sendInBackground);
    read.eventBuffering = attribution.value("eventBuffering", read.eventBuffering);
    read.launchDeferredLinks = attribution.value("launchDeferredLinks", read.launchDeferredLinks);
    settings = read;
    for (const auto& [name, token] : attribution.value("events", nlohmann::json::object()).items()) {
        const auto userEvent = ParseEnum<UserEvent>(name);
        if (!userEvent)
            throw Error("attribution names no event \"{0}\"", name);
        tokens[*userEvent] = token.get<std::string>();
    }
}

} // namespace

ExternalUrl::Addresses ExternalWebUrlDefine::GetSettings(std::string_view language) const
{
    // For a language that is not listed, `find` gives the end, so the index is 3 and pages with an
    // address are left out. For a listed one with too few parts, the first serves: "a,b" gives "b"
    // at index 1 and "a" at index 2.
    const auto index = static_cast<std::size_t>(std::ranges::find(LanguageOrder, language) - std::begin(LanguageOrder));
    ExternalUrl::Addresses addresses;
    for (const auto& [page, url] : items) {
        const auto parts = Split(url, ",");
        if (url.empty() || index < std::size(LanguageOrder))
            addresses[page] = parts[index < parts.size() ? index : 0];
    }
    return addresses;
}

Configuration Configuration::Load(const std::filesystem::path& file)
{
    // Kept outside the `try`, so an error in reading goes on as it is; only what `Parse` throws
    // gets the file's name put before it.
    const std::string text = Files::Read(file);
    try {
        return Parse(text);
    } catch (const std::exception& error) {
        throw Error("{0}: {1}", file.string(), error.what());
    }
}

Configuration Configuration::Parse(std::string_view text)
{
    const auto json = nlohmann::json::parse(text);
    Configuration result;
    result.fps = json.value("fps", result.fps);
    result.defaultSceneType = json.value("defaultSceneType", result.defaultSceneType);
    result.buildNo = json.value("buildNo", result.buildNo);
    result.debug = json.value("debug", result.debug);
    // `debug` must have been read by now. While it is off, the entry is not even looked into, so
    // the webhook's address is not kept. With it on, "url" is required.
    if (const auto hook = json.find("errorWebhook"); result.debug && hook != json.end()) {
        ErrorWebhookSettings settings{.url = hook->at("url").get<std::string>(), .icon = hook->value("icon", "")};
        if (hook->contains("username"))
            settings.username = hook->at("username").get<std::string>();
        result.errorWebhook = std::move(settings);
    }
    result.secureParameter = json.value("secureParameter", "");
    result.inviteLinkDomain = json.value("inviteLinkDomain", "");
    if (!IsHostName(result.inviteLinkDomain))
        throw Error("inviteLinkDomain is no host name: {0}", result.inviteLinkDomain);
    result.storeAddress = json.value("store", "");
    // Empty stands for no store and is let through; the address check alone would refuse it.
    if (!result.storeAddress.empty() && !IsWebAddress(result.storeAddress))
        throw Error("store is no web address: {0}", result.storeAddress);
    // The one member of the root that must be there: `at` throws without it, where `value` would
    // give a default.
    result.serverParams = ExternalServerDefine::FromJson(json.at("servers"));
    result.externalUrlDefine = ReadPages(json);
    ReadAttribution(json, result.attribution, result.attributionTokens);
    // Keeps `Default()` from throwing on any configuration that was parsed.
    if (result.serverParams.List().empty())
        throw Error("it lists no server");
    return result;
}

std::string Configuration::Password() const
{
    // A password in the configuration wins over the file, which is then neither read nor made.
    if (!secureParameter.empty())
        return secureParameter;
    // Beside the preferences, which are lost without it. An unreadable one is an error, never a reason for a new one.
    const auto file = Files::FolderPath(Files::Folder::Data) / "secure-parameter";
    if (!Files::Exists(file))
        Files::Write(file, Crypto::ToHex(Crypto::RandomBytes(PasswordBytes)), Files::WriteMode::Secret);
    // The new password is read back too, so the first start takes the same path as later ones.
    return Files::Read(file);
}

} // namespace Verant::Pomlet
