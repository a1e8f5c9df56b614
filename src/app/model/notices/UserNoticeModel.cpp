/*
 * Holds the raised notices with their expiry times and announces when one appears or goes. Server
 * lists come in through Update, which works by Remove and Add, and a minute tick removes what has
 * expired. The map is changed before a listener is told, so a listener that queries the model sees
 * the new state. Quest notices are held at any level but are filtered whenever they are queried or
 * about to be announced by Add or Remove.
 */
#include "app/model/notices/UserNoticeModel.h"

#include "app/core/TimeUtility.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/account/IUserAccountModel.h"
#include "notice/notice.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// Exactly ten minutes after an update the list still counts as fresh; it is dirty only beyond
// that.
constexpr TimeSpan ListLifetime = TimeSpan::FromMinutes(10);

bool IsQuestNotice(NoticeType key)
{
    return key == NoticeType::Quest || key == NoticeType::QuestClear || key == NoticeType::MissionClear;
}

} // namespace

UserNoticeModel::UserNoticeModel(Ref<const IUserAccountModel> account, Ref<const SettingMasterRepository> settings)
    : userAccount(std::move(account)), settingMaster(std::move(settings))
{
    TimeUtility::GetMinuteUpdateObservable().Subscribe(this, [this](DateTime now) { UpdateMinute(now); });
}

DateTime UserNoticeModel::ExpireTime(NoticeType key) const
{
    const DateTime* expiry = noticeList.Find(key);
    return expiry ? *expiry : DateTime::Earliest();
}

bool UserNoticeModel::IsDirty() const
{
    return !updatedTime || TimeUtility::CurrentUtc() - *updatedTime > ListLifetime;
}

// Worked out anew on each call, so a held quest notice begins to exist once the level is reached,
// with no change to the map.
bool UserNoticeModel::IsRelease(NoticeType key) const
{
    if (!IsQuestNotice(key))
        return true;
    // Before the profile has brought a level, quests count as closed.
    return userAccount->Level() >= settingMaster->Quest().OpenLevel && userAccount->Level() > 0;
}

void UserNoticeModel::Add(NoticeType key, DateTime expireTime)
{
    // The new expiry replaces the old one even when it is earlier, and nothing is announced.
    if (DateTime* held = noticeList.Find(key)) {
        *held = expireTime;
        return;
    }
    noticeList.Set(key, expireTime);
    if (IsRelease(key))
        addSubject.OnNext(key);
}

void UserNoticeModel::Remove(NoticeType key)
{
    // Removing a notice that is not held tells nobody.
    if (!noticeList.Remove(key))
        return;
    if (IsRelease(key))
        removeSubject.OnNext(key);
}

void UserNoticeModel::RestBadge(NoticeType key, bool resting)
{
    // The notice stays in the map while its badge rests, so Exists and ExpireTime answer as
    // before.
    if (resting)
        removeSubject.OnNext(key);
    else if (Exists(key))
        addSubject.OnNext(key);
}

// Removing first and adding afterwards makes a repeated notice announce itself again. With Friend
// and Giftbox held and a list of Giftbox and Visitor, Giftbox is removed and added, Visitor is
// added and Friend is untouched.
void UserNoticeModel::Update(const std::vector<::notice::NoticeInfo>& notices)
{
    // The keys first, since a listener may change the map.
    for (const NoticeType key : noticeList.Keys()) {
        // This notice is never taken down here, so when it is listed again Add only moves its
        // expiry, without an announcement.
        if (key == NoticeType::FruitCollection)
            continue;
        const auto named = std::any_of(notices.begin(), notices.end(), [&](const ::notice::NoticeInfo& notice) {
            return notice.key() == KeyToString(key);
        });
        if (named)
            Remove(key);
    }
    for (const ::notice::NoticeInfo& notice : notices) {
        const NoticeType key = StringToKey(notice.key());
        if (key == NoticeType::Unknown)
            continue;
        // An expiry of zero means that the notice does not expire.
        Add(key, notice.expire_time() == 0 ? DateTime::Latest()
                                           : TimeUtility::ServerTimeToUtcDateTime(notice.expire_time()));
    }
    // Stamped even for an empty list, so an empty answer also counts as fresh.
    updatedTime = TimeUtility::CurrentUtc();
}

void UserNoticeModel::UpdateMinute(DateTime currentUtc)
{
    if (noticeList.empty())
        return;
    // Collected first, because Remove changes the map that is being walked.
    std::vector<NoticeType> expired;
    for (const auto& [key, expiry] : noticeList) {
        if (expiry < currentUtc)
            expired.push_back(key);
    }
    for (const NoticeType key : expired)
        Remove(key);
}

void UserNoticeModel::Reset()
{
    // Without a time, IsValid turns false and IsDirty true.
    updatedTime.reset();
    noticeList.Clear();
}

} // namespace Verant::Pomlet
