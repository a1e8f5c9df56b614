#pragma once

#include "engine/device/AppStore.h"
#include "engine/device/Attribution.h"
#include "engine/device/Browser.h"
#include "engine/device/Clipboard.h"
#include "engine/device/ContentSdk.h"
#include "engine/device/DeviceCamera.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/MobileBackend.h"
#include "engine/device/Permissions.h"
#include "engine/device/PhotoLibrary.h"
#include "engine/device/Reachability.h"
#include "engine/device/ShareSheet.h"

#include <set>

// Forms of the device services that touch nothing outside the test. Their public fields hold what the game did with
// them, and what they answer.
namespace Engine {

struct RecordingClipboard final : Clipboard::StandIn {
    std::string Text() const override { return text; }
    void SetText(const std::string& copied) override { text = copied; }

    std::string text;
};

struct RecordingBrowser final : Browser::StandIn {
    bool Launch(const std::string& url) override;

    std::vector<std::string> opened;
    /// False stands for a device without a browser: nothing opens.
    bool launches = true;
};

struct RecordingReachability final : Reachability::StandIn {
    std::vector<NetworkAddress> Addresses() const override { return online ? addresses : decltype(addresses)(); }

    bool online = true;
    std::vector<NetworkAddress> addresses = {{"eth0", NetworkKind::Ethernet, AddressFamily::IPv4, "192.0.2.1"}};
};

struct RecordingDeviceInfo final : DeviceInfo::StandIn {
    std::string UniqueId() const override { return uniqueId; }
    std::string Name() const override { return name; }
    std::string Model() const override { return model; }
    std::string OperatingSystem() const override { return operatingSystem; }
    std::string Language() const override { return language; }
    long long SystemMemoryMegabytes() const override { return systemMemoryMegabytes; }

    std::string uniqueId = "00112233445566778899aabbccddeeff";
    std::string name = "test-device";
    std::string model = "Test Model";
    std::string operatingSystem = "Test OS 1";
    std::string language = "en";
    long long systemMemoryMegabytes = 4096;
};

struct RecordingPermissions final : Permissions::StandIn {
    enum class Answer { Grant, Decline, DeclineForGood };

    bool IsGranted(Permission permission) const override { return granted.contains(permission); }
    void Request(Permission permission) override;
    bool CanAskAgain(Permission permission) const override;
    bool OpenSettings() override;

    Answer answer = Answer::Grant;
    std::set<Permission> granted;
    std::set<Permission> requested;
    int settingsOpened = 0;
    /// Whether the device has settings to open.
    bool hasSettings = true;
};

struct RecordingLocalNotifications final : LocalNotifications::StandIn {
    void Show(const LocalNotification& notification) override { shown.push_back(notification); }

    std::vector<LocalNotification> shown;
};

struct RecordingPhotoLibrary final : PhotoLibrary::StandIn {
    bool Save(const std::string& fileName, std::string_view fileBytes) override;
    /// In the order of their names.
    std::vector<std::string> List() const override;
    std::optional<std::string> Load(const std::string& fileName) const override;

    bool works = true;
    /// By the name kept: a second "a.png" is "a-2.png".
    std::map<std::string, std::string> saved;
};

struct RecordingShareSheet final : ShareSheet::StandIn {
    bool Share(const SharedItem& item) override;

    /// Whether the device has an app to share with; without one nothing is shared.
    bool works = true;
    std::vector<SharedItem> shared;
};

struct RecordingDeviceCamera final : DeviceCamera::StandIn {
    std::vector<CameraDevice> Devices() const override { return scene ? devices : std::vector<CameraDevice>(); }
    bool Start(const std::string& device, Vec2Int requestedSize, int requestedFramesPerSecond) override;
    void Stop() override { isRunning = false; }
    bool IsPlaying() const override { return isRunning; }
    std::shared_ptr<const Bitmap> Frame() const override { return isRunning ? scene : nullptr; }
    int RotationAngle() const override { return rotationAngle; }
    bool IsVerticallyMirrored() const override { return verticallyMirrored; }

    /// What the camera sees; without it the device lists no camera.
    std::shared_ptr<const Bitmap> scene;
    std::vector<CameraDevice> devices = {{"front", true}, {"back", false}};
    int rotationAngle = 0;
    bool verticallyMirrored = false;

    bool isRunning = false;
    /// What the last start asked for.
    std::string started;
    Vec2Int requestedSize{};
    int requestedFramesPerSecond = 0;
};

struct RecordingMobileBackend final : MobileBackend::StandIn {
    using Parameters = std::map<std::string, std::string>;

    Task<bool> Start() override;
    Task<bool> RequestPushPermission() override;
    Task<std::optional<std::string>> FetchPushToken() override;
    void LogEvent(const std::string& name, const Parameters& values) override { events.emplace_back(name, values); }
    void SetCrashReportUser(const std::string& userId) override { crashReportUser = userId; }

    /// False as on the desktop, until a test wants the service.
    bool isAvailable = false;
    std::optional<std::string> pushToken = "test-push-token";
    int permissionRequests = 0;
    std::vector<std::pair<std::string, Parameters>> events;
    std::string crashReportUser;
};

struct RecordingAttribution final : Attribution::StandIn {
    bool Start(const AttributionSettings& settings) override;
    void SetPushToken(const std::string& token) override { pushToken = token; }
    void Track(const AttributionEvent& event) override { events.push_back(event); }

    std::vector<AttributionSettings> starts;
    std::string pushToken;
    std::vector<AttributionEvent> events;
};

struct RecordingContentSdk final : ContentSdk::StandIn {
    void Initialize(const std::string& configuration, ContentSdkListener listener) override;
    void ShowContentView(ContentSdkListener listener) override;
    void Call(const std::string& method, const std::vector<std::string>& arguments) override;
    bool Ask(const std::string&) override { return answer; }

    /// What initialising reports and every question is answered with.
    bool answer = true;
    /// Each as "method(first, second)".
    std::vector<std::string> calls;
};

/// Records the store's purchases and passes them on to the desktop form, which speaks to the sandbox's store. A test
/// may answer the next purchases itself, as a player who steps back in the store's sheet or a store that fails.
struct RecordingAppStore final : AppStore::StandIn {
    void SetAddress(std::string address) override { AppStore::Desktop().SetAddress(std::move(address)); }
    bool Available() const override { return AppStore::Desktop().Available(); }
    Task<std::optional<std::vector<StoreProduct>>> LoadProducts(std::vector<std::string> ids,
                                                                std::string account) override;
    Task<StorePurchaseResult> Purchase(std::string productId, std::string account, std::string orderNo) override;
    Task<std::optional<std::vector<StoreTransaction>>> Unfinished(std::string account) override;
    Task<bool> Finish(std::string transactionId) override;

    /// What the next purchases answer, in place of the store.
    std::optional<StoreOutcome> answer;
    /// The product of each purchase asked for.
    std::vector<std::string> purchases;
    std::vector<std::string> finished;
};

/// Stands in for the whole device while it lives.
struct RecordingDevice {
    RecordingClipboard clipboard;
    RecordingBrowser browser;
    RecordingReachability reachability;
    RecordingDeviceInfo info;
    RecordingPermissions permissions;
    RecordingLocalNotifications notifications;
    RecordingPhotoLibrary photos;
    RecordingShareSheet shareSheet;
    RecordingDeviceCamera camera;
    RecordingMobileBackend backend;
    RecordingAttribution attribution;
    RecordingContentSdk contentSdk;
    RecordingAppStore appStore;
};

} // namespace Engine
