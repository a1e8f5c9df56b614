/*
 * Counts the days on which a player returns after sign-up and has a login event sent for each,
 * with its progress kept under three local keys. SaveAccountCreateTime writes the key whose
 * presence switches the capture on. CheckLogin then builds a capture from the keys and tracks an
 * event if a new day has begun. The last event deletes the keys, so later checks stop at once.
 */
#include "app/core/tracking/BackendLoginDataCapture.h"

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/tracking/UserEventTracker.h"
#include "engine/core/Log.h"

namespace Verant::Pomlet {

BackendLoginDataCapture::BackendLoginDataCapture(UserPrefs& localData)
    : localData(localData),
      accountCreateTime(DateTime::FromUnixMilliseconds(localData.GetLong(LocalSaveKey::LoginCaptureAccountCreateTime))),
      loginCount(localData.GetInt(LocalSaveKey::LoginCaptureTotalLoginCount)),
      lastSendTime(DateTime::FromUnixMilliseconds(localData.GetLong(LocalSaveKey::LoginCaptureLastSendLoginDate))),
      currentTime(GetCurrentJst())
{}

// The constructor reads the time once, so the day test and the stored send time use the same
// moment.
DateTime BackendLoginDataCapture::GetCurrentJst()
{
    return TimeUtility::UTCtoJST(TimeUtility::CurrentUtc());
}

bool BackendLoginDataCapture::IsPassedDay() const
{
    // The times are Japan wall-clock times, so a day turns at midnight there.
    const DateTime base = loginCount > 0 ? lastSendTime : accountCreateTime;
    // After a sign-up at 23:50 on the 1st, the limit is 00:00 on the 2nd, so a return ten minutes
    // later counts.
    return currentTime >= base.Date().AddDays(1);
}

// Does not test the day itself, so IsPassedDay has to be asked first.
void BackendLoginDataCapture::TrackLoginEvent()
{
    ++loginCount;
    UserEventTracker::LoginEvent(loginCount);
    if (loginCount >= MaxDataCount) {
        ClearLocalData(localData);
        return;
    }
    localData.SetInt(LocalSaveKey::LoginCaptureTotalLoginCount, loginCount);
    // The value is already in Japan time and is read back without conversion, which keeps both
    // sides of the day test on one clock.
    localData.SetLong(LocalSaveKey::LoginCaptureLastSendLoginDate, currentTime.UnixMilliseconds());
}

void BackendLoginDataCapture::SaveAccountCreateTime(UserPrefs& localData)
{
    localData.SetLong(LocalSaveKey::LoginCaptureAccountCreateTime, GetCurrentJst().UnixMilliseconds());
}

bool BackendLoginDataCapture::IsNecessarySendData(const UserPrefs& localData)
{
    return localData.HasKey(LocalSaveKey::LoginCaptureAccountCreateTime);
}

void BackendLoginDataCapture::ClearLocalData(UserPrefs& localData)
{
    localData.DeleteKey({LocalSaveKey::LoginCaptureAccountCreateTime, LocalSaveKey::LoginCaptureTotalLoginCount,
                         LocalSaveKey::LoginCaptureLastSendLoginDate});
}

void BackendLoginDataCapture::CheckLogin(UserPrefs& localData)
{
    try {
        if (!IsNecessarySendData(localData))
            return;
        BackendLoginDataCapture capture(localData);
        if (capture.IsPassedDay())
            capture.TrackLoginEvent();
    } catch (const std::exception& error) {
        Log::Warning("[BackendLoginDataCapture] {0}", error.what());
    }
}

} // namespace Verant::Pomlet
