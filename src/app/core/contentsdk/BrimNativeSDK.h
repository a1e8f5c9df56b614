#pragma once

#include <string>

namespace Verant::Pomlet {

/// The thin bridge to the maker's native content library: each call names the library's method and passes its
/// arguments in the library's order. The listeners only log what the library reports.
namespace BrimNativeSDK {

inline constexpr int CONTENTVIEW_RESPONSECODE_SUCCESS = 0;
inline constexpr int CONTENTVIEW_RESPONSECODE_INITFAIL = -1;
inline constexpr int CONTENTVIEW_RESPONSECODE_LOADFAIL = -2;
inline constexpr int CONTENTVIEW_RESPONSECODE_CANCELLED = -3;
inline constexpr int CONTENTVIEW_STATUSCODE_LINKOPENED = 1;
inline constexpr const char* QUEST_ACTION_TYPE_DAILY = "D";
inline constexpr const char* QUEST_ACTION_TYPE_TASK = "T";

/// The library's start-up settings, in the library's order of members.
std::string Configuration(bool debug, bool sandbox, int appid, const std::string& lang, const std::string& securekey);

void setCurrentAndroidActivity();
void initialize(bool debug, bool sandbox, int appid, const std::string& lang, const std::string& securekey);
void loadWebFingerPrintId();
bool isAdSupportEnabled();
bool canOpenContentView();
void showContentView();
void dismissContentView();
void setUserId(const std::string& userId);
void performAction(const std::string& action, const std::string& actionType, int completeCount);
void onApplicationWillEnterForeground();
void onApplicationDidEnterBackground();

inline bool isContentViewSuccess(int code)
{
    return code == CONTENTVIEW_RESPONSECODE_SUCCESS;
}
inline bool isContentViewInitFail(int code)
{
    return code == CONTENTVIEW_RESPONSECODE_INITFAIL;
}
inline bool isContentViewLoadFail(int code)
{
    return code == CONTENTVIEW_RESPONSECODE_LOADFAIL;
}
inline bool isContentViewCancelled(int code)
{
    return code == CONTENTVIEW_RESPONSECODE_CANCELLED;
}
inline bool isContentViewStatusChangedLinkOpened(int code)
{
    return code == CONTENTVIEW_STATUSCODE_LINKOPENED;
}

} // namespace BrimNativeSDK

} // namespace Verant::Pomlet
