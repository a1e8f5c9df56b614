#include "app/model/account/UserAccountModel.h"

#include "app/core/UserPrefs.h"
#include "engine/core/Unicode.h"

namespace Verant::Pomlet {

void UserAccountModel::ChangeAccount()
{
    localData->SetString(LocalSaveKey::PushToken, "");
}

void UserAccountModel::UpdateUserId(const std::string& newUid, std::uint64_t newMid, const std::string& newMycode)
{
    if (!newUid.empty())
        uid = newUid;
    if (newMid != 0)
        mid = newMid;
    if (!newMycode.empty())
        mycode = newMycode;

    // A blank identity is never written: it would hide the one stored by an earlier sign-in.
    if (!IsBlank(uid))
        localData->SetString(LocalSaveKey::Uid, uid);
    if (mid != 0)
        localData->SetUlong(LocalSaveKey::Mid, mid);
    if (!IsBlank(mycode))
        localData->SetString(LocalSaveKey::MyCode, mycode);
    // TODO(tracking): hand the user id to the analytics tracker and the content bridge
}

void UserAccountModel::UpdateAccessToken(const std::string& token, std::int64_t expireAt)
{
    accessToken = {token, expireAt};
    localData->SetString(LocalSaveKey::AccessToken, token);
    localData->SetLong(LocalSaveKey::AccessTokenExpireAt, expireAt);
}

void UserAccountModel::UpdateRefreshToken(const std::string& token, std::int64_t expireAt)
{
    refreshToken = {token, expireAt};
    localData->SetString(LocalSaveKey::RefreshToken, token);
    localData->SetLong(LocalSaveKey::RefreshTokenExpireAt, expireAt);
}

} // namespace Verant::Pomlet
