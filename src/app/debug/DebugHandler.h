#pragma once

#include "app/Prelude.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/develop/DebugInformation.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Text;
}
namespace Trellis {
class SceneCore;
class SceneHandlerCore;
} // namespace Trellis

namespace Verant::Pomlet {

class IApplicationProvider;
class DebugDialog;
class DebugLogLayer;
class SlackBot;
class UserPrefs;

/// The developer's overlay, on the root object where the configuration turns the debug tools on. It keeps the last
/// lines of the log, opens the main debug window when three fingers rest on the screen for half a second, shows a box
/// of status lines, the log view and the ways into the developer scenes, and hands the main window to each scene that
/// loads so that it adds its own entries.
class DebugHandler final : public Component {
public:
    /// The cache never reaches this many lines: the one that would is dropped with the oldest.
    static constexpr int LogCacheCount = 1000;
    static constexpr double GestureSeconds = 0.5;
    static constexpr int GestureFingers = 3;
    /// The longest a line of the log view runs, in UTF-16 units.
    static constexpr int LogLineLength = 500;

    /// The kinds of log line, in the order the log view knows them.
    enum class LogType { Error, Assert, Warning, Log, Exception };

    /// One captured line of the log.
    struct LogItem {
        /// The local time of capture, "[HH:mm:ss.ff]".
        std::string date;
        LogType type = LogType::Log;
        /// Its lines, trimmed, without the empty ones.
        std::string body;

        std::string ToCopyString() const;
        /// On one line, its type in colour, cut to `LogLineLength`.
        std::string ToLogString() const;
    };

    /// "mid: 1234", or nothing before the player's data is there.
    class AccountMid final : public Trellis::Develop::IContent<std::string> {
    public:
        explicit AccountMid(Weak<IApplicationProvider> owner) : Operator(std::move(owner)) {}
        std::string GetValue() const override;
        Weak<IApplicationProvider> Operator;
    };
    /// The server's clock in the device's time, or nothing before it is synchronised.
    class UserTime final : public Trellis::Develop::IContent<std::string> {
    public:
        std::string GetValue() const override;
    };
    /// "Server : " and the server entry chosen last.
    class ServerType final : public Trellis::Develop::IContent<std::string> {
    public:
        std::string GetValue() const override;
    };
    class DeviceModel final : public Trellis::Develop::IContent<std::string> {
    public:
        std::string GetValue() const override;
    };
    /// "OSVersion : " and the system's description up to its first "/".
    class OSVersion final : public Trellis::Develop::IContent<std::string> {
    public:
        std::string GetValue() const override;
    };

    ~DebugHandler() override;

    /// Starts capturing the log, watching for the gesture and following the scenes.
    void Initialize(std::string buildNumber, IApplicationProvider& applicationOperator,
                    Trellis::SceneHandlerCore& sceneHandler, UserPrefs& userPrefs);
    /// Reports each error of the log there from now on.
    void SetErrorReporter(Ref<SlackBot> reporter) { errorReporter = std::move(reporter); }
    /// Stops the capture; the rest goes on working.
    void Dispose();

    /// Opens a further debug window at a position of the screen, set up to open its own further windows the same way.
    Task<Ref<DebugDialog>> Open(std::string title, Vec2 screen);
    /// Opens the main window there unless it is open, and lets the scenes add their entries to it.
    void OpenDialog(Vec2 screen);
    void OnLoadScene(Trellis::SceneCore& scene);
    void OnUnloadScene(Trellis::SceneCore& scene);
    /// A notice on the general channel about ten seconds from now.
    void TestPush();
    /// Where the first finger is, or the pointer when none is held.
    static Vec2 GetInputPosition();

    /// Opens the log view, or closes it when it is open.
    void OpenLogView();
    void ClearCache();
    /// A window of one button for each moment of the cache, which copies that line.
    void CreateSelectLogDialog();
    void CopyLog(const std::string& text);
    /// Starts keeping the log's lines, whichever thread writes them; `Initialize` does it.
    void StartLogCapture();
    /// Keeps one line of the log; on the main thread.
    void LogMessageReceived(std::string_view message, LogType type, DateTime capturedUtc);

    /// The newest first.
    const std::deque<LogItem>& LogCache() const { return logCache; }
    bool EnvironmentEnabled() const { return environmentEnabled; }
    void SetEnvironmentEnabled(bool enabled);
    /// The status lines, joined by line breaks.
    std::string EnvironmentText() const;
    Ref<DebugDialog> MainDialog() const { return mainDebugDialog; }

    /// The lines of a message, trimmed of spaces, without the empty ones.
    static std::string CleanMessage(std::string_view message);

protected:
    void OnDestroy() override;

private:
    struct PendingLog;

    void Update() override;
    void WatchGesture();
    Task<> OpenDialogAsync(Vec2 screen);
    Task<> OpenLogViewAsync();
    Task<> CreateSelectLogDialogAsync();
    void DrainLog();
    void ReportError(const std::string& message);
    void DrawEnvironment();
    void LoadScene(int sceneType, bool debug);

    Weak<IApplicationProvider> applicationOperator;
    Weak<Trellis::SceneHandlerCore> sceneHandler;
    Weak<UserPrefs> userPrefs;
    bool disposed = false;
    std::deque<LogItem> logCache;
    bool environmentEnabled = false;
    std::shared_ptr<Trellis::Develop::FrameCount> frameCount;
    std::vector<std::shared_ptr<Trellis::Develop::IContent<std::string>>> environmentContetns;
    Ref<Text> environmentText;
    Ref<DebugDialog> mainDebugDialog;
    Ref<DebugDialog> selectLogDialog;
    Ref<SlackBot> errorReporter;

    std::shared_ptr<PendingLog> pending;
    int logListener = 0;
    SubscriptionGroup subscriptions;
    int heldBefore = 0;
    /// When the held fingers open the menu, in real seconds; negative while none is armed.
    double gestureAt = -1;
};

} // namespace Verant::Pomlet
