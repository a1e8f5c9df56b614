/*
 * Runs the scene of one older calendar, from reading its arguments to removing its layers. Load
 * takes the id, adds the overlay and the tap catcher, and has the calendar's bundle loaded,
 * instantiated and set up; Open then starts the delayed reward animation. Taps arrive through the
 * gesture layer and either list a box's contents or lead back to the pot scene. The id and the
 * history and advent flags steer these steps. The calendar is held as a plain pointer beside a
 * reference to its node, and the two must be kept in step.
 */
#include "app/loginbonus/classic/LoginBonusScene.h"

#include "app/assets/AssetHandler.h"
#include "app/core/Launch.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/loginbonus/LoginBonusAdventHistory.h"
#include "app/loginbonus/LoginBonusHideStateSaveLoader.h"
#include "app/loginbonus/LoginBonusLayerConfig.h"
#include "app/loginbonus/classic/LoginBonusCalendarCells.h"
#include "app/loginbonus/classic/LoginBonusCalendars.h"
#include "app/loginbonus/classic/LoginBonusLayer.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/schedules/LoginBonusMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/progress/IUserLoginBonusModel.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/system/GestureLayer.h"
#include "app/ui/system/TouchEffectLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/AssetWaiter.h"

#include "loginbonus/loginbonus.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LoginBonusScene);

namespace {

constexpr std::string_view FromPot = "from_pot";
constexpr std::string_view FromHistory = "from_loginbonus_history";
constexpr std::string_view BeginnerLoginBonusId = "LBB_BEGINNER";
/// How long the buttons stay locked after a tap on the calendar.
constexpr float TapLockSeconds = 0.3f;
// Seconds between Open and the reward animation; an advent calendar gets the longer wait.
constexpr double RewardWaitSeconds = 1.0;
constexpr double AdventRewardWaitSeconds = 1.8;
/// Canvas pixels to a world unit.
constexpr float PixelsPerUnit = 100;

// ILoginBonusAsset does not derive from Component, so the cast goes across to the other base. The
// first match wins, and null means the node carries no calendar. The pointer owns nothing and is
// valid just as long as the node lives.
ILoginBonusAsset* FindCalendar(Node& node)
{
    for (const Ref<Component>& component : node.Components()) {
        if (auto* calendar = dynamic_cast<ILoginBonusAsset*>(component.Get()))
            return calendar;
    }
    return nullptr;
}

} // namespace

// Takes the part after the last slash and adds the language unless it is Japanese: "a/b/flower"
// gives "flower" for "ja" and "flower.en" for "en". A path without a slash is used whole.
std::string LoginBonusScene::TemplateName(const std::string& logboUi, const std::string& language)
{
    const std::size_t slash = logboUi.rfind('/');
    std::string name = slash == std::string::npos ? logboUi : logboUi.substr(slash + 1);
    if (language != "ja")
        name += "." + language;
    return name;
}

Task<> LoginBonusScene::Load(SceneArguments args)
{
    Launch::Create(SceneType::LoginBonus);
    SoundHandler().PlayBgm(Master().Setting().Skin().CurrentPotBgmPath());
    SoundHandler().Stop(SoundGroup::EnvironmentalBgm);

    // Cleared first because the branches below set the id and the history flag just for the two
    // known argument names.
    loginBonusId.clear();
    isHistory = false;
    isLeaving = false;
    const auto& pairs = args.All();
    if (pairs.size() != 1) {
        // This asks for the pot scene but does not end Load: the layers are still added and the id
        // stays empty. A second request further down does nothing, thanks to isLeaving.
        ReturnPotScene();
    } else if (pairs.front().name == FromPot || pairs.front().name == FromHistory) {
        loginBonusId = args.Get<std::string>(pairs.front().name);
        isHistory = pairs.front().name == FromHistory;
    }

    loginBonusLayer = co_await LayerHandler().AddLayerAsync<LoginBonusLayer>(LayerType::Back, SubLayerType::LoginBonus);
    gestureLayer = co_await LayerHandler().AddLayerAsync<GestureLayer>(LayerType::Back, SubLayerType::Gesture);
    if (!co_await OpenLoginBonusLayerIfExistsAsync()) {
        // A calendar that cannot be shown is not offered again today.
        if (!loginBonusId.empty())
            UserModel().Operator().ClearUserLoginBonusRewards(loginBonusId);
        ReturnPotScene();
    }
    SetupCamera();
}

// Answers false when the master row, the player's record, the current cell, the calendar template,
// the advent statuses or one of the two layers is absent; Load then goes back to the pot scene.
// The data checks come before the previous calendar is destroyed and before anything is loaded.
Task<bool> LoginBonusScene::OpenLoginBonusLayerIfExistsAsync()
{
    const auto& masters = Master().LoginBonus().Masters();
    const auto masterRow =
        std::ranges::find_if(masters, [&](const auto& row) { return row->mst_logbo_id() == loginBonusId; });
    const auto* record = UserModel().LoginBonus().LoginBonuses().Find(loginBonusId);
    if (masterRow == masters.end() || !record || !*record)
        co_return false;
    // These references keep the master row and the record alive across the awaits below; cells
    // points into the master row and relies on that.
    const Ref<const ::loginbonus::MasterLogboInfo> master = *masterRow;
    const Ref<const ::loginbonus::UserLogboInfo> user = *record;
    const auto& cells = master->cell_infos();
    if (std::ranges::none_of(cells, [&](const auto& cell) { return cell.cell_no() == user->current_cell_no(); }))
        co_return false;

    isAdvent = master->is_date_designated();
    if (loginBonusId == BeginnerLoginBonusId)
        UserEventTracker::LoginBonusEvent(user->current_cell_no());

    std::string attentionText;
    Color attentionColor{1, 1, 1, 1};
    Color toggleTextColor{0, 0, 0, 1};
    bool attentionActive = true;
    // Without a readable config the defaults above stand: white attention text, black toggle text,
    // attention shown. A config that lacks one colour falls back for that colour alone.
    if (const auto config = LoginBonusLayerConfig::Parse(master->logbo_config())) {
        attentionText = config->attention_text;
        attentionColor = config->attention_color.value_or(attentionColor);
        toggleTextColor = config->toggleText_color.value_or(toggleTextColor);
        attentionActive = config->attention_active;
    }

    if (const Ref<Node> previous = std::exchange(loginBonusAssetObject, nullptr).Lock())
        previous->Destroy();
    // The plain pointer is cleared along with the node, so nothing can reach the destroyed
    // calendar during the awaits that follow.
    loginBonusAsset = nullptr;

    const std::string bundle = master->logbo_ui();
    {
        // The inner braces limit the loading hold to the bundle download; it is released before
        // the template is fetched.
        const auto loading = co_await LayerHandler().HoldLoading();
        co_await AssetLoader().LoadAssetBundlesAsync({bundle});
    }
    const std::string language = LocalData().GetValue<std::string>(LocalSaveKey::Language, "ja");
    const Ref<Template> calendarTemplate = co_await AssetLoader()
                                               .ObjectTemplate()
                                               .LoadAsync(bundle, TemplateName(bundle, language))
                                               .FirstAsync(Lifetime());
    if (!calendarTemplate) {
        Log::Warning("The calendar {0} of the login bonus {1} did not load", bundle, loginBonusId);
        co_return false;
    }
    const Ref<Node> calendar = calendarTemplate->Instantiate(Ref<Node>(GetNode()));
    calendar->SetActive(true);
    loginBonusAssetObject = calendar;
    Ref<TouchEffectLayer> touchEffect;
    if (const Ref<RectTransform> effects = LayerHandler().GetLayerCanvasTransform(LayerType::Effect))
        touchEffect = effects->GetNode().GetInChildren<TouchEffectLayer>(Search::IncludeInactive);

    // Stays without a value for a calendar that is not an advent one, and Setup receives it like
    // that.
    AdventCellStatuses statuses;
    if (isAdvent) {
        statuses = co_await GetAdventLoginBonusHistory(loginBonusId);
        // Without the server's word on its doors the calendar cannot be shown.
        if (!statuses)
            co_return false;
    }
    loginBonusAsset = FindCalendar(*calendar);
    // A template without a calendar component is tolerated: Setup is skipped, the overlay still
    // opens, and a tap simply leaves the scene.
    if (loginBonusAsset) {
        const std::vector<::loginbonus::CellInfo> rewards(cells.begin(), cells.end());
        loginBonusAsset->Setup(rewards, *user, Master(), touchEffect, statuses, isHistory);
    }

    const Ref<GestureLayer> gestures = gestureLayer.Lock();
    const Ref<LoginBonusLayer> overlay = loginBonusLayer.Lock();
    if (!gestures || !overlay)
        co_return false;
    tapSubscription = gestures->onScreenTapped.Connect(this, [this](Vec2 screen) { OnScreenTapped(screen); });
    // Start of the period during which OnClickClose ignores taps on an advent calendar.
    openTime = TimeUtility::GetCurrentUnixTimestampMillis();

    const bool hidden = LoginBonusHideStateSaveLoader(LocalData()).Load(loginBonusId);
    overlay->Setup(attentionText, LoginBonusLayer::ToRgba32(attentionColor), LoginBonusLayer::ToRgba32(toggleTextColor),
                   {this, [this](bool isHide) { NextHide(isHide); }}, hidden, isAdvent, attentionActive);
    // The overlay's toggles lie above the tap catcher.
    gestures->MoveFront();
    overlay->MoveFront();

    // Done after Setup has read the record, so that a calendar once shown is not offered again. A
    // calendar opened from the history leaves the record alone.
    if (!isHistory)
        UserModel().Operator().ClearUserLoginBonusRewards(loginBonusId);
    co_return true;
}

// A calendar viewed from the history plays neither animation nor sound. The task runs unattended,
// bound to the scene's lifetime token.
void LoginBonusScene::Open()
{
    if (!isHistory)
        StartRewardAnimation(Lifetime()).Forget();
}

Task<> LoginBonusScene::StartRewardAnimation(CancellationToken cancellation)
{
    co_await NextFrame(cancellation);
    co_await Delay(isAdvent ? AdventRewardWaitSeconds : RewardWaitSeconds, cancellation);
    // Checked after the wait because the calendar may have gone meanwhile; testing the node as
    // well keeps the plain pointer from being used once its node is destroyed.
    if (!loginBonusAsset || !loginBonusAssetObject)
        co_return;
    loginBonusAsset->StartRewardAnimation({});
    SoundHandler().PlaySystemSe(SeType::LoginBonus);
}

// Decides what a tap means. A tap during a button's processing is dropped, and an accepted one
// locks the buttons for 0.3 seconds, so quick double taps count once.
void LoginBonusScene::OnScreenTapped(Vec2 screen)
{
    if (Q7Button::AnyProcess())
        return;
    Q7Button::AnyButtonAsync(TapLockSeconds);
    // Matches the limited calendar and the new year's one derived from it. The flower and advent
    // calendars, or no calendar at all, give null, and the tap then closes.
    auto* limited = dynamic_cast<LoginBonusLimitedAsset*>(loginBonusAsset);
    const Ref<Camera> camera = Camera::Main();
    if (limited && loginBonusAssetObject && camera) {
        if (const Ref<LoginBonusLimitedRewardItem> cell = limited->GetDetailHitCell(*camera, screen)) {
            SoundHandler().PlaySystemSe(SeType::Tap);
            OpenGroupList(cell->GetDay(), cell->GetRewardItems()).Forget();
            return;
        }
    }
    OnClickClose();
}

void LoginBonusScene::OnClickClose()
{
    // An early tap on a freshly granted advent calendar is discarded, which gives its opening time
    // to play; a later tap is needed to leave. Other calendars and the history close at once.
    if (!isHistory && isAdvent && TimeUtility::GetCurrentUnixTimestampMillis() - openTime < TimeToNextScene)
        return;
    ReturnPotScene();
}

// The items are taken by value because the caller does not wait for this coroutine, and its own
// list may be gone by the time the layer has been added.
Task<> LoginBonusScene::OpenGroupList(int day, std::vector<std::pair<std::string, int>> items)
{
    std::vector<LoginBonusGroupItemInfo> rows;
    rows.reserve(items.size());
    // An id whose master row comes back null still gets an entry here; the popup drops it when it
    // creates its rows.
    for (const auto& [id, count] : items)
        rows.push_back({Master().Item().GetOrDefault(id), count});
    const auto list = co_await LayerHandler().AddLayerAsync<LoginBonusGroupListLayer>(
        LayerType::Back, SubLayerType::LoginBonusGroupListLayer);
    list->Setup(day, rows, {this, [this](const std::string& itemId) {
                                Service().ItemDetail().Open(itemId, false, ItemLockStatus::Show);
                            }});
}

// Runs on a toggle change and saves under the calendar's id, the same key that is read before the
// overlay is set up.
void LoginBonusScene::NextHide(bool isHide)
{
    LoginBonusHideStateSaveLoader(LocalData()).Save(loginBonusId, isHide);
}

// No value means that the request failed, while an empty list is a valid answer; the caller
// refuses just the former. The id is a copy, so it outlives the wait for the network.
Task<std::optional<std::vector<::loginbonus::DateDesignatedLogboCellStatus>>>
LoginBonusScene::GetAdventLoginBonusHistory(std::string id)
{
    const auto result = co_await RequestAdventLoginBonusHistory(Network(), id);
    if (result.Error || !result.Result)
        co_return std::nullopt;
    const auto& cells = result.Result->cell_info_list();
    co_return std::vector<::loginbonus::DateDesignatedLogboCellStatus>(cells.begin(), cells.end());
}

void LoginBonusScene::SetupCamera()
{
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return;
    const Vec2 screen = camera->PixelSize();
    const Vec2 canvas = LayerHandler().CanvasResolution();
    // Guards the divisions below against a zero height.
    if (screen.y <= 0 || canvas.y <= 0)
        return;
    const float screenAspect = screen.x / screen.y;
    const float canvasAspect = canvas.x / canvas.y;
    // The size acts as half the visible height in world units. A screen at least as wide in
    // proportion as the canvas fits the height; a narrower one grows the view until the full width
    // fits. For a canvas of 800 by 1200 and a screen of 1000 by 2000, 800 / 200 / 0.5 gives 8
    // instead of 6, and the view is 8 units wide, which is all 800 pixels.
    camera->SetSize(screenAspect < canvasAspect ? canvas.x / (2 * PixelsPerUnit) / screenAspect
                                                : canvas.y / (2 * PixelsPerUnit));
}

// The subscription ends first, so no tap reaches the scene while the layer closes. Emptying the
// reference makes a repeated call harmless.
void LoginBonusScene::CloseGestureLayer()
{
    tapSubscription.Dispose();
    if (const Ref<GestureLayer> gestures = std::exchange(gestureLayer, nullptr).Lock())
        gestures->Close(CloseMode::Force);
}

// Several paths may ask to leave, such as a failed load and a tap; the flag lets the first through
// and ignores the rest until Load resets it.
void LoginBonusScene::ReturnPotScene()
{
    if (std::exchange(isLeaving, true))
        return;
    SceneHandler().LoadScene(SceneType::Pot);
}

Task<> LoginBonusScene::Unload()
{
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Back, {SubLayerType::LoginBonus});
    loginBonusLayer = nullptr;
    CloseGestureLayer();
    // The box list may still be open when the scene ends, so it is removed too.
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Back, {SubLayerType::LoginBonusGroupListLayer});
    loginBonusAsset = nullptr;
    co_await AbstractScene::Unload();
}

} // namespace Verant::Pomlet
