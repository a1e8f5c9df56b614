#pragma once

#include <string>

namespace Verant::Pomlet {

class AssetHandler;
class ILayerHandler;
class INetworkHandler;
class ISceneHandler;
class ISoundHandler;
class IUserModel;
class MasterHandler;
class UserPrefs;

/// The two kinds of calendar: a numbered run of login days, and one whose cells belong to dates and open on them.
enum class LoginBonusType { Count, Advent };

/// A calendar whose cells belong to dates is an advent one.
constexpr LoginBonusType GetLoginBonusType(bool isAdvent)
{
    return isAdvent ? LoginBonusType::Advent : LoginBonusType::Count;
}

/// The calendar that is open: which one, whether the player reopened it from the history, its kind and today's cell.
class LoginBonusData {
public:
    LoginBonusData(std::string id, bool isHistory, bool isAdvent, int currentNumber)
        : id(std::move(id)), isHistory(isHistory), type(GetLoginBonusType(isAdvent)), currentNumber(currentNumber)
    {}

    const std::string& Id() const { return id; }
    bool IsHistory() const { return isHistory; }
    LoginBonusType Type() const { return type; }
    /// The number of today's cell.
    int CurrentNumber() const { return currentNumber; }

private:
    std::string id;
    bool isHistory;
    LoginBonusType type;
    int currentNumber;
};

/// How the objects of a calendar screen reach the game's services; each keeps only the ones it uses.
class IGetLoginBonusV2Handlers {
public:
    virtual ILayerHandler& GetLayerHandler() const = 0;
    virtual ISceneHandler& GetSceneHandler() const = 0;
    virtual ISoundHandler& GetSoundHandler() const = 0;
    virtual MasterHandler& GetMasterHandler() const = 0;
    virtual IUserModel& GetUserModel() const = 0;
    virtual INetworkHandler& GetNetworkHandler() const = 0;
    virtual AssetHandler& GetAssetHandler() const = 0;
    virtual UserPrefs& GetLocalData() const = 0;

protected:
    ~IGetLoginBonusV2Handlers() = default;
};

/// Hears a press anywhere on the calendar.
class ILoginBonusTapReceiver {
public:
    virtual void OnTap() = 0;

protected:
    ~ILoginBonusTapReceiver() = default;
};

/// Hears the player switch the toggle that keeps the calendar from opening by itself.
class ILoginBonusHideToggleReceiver {
public:
    virtual void OnChangeToggle(bool isHide) = 0;

protected:
    ~ILoginBonusHideToggleReceiver() = default;
};

} // namespace Verant::Pomlet
