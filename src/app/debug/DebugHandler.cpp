/*
 * Runs the developer's overlay. Once Initialize has taken the provider, the scene handler and the
 * preferences, Update drains the captured log, watches for the finger gesture and redraws the
 * status box while that is on. The gesture and the F12 key both end in OpenDialog, which builds
 * the main window if there is none and then asks the loaded scenes for their entries. Scenes that
 * load or unload later reach the same window through the two scene signals. The provider, scene
 * handler and preferences are held weakly, so they are locked or tested at each use.
 */
#include "app/debug/DebugHandler.h"

#include "app/core/IApplicationProvider.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/Version.h"
#include "app/core/contentsdk/BrimService.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/notifications/NotificationHandler.h"
#include "app/core/scene/AbstractScene.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/debug/DebugDialog.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "engine/assets/Resources.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/scene/SceneHandler.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DebugHandler);

namespace {

constexpr std::string_view EnvironmentPath = "Debug/UI/DebugEnvironment";
constexpr Vec3 DialogScale{1.2f, 1.2f, 1};
constexpr double TestPushSeconds = 10;

} // namespace

std::string DebugHandler::AccountMid::GetValue() const
{
    // An exception thrown while the account is read turns into an empty line, so that one value
    // which is not ready does not stop the rest of the status box from being drawn.
    try {
        if (!Operator)
            return {};
        return "mid: " + std::to_string(Operator->UserModel().Account().Mid());
    } catch (const std::exception&) {
        return {};
    }
}

std::string DebugHandler::UserTime::GetValue() const
{
    if (!TimeUtility::IsSynchronised())
        return {};
    return TimeUtility::CurrentUtc().ToLocal().Format("yyyy/MM/dd HH:mm:ss");
}

std::string DebugHandler::ServerType::GetValue() const
{
    return "Server : " + KeyValueStore::Shared().Get(Trellis::UserPrefsStore::LastTimeUserKey);
}

std::string DebugHandler::DeviceModel::GetValue() const
{
    return "Device : " + DeviceInfo::Get().Model();
}

std::string DebugHandler::OSVersion::GetValue() const
{
    // Without a "/" find returns npos and substr keeps the whole text. "Android OS 13 / API-33"
    // gives "Android OS 13 ", with the space before the slash still there.
    const std::string system = DeviceInfo::Get().OperatingSystem();
    return "OSVersion : " + system.substr(0, system.find('/'));
}

DebugHandler::~DebugHandler()
{
    // Zero stands for no listener. OnDestroy leaves zero behind, so the listener is not removed a
    // second time here.
    if (logListener)
        Log::RemoveListener(logListener);
}

void DebugHandler::Initialize(std::string buildNumber, IApplicationProvider& root, Trellis::SceneHandlerCore& scenes,
                              UserPrefs& prefs)
{
    applicationOperator = &root;
    sceneHandler = &scenes;
    userPrefs = &prefs;
    // These two follow the scenes that come and go after the main window was built;
    // OpenDialogAsync serves the ones that are loaded when it opens.
    subscriptions.Add(scenes.OnLoadScene.Connect(this, [this](Trellis::SceneCore& scene) { OnLoadScene(scene); }));
    subscriptions.Add(scenes.OnUnloadScene.Connect(this, [this](Trellis::SceneCore& scene) { OnUnloadScene(scene); }));

    using namespace Trellis::Develop;
    // Kept in a field as well as in the list, because Update must advance it each frame, while the
    // list knows its entries only as sources of text.
    frameCount = std::make_shared<FrameCount>();
    // The order here is the order of the lines in the status box.
    environmentContetns = {
        std::make_shared<BuildVersion>(Version::Text, std::move(buildNumber)),
        std::make_shared<GraphicsDviceType>(),
        frameCount,
        std::make_shared<SystemMemory>(),
        std::make_shared<UsedMemory>(),
        std::make_shared<GCCount>(),
        std::make_shared<AccountMid>(Weak<IApplicationProvider>(&root)),
        std::make_shared<UserTime>(),
        std::make_shared<ServerType>(),
        std::make_shared<DeviceModel>(),
        std::make_shared<OSVersion>(),
    };
    // A desktop has no three fingers: its developer's key opens the menu under the pointer.
    subscriptions.Add(Input::OnKey().Connect(this, [this](KeyInput& key) {
        // A key that another listener has already used is left alone, and marking it handled tells
        // the next listeners the same.
        if (key.key == Key::F12 && !key.handled) {
            key.handled = true;
            OpenDialog(GetInputPosition());
        }
    }));
    StartLogCapture();
}

void DebugHandler::Dispose()
{
    disposed = true;
}

void DebugHandler::OnDestroy()
{
    if (logListener)
        Log::RemoveListener(std::exchange(logListener, 0));
    if (environmentText)
        environmentText->GetNode().Destroy();
    Component::OnDestroy();
}

void DebugHandler::Update()
{
    // Comes before the provider check, so that captured lines are taken over even while there is
    // no provider.
    DrainLog();
    if (!applicationOperator)
        return;
    WatchGesture();
    if (environmentEnabled) {
        // Initialize creates frameCount, and the provider check above keeps this from running
        // before then.
        frameCount->Update();
        DrawEnvironment();
    }
}

void DebugHandler::WatchGesture()
{
    // Works on the change between two frames, not on the count alone: going from two fingers to
    // three sets the deadline, while a fourth finger does not move it. With the third finger down
    // at 10.0 the menu opens in the first frame at or after 10.5.
    const int held = static_cast<int>(Input::HeldPointers().size());
    const int before = std::exchange(heldBefore, held);
    if (before < GestureFingers && held >= GestureFingers)
        gestureAt = Time::Real() + GestureSeconds;
    else if (before >= GestureFingers && held < GestureFingers)
        gestureAt = -1; // Lifting a finger before the time is up starts the watch again.
    if (gestureAt >= 0 && Time::Real() >= gestureAt) {
        // Disarmed before the window opens, so one hold opens it once; the fingers must drop below
        // three before the gesture can be armed again.
        gestureAt = -1;
        OpenDialog(GetInputPosition());
    }
}

Vec2 DebugHandler::GetInputPosition()
{
    const auto held = Input::HeldPointers();
    return held.empty() ? Input::PointerPosition() : held.front().position;
}

Task<Ref<DebugDialog>> DebugHandler::Open(std::string title, Vec2 screen)
{
    // The strong reference lives across the wait below and keeps the provider alive until the
    // window is there. The result is null when the provider is gone or no window came back, so
    // callers must test it.
    const Ref<IApplicationProvider> root = applicationOperator.Lock();
    if (!root)
        co_return nullptr;
    // The title is needed again after the wait, so it is not moved into the call.
    const Ref<DebugDialog> dialog = co_await DebugDialog::Open(root->LayerHandler(), this, title, screen);
    if (dialog) {
        // Windows opened from this one come through here too, so that they stand and scale alike.
        dialog->Setup(title, {this, [this](std::string next, Vec2 at) { return Open(std::move(next), at); }});
        RectTransform& rectangle = dialog->Rectangle();
        // Anchors and pivot all lie at the top centre, so the window hangs down from the given
        // point instead of being centred on it.
        rectangle.SetAnchors({0.5f, 1}, {0.5f, 1});
        rectangle.SetPivot({0.5f, 1});
        rectangle.SetScreenPosition(screen);
        dialog->GetNode().SetLocalScale(DialogScale);
    }
    co_return dialog;
}

void DebugHandler::OpenDialog(Vec2 screen)
{
    // The key and gesture handlers cannot wait, so the task runs on by itself.
    OpenDialogAsync(screen).Forget();
}

Task<> DebugHandler::OpenDialogAsync(Vec2 screen)
{
    if (!mainDebugDialog) {
        mainDebugDialog = co_await Open("debug", screen);
        if (!mainDebugDialog)
            co_return;
        // Type and flag are captured by value, because the callback is called long after this
        // function has moved on.
        const auto load = [this](SceneType type, bool debug) {
            return Callback<>(this, [this, type, debug] { LoadScene(static_cast<int>(type), debug); });
        };
        mainDebugDialog->AddButton("env", "Environment", {this, [this] { SetEnvironmentEnabled(!environmentEnabled); }})
            .AddButton("log", "DebugLog", {this, [this] { OpenLogView(); }})
            .AddButton("island", "Island", load(SceneType::Pot, false))
            .AddButton("dressup", "DebugDressup", load(SceneType::Dressup, true))
            .AddButton("dressuppomlet", "DebugDressupPomlet", load(SceneType::DressupPomlet, true))
            .AddButton("potlayout", "DebugPotLayout", load(SceneType::PotLayout, true))
            .AddButton("pomlet", "DebugPomlet", load(SceneType::TestPomlet, true))
            .AddButton("hom", "DebugHom", load(SceneType::TestHom, true))
            .AddButton("attach", "DebugAttach", load(SceneType::TestAttach, true))
            .AddButton("thumb", "DebugThumb", load(SceneType::ItemThumbnail, true))
            .AddButton("brim", "open brim", {this, [] { BrimService::showBrimContent(); }})
            .AddButton("announce", "Remove Announce Already",
                       {this,
                        [this] {
                            // Tested at the press and not when the window is built, since the
                            // preferences may go away in between.
                            if (userPrefs)
                                userPrefs->DeleteKey(LocalSaveKey::AnnounceAlready);
                        }})
            .AddButton("push", "TestPush", {this, [this] { TestPush(); }});
    }
    // This part also runs when the window was already open, so the loaded scenes are asked again
    // at each call.
    const Ref<Trellis::SceneHandlerCore> scenes = sceneHandler.Lock();
    if (!scenes || !scenes->CurrentScene())
        co_return;
    // A local reference holds the window while the scenes' own code runs, whatever happens to the
    // field meanwhile.
    const Ref<DebugDialog> dialog = mainDebugDialog;
    if (auto* scene = dynamic_cast<AbstractScene*>(scenes->CurrentScene().Get()))
        scene->OpenDebugDialog(*dialog);
    // The loop walks a copy of the list, so a scene that changes the list from its callback does
    // not disturb it. Scenes of other classes fail the cast and are passed over.
    for (const Ref<Trellis::SceneCore>& additive : std::vector(scenes->AdditiveScenes())) {
        if (auto* scene = dynamic_cast<AbstractScene*>(additive.Get()))
            scene->OpenDebugDialog(*dialog);
    }
}

void DebugHandler::LoadScene(int sceneType, bool debug)
{
    const Ref<IApplicationProvider> root = applicationOperator.Lock();
    if (!root)
        return;
    SceneArguments arguments;
    // Without the flag the arguments stay empty and the scene gets no "debug" entry at all.
    if (debug)
        arguments = {{"debug", true}};
    root->SceneHandler().LoadScene(static_cast<SceneType>(sceneType), std::move(arguments));
}

void DebugHandler::OnLoadScene(Trellis::SceneCore& loaded)
{
    auto* scene = dynamic_cast<AbstractScene*>(&loaded);
    // Without a main window there is nothing to add to yet; the scene gets its turn when the
    // window opens.
    if (scene && mainDebugDialog)
        scene->OpenDebugDialog(*mainDebugDialog);
}

void DebugHandler::OnUnloadScene(Trellis::SceneCore& unloaded)
{
    // A scene takes its entries away from the main window; without one it has nothing to take away.
    auto* scene = dynamic_cast<AbstractScene*>(&unloaded);
    if (scene && mainDebugDialog)
        scene->CloseDebugDialog(*mainDebugDialog);
}

void DebugHandler::SetEnvironmentEnabled(bool enabled)
{
    // Only the flag changes when the box does not exist yet: the next Update then creates it
    // through DrawEnvironment. Later calls show or hide the text's parent node.
    environmentEnabled = enabled;
    if (environmentText)
        environmentText->GetNode().Parent()->SetActive(enabled);
}

std::string DebugHandler::EnvironmentText() const
{
    std::string text;
    for (const auto& line : environmentContetns) {
        // The address test puts a break before each line but the first, even while the text is
        // still empty. The values "" and "a" give "\na", so an empty value keeps its row. The loop
        // must take the lines by reference for the addresses to match.
        if (!text.empty() || &line != &environmentContetns.front())
            text += '\n';
        text += line->GetValue();
    }
    return text;
}

void DebugHandler::DrawEnvironment()
{
    // The box is made at the first drawing. While the debug canvas is not available the method
    // returns and tries again in the next frame.
    if (!environmentText) {
        const Ref<IApplicationProvider> root = applicationOperator.Lock();
        const Ref<RectTransform> canvas =
            root ? root->LayerHandler().GetLayerCanvasTransform(LayerType::Debug) : nullptr;
        if (!canvas)
            return;
        const Ref<Node> box = Resources::Load<Template>(EnvironmentPath)->Instantiate(Ref<Node>(canvas->GetNode()));
        // The box sits below the part of the screen that the device keeps for itself.
        box->Get<RectTransform>()->SetAnchoredPosition({0, -root->LayerHandler().SafeAreaSize().top});
        environmentText = box->FindDescendant("environmentText")->Get<Text>();
    }
    environmentText->SetText(EnvironmentText());
}

void DebugHandler::TestPush()
{
    const Ref<IApplicationProvider> root = applicationOperator.Lock();
    const Ref<NotificationHandler> notification = root ? root->Notification() : nullptr;
    if (!notification || !TimeUtility::IsSynchronised()) {
        Log::Warning("The test notice needs the player's data and the server's clock.");
        return;
    }
    // Counted from the synchronised clock and not from the device's own: at 12:00:00 UTC the
    // delivery is 12:00:10 UTC.
    const DateTime delivery = TimeUtility::CurrentUtc().ToLocal().AddSeconds(TestPushSeconds).ToUtc();
    notification->Send(ChannelType::Generic, std::string(T::_("ポムレットアイランド")),
                       std::string(T::_("PUSH通知テスト")), delivery, std::nullopt, true);
}

} // namespace Verant::Pomlet
