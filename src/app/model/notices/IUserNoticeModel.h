#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"
#include "app/model/notices/NoticeType.h"
#include "engine/core/DateTime.h"
#include "engine/reactive/Observable.h"

namespace Verant::Pomlet {

/// The notices that are raised. Those of quests stay hidden until the player's level opens quests.
class IUserNoticeModel {
public:
    virtual ~IUserNoticeModel() = default;

    virtual bool Exists(NoticeType key) const = 0;
    /// In UTC: `DateTime::Latest()` for a notice that never expires, `Earliest()` for one that is not raised.
    virtual DateTime ExpireTime(NoticeType key) const = 0;

    /// A notice that the server lists again is announced as removed and then as added.
    virtual const Observable<NoticeType>& AddSubject() const = 0;
    virtual const Observable<NoticeType>& RemoveSubject() const = 0;

    /// Lets the badges of a raised notice rest, or show it again, without changing the notice: announced as removed,
    /// then, when it is still raised, as added.
    virtual void RestBadge(NoticeType, bool) {}
};

} // namespace Verant::Pomlet
