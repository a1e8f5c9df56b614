/*
 * Forwards app lifecycle changes, user ids, content view requests and player acts to
 * BrimNativeSDK. Creating the component subscribes it to focus and pause events, then starts the
 * library if no earlier instance did so this run. The calls that features use are static and need
 * no instance, and an act passes through a fixed table before it reaches the library.
 */
#include "app/core/contentsdk/BrimService.h"

#include "app/core/contentsdk/BrimNativeSDK.h"
#include "engine/core/Global.h"
#include "engine/device/Application.h"
#include "engine/scene/Fields.h"

#include <map>

namespace Verant::Pomlet {

REGISTER_COMPONENT(BrimService);

namespace {

/// Whether the library was started this run.
struct BrimStarted {
    bool sBrimInitialized = false;
};

} // namespace

// The pointer leads into a static const map, so it stays valid and callers must not free it. Types
// without an entry, None among them, give nullptr.
const BrimAction* BrimService::BrimActionValue(BrimActionType type)
{
    static const std::map<BrimActionType, BrimAction> actions{
        {BrimActionType::TutorialClear, {"POMLET_START", BrimNativeSDK::QUEST_ACTION_TYPE_TASK, 1}},
        {BrimActionType::WateringDaily, {"POMLET_WATER_5", BrimNativeSDK::QUEST_ACTION_TYPE_DAILY, 5}},
        {BrimActionType::DressupDaily, {"POMLET_WEAR_CHANGE", BrimNativeSDK::QUEST_ACTION_TYPE_DAILY, 1}},
        {BrimActionType::PotLayoutDaily, {"POMLET_ISLAND_CHANGE", BrimNativeSDK::QUEST_ACTION_TYPE_DAILY, 1}},
    };
    const auto found = actions.find(type);
    return found == actions.end() ? nullptr : &found->second;
}

void BrimService::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(mConfigAppidForAndroid, mConfigAppidForIOS, mConfigDebug, mConfigSandbox, mConfigLang,
                    mConfigSecureKey);
}

void BrimService::OnCreate()
{
    applicationEvents.Add(Application::OnFocus().Connect(this, [](bool focus) {
        if (focus)
            BrimNativeSDK::onApplicationWillEnterForeground();
    }));
    // Losing focus alone reports nothing; the background call comes from a pause.
    applicationEvents.Add(Application::OnPause().Connect(this, [](bool pause) {
        if (pause)
            BrimNativeSDK::onApplicationDidEnterBackground();
        else
            BrimNativeSDK::onApplicationWillEnterForeground();
    }));
    // The exchange sets the flag and returns its old value, so a second instance keeps its
    // subscriptions but skips the start.
    if (std::exchange(Global<BrimStarted>().sBrimInitialized, true))
        return;
    SetupAndroid();
}

void BrimService::SetupAndroid()
{
    BrimNativeSDK::setCurrentAndroidActivity();
    Initialize(mConfigAppidForAndroid);
}

void BrimService::SetupIos()
{
    Initialize(mConfigAppidForIOS);
}

void BrimService::Initialize(int appId)
{
    if (appId > 0)
        BrimNativeSDK::initialize(mConfigDebug, mConfigSandbox, appId, mConfigLang, mConfigSecureKey);
}

void BrimService::setUserId(const std::string& userId)
{
    BrimNativeSDK::setUserId(userId);
}

void BrimService::showBrimContent()
{
    if (BrimNativeSDK::canOpenContentView())
        BrimNativeSDK::showContentView();
}

void BrimService::dismissBrimContent()
{
    BrimNativeSDK::dismissContentView();
}

void BrimService::actionPlayed(BrimActionType type)
{
    // WateringDaily, for example, sends POMLET_WATER_5 once with a count of 5.
    const BrimAction* action = type == BrimActionType::None ? nullptr : BrimActionValue(type);
    if (action && !action->key.empty())
        BrimNativeSDK::performAction(action->key, action->type, action->count);
}

} // namespace Verant::Pomlet
