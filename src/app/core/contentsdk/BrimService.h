#pragma once

#include "app/Prelude.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

#include <string>

namespace Verant::Pomlet {

/// The player's acts that count towards the content library's quests.
enum class BrimActionType { None, TutorialClear, WateringDaily, DressupDaily, PotLayoutDaily };

/// How the library knows one act: its key, its quest type and how many completions it stands for.
struct BrimAction {
    std::string key;
    std::string type;
    int count = 0;
};

/// Starts the maker's content library once a run, from the boot scene, and tells it when the game comes and goes.
/// Features report the player's acts through its class-wide calls.
class BrimService final : public Component {
public:
    static void setUserId(const std::string& userId);
    static void showBrimContent();
    static void dismissBrimContent();
    /// Reports one act; the library counts the quests.
    static void actionPlayed(BrimActionType type);
    static const BrimAction* BrimActionValue(BrimActionType type);

    void SetEnvironment(bool /*debug*/, bool /*sandbox*/) {}

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void SetupAndroid();
    void SetupIos();
    void Initialize(int appId);

    int mConfigAppidForAndroid = 0;
    int mConfigAppidForIOS = 0;
    bool mConfigDebug = true;
    bool mConfigSandbox = true;
    std::string mConfigLang = "ja";
    /// Given by the deployment; none is kept in the game.
    std::string mConfigSecureKey;
    SubscriptionGroup applicationEvents;
};

} // namespace Verant::Pomlet
