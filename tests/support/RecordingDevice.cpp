/*
 * Answers for a device's services from memory and keeps what it was asked, so that a test can look
 * at it afterwards. The browser, photo library and share sheet keep only what they accept, whereas
 * permission requests, camera starts and purchases are noted whatever the outcome. The store hands
 * its work on to AppStore::Desktop(), except for a purchase whose answer is set. The content
 * listeners are called before the call that takes them returns.
 */
#include "support/RecordingDevice.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

#include <algorithm>

namespace Engine {

bool RecordingBrowser::Launch(const std::string& url)
{
    if (!launches)
        return false;
    opened.push_back(url);
    return true;
}

void RecordingPermissions::Request(Permission permission)
{
    requested.insert(permission);
    if (answer == Answer::Grant)
        granted.insert(permission);
}

bool RecordingPermissions::CanAskAgain(Permission permission) const
{
    // False before the first request, even where the answer is to decline.
    return answer == Answer::Decline && requested.contains(permission);
}

bool RecordingPermissions::OpenSettings()
{
    if (!hasSettings)
        return false;
    ++settingsOpened;
    return true;
}

bool RecordingPhotoLibrary::Save(const std::string& fileName, std::string_view fileBytes)
{
    // As a device does, a second picture of a name takes the next free one.
    if (!works)
        return false;
    std::string name = fileName;
    // Without a dot, rfind gives npos and the minimum turns it into the full length, so the number
    // goes to the end: "cat.png" becomes "cat-2.png" and "cat" becomes "cat-2".
    const std::size_t dot = std::min(fileName.rfind('.'), fileName.size());
    // Built from the given name each time, so that a third picture is "cat-3.png" and not
    // "cat-2-3.png".
    for (int number = 2; saved.contains(name); ++number)
        name = fileName.substr(0, dot) + "-" + std::to_string(number) + fileName.substr(dot);
    saved[name] = fileBytes;
    return true;
}

std::vector<std::string> RecordingPhotoLibrary::List() const
{
    std::vector<std::string> names;
    names.reserve(saved.size());
    for (const auto& [name, bytes] : saved)
        names.push_back(name);
    return names;
}

std::optional<std::string> RecordingPhotoLibrary::Load(const std::string& fileName) const
{
    const auto found = saved.find(fileName);
    return found == saved.end() ? std::nullopt : std::optional(found->second);
}

bool RecordingDeviceCamera::Start(const std::string& device, Vec2Int size, int framesPerSecond)
{
    // Kept before the device is looked up, so a start that fails on an unlisted name still shows
    // what was asked.
    started = device;
    requestedSize = size;
    requestedFramesPerSecond = framesPerSecond;
    const bool listed = std::ranges::any_of(Devices(), [&](const CameraDevice& each) { return each.name == device; });
    return isRunning = listed;
}

bool RecordingShareSheet::Share(const SharedItem& item)
{
    if (!works)
        return false;
    shared.push_back(item);
    return true;
}

Task<bool> RecordingMobileBackend::Start()
{
    // The task is already complete when it is returned, so a caller gets its result without
    // waiting.
    return CompletedTask(isAvailable);
}

Task<bool> RecordingMobileBackend::RequestPushPermission()
{
    ++permissionRequests;
    return CompletedTask(isAvailable);
}

Task<std::optional<std::string>> RecordingMobileBackend::FetchPushToken()
{
    return CompletedTask(isAvailable ? pushToken : std::nullopt);
}

Task<std::optional<std::vector<StoreProduct>>> RecordingAppStore::LoadProducts(std::vector<std::string> ids,
                                                                               std::string account)
{
    return AppStore::Desktop().LoadProducts(std::move(ids), std::move(account));
}

Task<StorePurchaseResult> RecordingAppStore::Purchase(std::string productId, std::string account, std::string orderNo)
{
    // Copied here first, because the identifier is moved away below.
    purchases.push_back(productId);
    // A set answer carries only its outcome and never reaches the desktop store.
    if (answer)
        return CompletedTask(StorePurchaseResult{.outcome = *answer});
    return AppStore::Desktop().Purchase(std::move(productId), std::move(account), std::move(orderNo));
}

Task<std::optional<std::vector<StoreTransaction>>> RecordingAppStore::Unfinished(std::string account)
{
    return AppStore::Desktop().Unfinished(std::move(account));
}

Task<bool> RecordingAppStore::Finish(std::string transactionId)
{
    finished.push_back(transactionId);
    return AppStore::Desktop().Finish(std::move(transactionId));
}

bool RecordingAttribution::Start(const AttributionSettings& settings)
{
    starts.push_back(settings);
    return true;
}

void RecordingContentSdk::Initialize(const std::string& configuration, ContentSdkListener listener)
{
    // Noted before the listener runs, so calls that it makes in turn come later in the list.
    Call("initialize", {configuration});
    listener.onInitialized(answer);
}

void RecordingContentSdk::ShowContentView(ContentSdkListener listener)
{
    Call("showContentView", {});
    listener.onViewDismissed("", 0);
}

void RecordingContentSdk::Call(const std::string& method, const std::vector<std::string>& arguments)
{
    // One string for each call, with empty brackets when it has no arguments: "showContentView()".
    calls.push_back(Format("{0}({1})", method, Join(arguments, ", ")));
}

} // namespace Engine
