/*
 * Carries data between the game and the web pages it shows. Towards a page, it builds the
 * setFormVal script and fills the placeholders of an address with the player's code and nickname.
 * From a page, ParseWebViewMessage takes a message, decodes and fills the address it names and
 * opens it in the browser, or passes a scheme parameter to the caller's handler. Each text is
 * encoded for the place it ends up in: JSON inside a script string for the form, form encoding for
 * a nickname in an address.
 */
#include "app/core/WebViewDefine.h"

#include "app/core/NotAvailable.h"
#include "app/core/TimeUtility.h"
#include "app/core/Version.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/device/DeviceInfo.h"
#include "engine/net/Url.h"
#include "engine/web/WebMessage.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Verant::Pomlet::WebViewDefine {

namespace {

constexpr std::string_view MyCodePlaceholder = "[mycode_value]";
constexpr std::string_view UserNamePlaceholder = "[username_value]";
constexpr std::string_view SchemeParameter = "param=";

/// A JSON text, for inside a single-quoted script string: its backslashes and quotes are escaped once more.
std::string ScriptJsonString(std::string_view text)
{
    // Non-ASCII letters and line separators become \u escapes, which no script misreads.
    const std::string json =
        nlohmann::json(std::string(text)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    std::string escaped;
    for (const char character : json) {
        // The script engine strips one level of backslashes before the JSON is parsed, so each
        // must be doubled: a quote that JSON writes as \" leaves here as \\" and arrives as \"
        // again. JSON leaves an apostrophe bare, yet it would end the script string.
        if (character == '\\' || character == '\'')
            escaped += '\\';
        escaped += character;
    }
    return escaped;
}

std::string VersionCode()
{
    // The version "1.0.0" becomes "100". The text must hold a digit, as std::stoll throws when
    // there is nothing to convert.
    std::string digits(Version::Text);
    std::erase(digits, '.');
    // Read as a number, as the forms do: "0.1.0" is 10.
    return std::to_string(std::stoll(digits));
}

/// Form encoding of the UTF-8 bytes: letters, digits and "-_.*" stay, a blank is "+".
std::string FormEncode(std::string_view text)
{
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char character : text) {
        // A byte above 127 can be negative as a plain char, which std::isalnum does not accept and
        // which would give a negative index into Hex. As unsigned bytes, "é" (C3 A9) becomes
        // "%C3%A9".
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte) || character == '-' || character == '_' || character == '.' || character == '*') {
            encoded += character;
        } else if (character == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 15];
        }
    }
    return encoded;
}

} // namespace

std::string GetSetFormValText(std::string_view mycode, std::string_view nickname)
{
    const DeviceInfo& device = DeviceInfo::Get();
    // Read from the device's clock, so the script can be built before the server clock is
    // synchronised.
    const std::int64_t localMilliseconds = TimeUtility::UtcDateTimeToServerTime(DateTime::LocalNow());
    // The values are finished JSON: texts come quoted from ScriptJsonString, while numbers go in
    // bare. The loop below adds nothing around them, so a new text member must be passed through
    // ScriptJsonString too.
    const std::pair<std::string_view, std::string> members[] = {
        {"mycode", ScriptJsonString(mycode)},
        {"nickname", ScriptJsonString(nickname)},
        {"appid", std::to_string(Version::APPID)},
        {"versioncode", VersionCode()},
        {"os", ScriptJsonString(device.OperatingSystem())},
        {"deviceid", ScriptJsonString(device.UniqueId())},
        {"devicename", ScriptJsonString(device.Name())},
        {"devicemodel", ScriptJsonString(device.Model())},
        {"svrtimemsec", std::to_string(localMilliseconds)},
    };
    std::string object = "{";
    for (const auto& [key, value] : members) {
        // A size of 1 means that only the opening brace is there, so the first member gets no
        // comma.
        if (object.size() > 1)
            object += ", ";
        object += "\"" + std::string(key) + "\": " + value;
    }
    object += "}";
    return "setFormVal('" + object + "');";
}

std::string ReplaceMyCodeAndNickName(std::string_view url, std::string_view mycode, std::string_view nickname)
{
    // The nickname goes in last, so its text is not searched for the code's placeholder.
    return ReplaceAll(ReplaceAll(url, MyCodePlaceholder, mycode), UserNamePlaceholder, FormEncode(nickname));
}

void ParseWebViewMessage(const WebMessage& message, std::string_view mycode, std::string_view nickname,
                         const SchemeHandler& onScheme)
{
    if (message.path == "open") {
        const auto url = message.arguments.find("url");
        if (url == message.arguments.end())
            return;
        // Decoding comes before filling, so character references are undone in the page's own text
        // and not in the player's values. The check below then sees the final address, the same
        // one that would be opened.
        const std::string address = ReplaceMyCodeAndNickName(HtmlDecode(url->second), mycode, nickname);
        // A page may name any address: only web pages go to the browser.
        if (IsWebUrl(address))
            OpenInBrowser(address);
        else
            Log::Warning("[WebView] a page asked to open \"{0}\", which is no web address", address);
    } else if (message.path == "scheme") {
        const auto at = message.raw.find(SchemeParameter);
        // Takes everything after the first "param=" to the end, further ampersands included:
        // "scheme?param=a&b=c" hands over "a&b=c", with nothing decoded.
        const std::string parameter = at == std::string::npos ? "" : message.raw.substr(at + SchemeParameter.size());
        if (!parameter.empty())
            onScheme(parameter);
    }
}

std::string OriginOf(std::string_view url)
{
    if (!IsWebUrl(url))
        return {};
    const auto hostStart = url.find("://") + 3;
    // When no path, query or fragment follows the host, this is npos and substr keeps the whole
    // address. Lower-casing lets origins that differ just in case compare equal.
    const auto hostEnd = url.find_first_of("/?#", hostStart);
    return ToLower(url.substr(0, hostEnd));
}

std::string HtmlDecode(std::string_view text)
{
    static constexpr std::pair<std::string_view, std::string_view> Named[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"},
    };
    std::string decoded;
    // A single pass that does not look again at what it wrote: "&amp;lt;" becomes "&lt;" and not
    // "<". An unknown reference is copied character by character.
    for (std::size_t at = 0; at < text.size();) {
        const auto named =
            std::ranges::find_if(Named, [&](const auto& entity) { return text.substr(at).starts_with(entity.first); });
        if (named != std::end(Named)) {
            decoded += named->second;
            at += named->first.size();
        } else {
            decoded += text[at++];
        }
    }
    return decoded;
}

} // namespace Verant::Pomlet::WebViewDefine
