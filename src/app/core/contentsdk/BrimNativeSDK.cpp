/*
 * Forwards the game's calls to the engine's ContentSdk, mostly as a method name with a list of
 * texts, and logs what comes back. initialize comes first: it hands over the JSON from
 * Configuration and the start listeners, and a successful start leads onInitialized to request the
 * web fingerprint id. showContentView passes its own listeners for the view's closing and status
 * changes. No state is kept here.
 */
#include "app/core/contentsdk/BrimNativeSDK.h"

#include "engine/core/Log.h"
#include "engine/device/ContentSdk.h"

#include <nlohmann/json.hpp>

namespace Verant::Pomlet::BrimNativeSDK {

namespace {

using Engine::ContentSdk;
using Engine::ContentSdkListener;
namespace Log = Engine::Log;

/// A quoted JSON string: the settings are the scene's, but a quote in them must not break the text.
std::string Quoted(const std::string& text)
{
    // With its default settings dump throws on text that is not valid UTF-8, so the settings must
    // be UTF-8.
    return nlohmann::json(text).dump();
}

void Call(const char* method, const std::vector<std::string>& arguments = {})
{
    // Logs the method's name without its arguments, so the user id given to setUserId stays out of
    // this line.
    Log::Debug("Content library: {0}", method);
    ContentSdk::Get().Call(method, arguments);
}

void onInitialized(bool success)
{
    // The request waits for the library's report of success; after a failed start it is not made.
    if (success)
        loadWebFingerPrintId();
    Log::Info("The content library started: {0}", success);
}

void onLogged(const std::string& message)
{
    Log::Debug("Content library says: {0}", message);
}

void onContentViewDismissed(const std::string& contentId, int responseCode)
{
    // The code can be read with the isContentView helpers of the header, such as -3 for cancelled;
    // here it is just logged.
    Log::Debug("The content view {0} closed with {1}.", contentId, responseCode);
}

void onContentViewStatusChanged(const std::string& contentId, int statusCode)
{
    Log::Debug("The content view {0} changed to {1}.", contentId, statusCode);
}

} // namespace

std::string Configuration(bool debug, bool sandbox, int appid, const std::string& lang, const std::string& securekey)
{
    // Joined by hand to keep the members in this order, since a default nlohmann::json object
    // would sort them by name. The flags and the number go in bare, the texts through Quoted.
    return "{\"debug\":" + std::string(debug ? "true" : "false") + ",\"sandbox\":" + (sandbox ? "true" : "false") +
           ",\"appid\":" + std::to_string(appid) + ",\"lang\":" + Quoted(lang) + ",\"securekey\":" + Quoted(securekey) +
           ", \"contentviewurl\":\"\"}";
}

void setCurrentAndroidActivity()
{
    Call("setActivity");
}

void initialize(bool debug, bool sandbox, int appid, const std::string& lang, const std::string& securekey)
{
    Log::Debug("Content library: initialize");
    ContentSdk::Get().Initialize(Configuration(debug, sandbox, appid, lang, securekey),
                                 ContentSdkListener{.onInitialized = &onInitialized, .onLogged = &onLogged});
}

void loadWebFingerPrintId()
{
    Call("loadWebFingerPrintId");
}

bool isAdSupportEnabled()
{
    Log::Debug("Content library: isAdSupportEnabled");
    // Ask returns the library's answer, which Call cannot, so the two questions write their log
    // lines themselves.
    return ContentSdk::Get().Ask("isAdSupportEnabled");
}

bool canOpenContentView()
{
    Log::Debug("Content library: canOpenContentView");
    return ContentSdk::Get().Ask("canOpenContentView");
}

void showContentView()
{
    Log::Debug("Content library: showContentView");
    ContentSdk::Get().ShowContentView(ContentSdkListener{.onLogged = &onLogged,
                                                         .onViewDismissed = &onContentViewDismissed,
                                                         .onViewStatusChanged = &onContentViewStatusChanged});
}

void dismissContentView()
{
    Call("dismissContentView");
}

void setUserId(const std::string& userId)
{
    Call("setUserId", {userId});
}

void performAction(const std::string& action, const std::string& actionType, int completeCount)
{
    // The arguments go by position and as text, so a count of 3 is sent as "3"; swapping them
    // would still compile.
    Call("performAction", {action, actionType, std::to_string(completeCount)});
}

void onApplicationWillEnterForeground()
{
    Call("onApplicationWillEnterForeground");
}

void onApplicationDidEnterBackground()
{
    Call("onApplicationDidEnterBackground");
}

} // namespace Verant::Pomlet::BrimNativeSDK
