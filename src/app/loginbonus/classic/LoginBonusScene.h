#pragma once

#include "app/core/scene/AbstractScene.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"

#include <optional>
#include <string>
#include <vector>

namespace loginbonus {
class DateDesignatedLogboCellStatus;
}

namespace Verant::Pomlet {

class GestureLayer;
class ILoginBonusAsset;
class LoginBonusLayer;

/// The scene of the older calendars: the calendar from its bundle in the world, the overlay with its toggles, the
/// reward's arrival, a box's contents on a tap, and home on the next tap or the back key.
class LoginBonusScene final : public AbstractScene {
public:
    /// How long an advent calendar keeps the player after it appeared, in milliseconds of server time.
    static constexpr int TimeToNextScene = 3700;

    /// The template of a calendar's bundle, in the player's language unless that is Japanese.
    static std::string TemplateName(const std::string& logboUi, const std::string& language);

    /// The calendar that it shows, and whether the settings' history asked for it rather than the day.
    const std::string& LoginBonusId() const { return loginBonusId; }
    bool IsHistory() const { return isHistory; }

protected:
    Task<> Load(SceneArguments args) override;
    void Open() override;
    Task<> Unload() override;
    void OnBack() override { OnClickClose(); }

private:
    Task<bool> OpenLoginBonusLayerIfExistsAsync();
    Task<> StartRewardAnimation(CancellationToken cancellation);
    void OnScreenTapped(Vec2 screen);
    void OnClickClose();
    Task<> OpenGroupList(int day, std::vector<std::pair<std::string, int>> items);
    void NextHide(bool isHide);
    Task<std::optional<std::vector<::loginbonus::DateDesignatedLogboCellStatus>>>
    GetAdventLoginBonusHistory(std::string loginBonusId);
    void SetupCamera();
    void CloseGestureLayer();
    void ReturnPotScene();

    Weak<LoginBonusLayer> loginBonusLayer;
    Weak<GestureLayer> gestureLayer;
    ILoginBonusAsset* loginBonusAsset = nullptr;
    Weak<Node> loginBonusAssetObject;
    std::string loginBonusId;
    bool isHistory = false;
    bool isAdvent = false;
    std::int64_t openTime = 0;
    bool isLeaving = false;
    Subscription tapSubscription;
};

} // namespace Verant::Pomlet
