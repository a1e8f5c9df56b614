#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/IQuestNoticeService.h"

namespace Verant::Pomlet {

/// Announces, over whatever screen the player is on, each quest that the server has counted forward: one toast a
/// quest, queued by the layer handler. It asks the server only when a reply's headers said that something moved, on
/// its first check of a run, or when forced. The application service keeps one for the run, and features reach it
/// as `Service().QuestNotice()`.
class QuestNoticeService final : public AbstractHandler, public IQuestNoticeService {
public:
    explicit QuestNoticeService(IAppHandlers& appHandlers) : AbstractHandler(appHandlers) {}

    void SetDirty() override { dirty = true; }
    void SetBeginnerQuestDirty() override { beginnerQuestDirty = true; }

    void CheckProgress(bool force) override;
    void UpdateProgress(const ::quest::QuestProgressList* list) override;
    void CheckBeginnerQuestProgress() override;
    void QuestProgressToast(const ProgressQuestData& data) override;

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
