#pragma once

#include "app/boot/ApplicationService.h"
#include "app/core/AbstractHandler.h"

namespace quest {
class QuestProgressList;
}

namespace Verant::Pomlet {

struct ProgressQuestData;

/// Announces, over whatever screen the player is on, each quest that the server has counted forward: one toast a
/// quest, queued by the layer handler. It asks the server only when a reply's headers said that something moved, on
/// its first check of a run, or when forced. The application service keeps one for the run: `Service().QuestNotice()`.
///
///     Service().QuestNotice().CheckProgress(false);
///     Service().QuestNotice().CheckBeginnerQuestProgress();
class QuestNoticeService final : public AbstractHandler {
public:
    explicit QuestNoticeService(IAppHandlers& appHandlers) : AbstractHandler(appHandlers) {}

    /// A reply said that quests have moved.
    void SetDirty() { dirty = true; }
    /// A reply said that a beginner task may have been cleared.
    void SetBeginnerQuestDirty() { beginnerQuestDirty = true; }

    /// Asks the server what has moved, when something may have, and announces it.
    void CheckProgress(bool force);
    /// Announces the progress that came with another reply, such as the island's.
    void UpdateProgress(const ::quest::QuestProgressList* list);
    /// Announces the first newly cleared beginner task, when there may be one.
    void CheckBeginnerQuestProgress();
    /// Announces a beginner task that the park relayed.
    void QuestProgressToast(const ProgressQuestData& data);

    bool IsDirty() const { return dirty; }
    bool IsBeginnerQuestDirty() const { return beginnerQuestDirty; }

private:
    Task<> CheckProgressAsync(bool force);
    Task<> CheckBeginnerQuestProgressAsync();
    void AnnounceBeginner(const std::string& questId, const std::string& taskId);

    bool dirty = true;
    bool beginnerQuestDirty = false;
};

} // namespace Verant::Pomlet
