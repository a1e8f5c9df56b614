#pragma once

#include <string>

namespace quest {
class QuestProgressList;
}

namespace Verant::Pomlet {

/// A beginner task that moved, as the park relays it.
struct ProgressQuestData {
    std::string quest_id;
    std::string task_id;
    int before_count = 0;
};

/// What a feature tells the quests after an act of the player's that may have moved one: the quests then announce,
/// over whatever screen is open, each quest that the server has counted forward. The application service keeps the
/// one for the run: `Service().QuestNotice()`.
///
///     Service().QuestNotice().CheckProgress(false);
///     Service().QuestNotice().CheckBeginnerQuestProgress();
class IQuestNoticeService {
public:
    virtual ~IQuestNoticeService() = default;

    /// A reply said that quests have moved.
    virtual void SetDirty() = 0;
    /// A reply said that a beginner task may have been cleared.
    virtual void SetBeginnerQuestDirty() = 0;

    /// Asks the server what has moved, when something may have, and announces it.
    virtual void CheckProgress(bool force) = 0;
    /// Announces the progress that came with another reply, such as the island's.
    virtual void UpdateProgress(const ::quest::QuestProgressList* list) = 0;
    /// Announces the first newly cleared beginner task, when there may be one.
    virtual void CheckBeginnerQuestProgress() = 0;
    /// Announces a beginner task that the park relayed.
    virtual void QuestProgressToast(const ProgressQuestData& data) = 0;
};

} // namespace Verant::Pomlet
