#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/IQuestNoticeService.h"
#include "app/network/ServerCaller.h"

namespace Verant::Pomlet {

/// Announces, over whatever screen the player is on, each quest that the server has counted forward: one toast a
/// quest, queued by the layer handler. It asks the server only when a reply's headers said that something moved, on
/// its first check of a run, or when forced; a reply that says so has it asked once the flow that the reply answers
/// has gone on (`FollowReply`). The application service keeps one for the run, and features reach it as
/// `Service().QuestNotice()`.
class QuestNoticeService final : public AbstractHandler, public IQuestNoticeService {
public:
    explicit QuestNoticeService(IAppHandlers& appHandlers) : AbstractHandler(appHandlers) {}

    void SetDirty() override { dirty = true; }
    void SetBeginnerQuestDirty() override { beginnerQuestDirty = true; }
    void FollowReply() override;
    Hold HoldFollowUp() override;

    void UpdateProgress(const ::quest::QuestProgressList* list) override;
    void QuestProgressToast(const ProgressQuestData& data) override;

    /// Asks the server what has moved, when something may have or when forced, behind the connecting indicator, and
    /// announces it. A reply that says the quests moved has it done by `FollowReply`, without the indicator.
    void CheckProgress(bool force);
    void CheckBeginnerQuestProgress() override;

    bool IsDirty() const { return dirty; }
    bool IsBeginnerQuestDirty() const { return beginnerQuestDirty; }

private:
    Task<> CheckProgressAsync(bool force, UseConnecting useConnecting);
    Task<> CheckBeginnerQuestProgressAsync(UseConnecting useConnecting);
    Task<> FollowReplyAsync();
    void AnnounceBeginner(const std::string& questId, const std::string& taskId);

    bool dirty = true;
    bool beginnerQuestDirty = false;
    /// A check that a reply asked for waits for its flow to go on.
    bool following = false;
    /// The holds that keep those checks waiting.
    int followUpHolds = 0;
};

} // namespace Verant::Pomlet
