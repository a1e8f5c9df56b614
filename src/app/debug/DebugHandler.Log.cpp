/*
 * Carries log lines from the threads that write them to the developer's log view and the error
 * report. The listener set by StartLogCapture only queues lines; DrainLog takes them over, puts
 * them in the cache newest first, and posts the errors. The log view and the copy window are both
 * filled from that cache. The cache has no lock of its own, so everything except the listener
 * belongs on the main thread.
 */
#include "app/debug/DebugHandler.h"
#include "app/core/IApplicationProvider.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/debug/DebugDialog.h"
#include "app/debug/DebugLogLayer.h"
#include "app/debug/SlackBot.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "engine/core/Format.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Unicode.h"
#include "engine/device/Clipboard.h"
#include "framework/data/UserPrefs.h"

#include <mutex>

namespace Verant::Pomlet {

/// What other threads have logged since the last frame. The log may be written from any thread, so the capture only
/// queues the line there and the main thread keeps it.
struct DebugHandler::PendingLog {
    struct Line {
        Log::Level level;
        std::string message;
        // Taken when the line is logged, so the time shown does not depend on when the queue is
        // drained.
        DateTime utc;
    };
    // Guards `lines`, which the logging threads and the drain both touch.
    std::mutex mutex;
    std::vector<Line> lines;
};

namespace {

constexpr Vec2 SelectDialogOffset{20, 20};

DebugHandler::LogType ToLogType(Log::Level level)
{
    switch (level) {
    case Log::Level::Error:
        return DebugHandler::LogType::Error;
    case Log::Level::Warning:
        return DebugHandler::LogType::Warning;
    default:
        return DebugHandler::LogType::Log;
    }
}

std::string_view LogTypeName(DebugHandler::LogType type)
{
    // Indexed by the enum's number, so the order here must follow LogType, and a new type needs
    // its name at the same place.
    constexpr std::string_view Names[] = {"Error", "Assert", "Warning", "Log", "Exception"};
    return Names[static_cast<int>(type)];
}

/// Spaces and ideographic spaces only: the log's own indentation of other kinds stays.
std::string_view TrimSpaces(std::string_view text)
{
    constexpr std::string_view Ideographic = "\u3000";
    // Repeats until a pass removes nothing, because the two kinds of space can be mixed. The
    // ideographic one takes several bytes, hence the removal by its size.
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        if (text.starts_with(' ') || text.starts_with(Ideographic)) {
            text.remove_prefix(text.starts_with(' ') ? 1 : Ideographic.size());
            trimmed = true;
        }
        if (text.ends_with(' ') || text.ends_with(Ideographic)) {
            text.remove_suffix(text.ends_with(' ') ? 1 : Ideographic.size());
            trimmed = true;
        }
    }
    return text;
}

} // namespace

std::string DebugHandler::LogItem::ToCopyString() const
{
    return Format("{0} [{1}] {2}", date, LogTypeName(type), body);
}

std::string DebugHandler::LogItem::ToLogString() const
{
    const std::string_view color = type == LogType::Log ? "black" : type == LogType::Warning ? "yellow" : "red";
    std::string oneLine = body;
    // Line breaks are dropped without a space in their place: "a\nb" becomes "ab".
    std::erase(oneLine, '\n');
    // The cut comes last, so the date and the colour markup count towards the limit along with the
    // body.
    return Utf16Substring(Format("{0} [<color={1}>{2}</color>] {3}", date, color, LogTypeName(type), oneLine), 0,
                          LogLineLength);
}

// Splits at every CR or LF, trims each piece and joins those that are not empty with a single line
// break: " a \r\n\r\n b" becomes "a\nb".
std::string DebugHandler::CleanMessage(std::string_view message)
{
    std::string cleaned;
    std::size_t start = 0;
    while (start <= message.size()) {
        // Without a further break the piece runs to the end of the text; `start` then passes the
        // size and the loop stops.
        const std::size_t end = std::min(message.find_first_of("\r\n", start), message.size());
        const std::string_view piece = TrimSpaces(message.substr(start, end - start));
        if (!piece.empty()) {
            if (!cleaned.empty())
                cleaned += '\n';
            cleaned += piece;
        }
        start = end + 1;
    }
    return cleaned;
}

void DebugHandler::StartLogCapture()
{
    // A second call changes nothing; another listener would queue each line twice.
    if (logListener)
        return;
    pending = std::make_shared<PendingLog>();
    // The listener shares ownership of the queue and does not touch the handler, so a thread still
    // logging has a valid queue even when the handler is gone.
    logListener = Log::AddListener([queue = pending](Log::Level level, std::string_view message) {
        const std::scoped_lock lock(queue->mutex);
        queue->lines.push_back({level, std::string(message), DateTime::UtcNow()});
    });
}

void DebugHandler::DrainLog()
{
    if (!pending)
        return;
    std::vector<PendingLog::Line> lines;
    {
        const std::scoped_lock lock(pending->mutex);
        // Swapping keeps the lock short and frees it before the lines are handled. Handling may
        // itself log, and the listener would then lock the same mutex on this thread; such lines
        // wait for the next drain instead.
        lines.swap(pending->lines);
    }
    for (const PendingLog::Line& line : lines) {
        LogMessageReceived(line.message, ToLogType(line.level), line.utc);
        // Only errors are posted, and only while there is a reporter and the handler is not
        // disposed.
        if (line.level == Log::Level::Error && errorReporter && !disposed)
            ReportError(line.message);
    }
}

void DebugHandler::ReportError(const std::string& message)
{
    const std::string mid = [this] {
        try {
            if (const Ref<IApplicationProvider> root = applicationOperator.Lock())
                return std::to_string(root->UserModel().Account().Mid());
        } catch (const std::exception&) {
            return std::string(); // Before the player's data is there the report names no player.
        }
        return std::string();
    }();
    const std::string server = KeyValueStore::Shared().Get(Trellis::UserPrefsStore::LastTimeUserKey);
    // The log keeps no stack traces, so the message stands in for one.
    errorReporter->Post(message, message, mid, server).Forget();
}

void DebugHandler::LogMessageReceived(std::string_view message, LogType type, DateTime capturedUtc)
{
    if (disposed || message.empty())
        return;
    // The newest line goes in at the front, so the one dropped at the back is the oldest. The trim
    // runs once the size reaches LogCacheCount, which leaves at most one fewer than that.
    logCache.push_front({capturedUtc.ToLocal().Format("[HH:mm:ss.ff]"), type, CleanMessage(message)});
    if (static_cast<int>(logCache.size()) >= LogCacheCount)
        logCache.pop_back();
}

void DebugHandler::ClearCache()
{
    logCache.clear();
}

void DebugHandler::CopyLog(const std::string& text)
{
    Clipboard::Get().SetText(text + '\n');
}

void DebugHandler::OpenLogView()
{
    OpenLogViewAsync().Forget();
}

Task<> DebugHandler::OpenLogViewAsync()
{
    const Ref<IApplicationProvider> root = applicationOperator.Lock();
    if (!root)
        co_return;
    ILayerHandler& layers = root->LayerHandler();
    // Works as a switch: with the view already open, the call closes it and opens nothing.
    if (layers.Exists(LayerType::Debug, SubLayerType::DebugLog)) {
        co_await layers.RemoveLayerAsync(CloseMode::Force, LayerType::Debug, {SubLayerType::DebugLog});
        co_return;
    }
    const Ref<DebugLogLayer> view =
        co_await layers.AddLayerAsync<DebugLogLayer>(LayerType::Debug, SubLayerType::DebugLog);
    // The buttons get callbacks bound to this handler, one to empty the cache and one to open the
    // copy window.
    if (view)
        view->Setup({this, [this] { ClearCache(); }}, {this, [this] { CreateSelectLogDialog(); }}, logCache);
}

void DebugHandler::CreateSelectLogDialog()
{
    CreateSelectLogDialogAsync().Forget();
}

Task<> DebugHandler::CreateSelectLogDialogAsync()
{
    // A snapshot: lines logged later do not appear in it.
    const std::deque<LogItem> snapshot = logCache;
    selectLogDialog = co_await Open("Tap Copy Log", GetInputPosition() + SelectDialogOffset);
    if (!selectLogDialog)
        co_return;
    for (const LogItem& item : snapshot) {
        // The text is built now and held by value, since the snapshot is gone by the time a button
        // is tapped.
        selectLogDialog->AddButton(item.date, item.date,
                                   {this, [this, text = item.date + item.body] { CopyLog(text); }});
    }
}

} // namespace Verant::Pomlet
