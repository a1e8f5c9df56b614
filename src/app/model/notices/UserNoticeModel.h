#pragma once

#include "app/model/notices/IUserNoticeModel.h"
#include "engine/core/OrderedMap.h"
#include "engine/reactive/Subject.h"

#include <optional>
#include <vector>

namespace Verant::Pomlet {

class IUserAccountModel;
class SettingMasterRepository;

/// The notices as the model operator writes them. Each minute it drops those that have expired.
class UserNoticeModel final : public Object, public IUserNoticeModel {
public:
    UserNoticeModel(Ref<const IUserAccountModel> account, Ref<const SettingMasterRepository> settings);

    bool Exists(NoticeType key) const override { return noticeList.Contains(key) && IsRelease(key); }
    DateTime ExpireTime(NoticeType key) const override;
    const Observable<NoticeType>& AddSubject() const override { return addSubject; }
    const Observable<NoticeType>& RemoveSubject() const override { return removeSubject; }

    /// Whether the server's list has been applied since the last reset.
    bool IsValid() const { return updatedTime.has_value(); }
    /// Whether it has not, or more than ten minutes ago.
    bool IsDirty() const;

    /// Applies the server's list. Notices that it does not name stay raised.
    void Update(const std::vector<::notice::NoticeInfo>& notices);
    /// For a notice that is raised already, only the expiry changes.
    void Add(NoticeType key, DateTime expireTime);
    void Remove(NoticeType key);
    void RestBadge(NoticeType key, bool resting) override;
    /// Drops every notice without announcing it.
    void Reset();

private:
    bool IsRelease(NoticeType key) const;
    void UpdateMinute(DateTime currentUtc);

    Ref<const IUserAccountModel> userAccount;
    Ref<const SettingMasterRepository> settingMaster;
    OrderedMap<NoticeType, DateTime> noticeList;
    Subject<NoticeType> addSubject;
    Subject<NoticeType> removeSubject;
    std::optional<DateTime> updatedTime;
};

} // namespace Verant::Pomlet
