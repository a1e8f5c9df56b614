#pragma once

#include "engine/core/ScopeGuard.h"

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

/// The quests' notices, which the application service keeps for the run: `Service().QuestNotice()`. An act that a
/// quest counts tells them nothing: its reply's headers say that the quests moved, and the notices then announce,
/// over whatever screen is open, each quest that the server has counted forward.
class IQuestNoticeService {
public:
    virtual ~IQuestNoticeService() = default;

    /// A reply said that quests have moved.
    virtual void SetDirty() = 0;
    /// A reply said that a beginner task may have been cleared.
    virtual void SetBeginnerQuestDirty() = 0;
    /// Once the flow that awaited the reply which set a flag has gone on, and no call holds the connecting indicator,
    /// asks what moved, without raising the indicator, and announces it. The reply's headers ask for it, not a
    /// feature.
    virtual void FollowReply() = 0;
    /// Keeps the checks that replies ask for waiting until the hold is let go: a claim's rewards are shown first, and
    /// the quests that the claim moved are announced after them.
    virtual Engine::Hold HoldFollowUp() = 0;

    /// Announces the progress that came with another reply, such as the island's.
    virtual void UpdateProgress(const ::quest::QuestProgressList* list) = 0;
    /// Announces the first newly cleared beginner task, when a reply said there may be one that is still untold.
    virtual void CheckBeginnerQuestProgress() = 0;
    /// Announces a beginner task that the park relayed.
    virtual void QuestProgressToast(const ProgressQuestData& data) = 0;
};

} // namespace Verant::Pomlet
