/*
 * Runs photo mode from its opening to its end, putting up the screens, joining them by callbacks
 * and taking them down again. Open stores what the scene lends, loads the data, then adds header,
 * footer and hide switch one after another. The handler holds the screens weakly, so later methods
 * lock each one and pass over those that are gone. Taps reach the handler through the callbacks,
 * and it answers by changing the other screens or by calling on the scene. OnClose clears the
 * shared state and asks for a reload, while Unload leaves that state alone, so a mode that was not
 * closed can go on in the next scene.
 */
#include "app/photo/PhotoHandler.h"

#include "app/assets/AssetHandler.h"
#include "app/core/device/PermissionUtils.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandHom.h"
#include "app/friend/FriendHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/photo/camera/PhotoModeDeviceCamera.h"
#include "app/photo/screens/PhotoActionCommandLayer.h"
#include "app/photo/screens/PhotoFooterLayer.h"
#include "app/photo/screens/PhotoHeaderLayer.h"
#include "app/photo/screens/PhotoScreenShotLayer.h"
#include "app/photo/screens/PhotoSubMenuLayer.h"
#include "app/photo/screens/PhotoUIHideButtonLayer.h"
#include "app/profile/ProfileHandler.h"
#include "app/rigs/avatar/Diz.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/core/Global.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

namespace {

/// Every screen of photo mode, removed together when it ends.
const std::vector<SubLayerType> PhotoLayers = {
    SubLayerType::PhotoHeaderLayer,        SubLayerType::PhotoFooterLayer,  SubLayerType::PhotoUIHideButtonLayer,
    SubLayerType::PhotoScreenShotLayer,    SubLayerType::PhotoSubMenuLayer, SubLayerType::PhotoActionCommandLayer,
    SubLayerType::PhotoAnnouncePopupLayer, SubLayerType::AnnouncePager,     SubLayerType::AnnounceBlocker,
};

// Screens are added to this canvas and searched for on it when removed, so both sides have to use
// the same value.
constexpr LayerType DefaultLayerType = LayerType::Back;

} // namespace

// Begins with its own blank line, so callers append it straight to a question.
std::string PhotoHandler::NoMoreShootingNote()
{
    return Localize("\n\n<size=22>※一度撮影会を終了すると再度撮影することができません</size>");
}

// The asset and sound handlers are borrowed as plain pointers and must outlive this object. The
// friend and profile handlers may be null, and are tested before use.
PhotoHandler::PhotoHandler(IAppHandlers& handlers, AssetHandler& assets, ISoundHandler& sound,
                           Ref<FriendHandler> friends, Ref<ProfileHandler> profiles)
    : AbstractHandler(handlers),
      assetHandler(&assets),
      soundHandler(&sound),
      friendHandler(std::move(friends)),
      profileHandler(std::move(profiles))
{}

PhotoHandler::~PhotoHandler() = default;

// Returns a reference to one global object, not a copy: what one scene's handler writes is what
// the next scene's handler reads.
PhotoModeState& PhotoHandler::Shared()
{
    return Global<PhotoModeState>();
}

void PhotoHandler::TrackUserEvent(UserEvent userEvent)
{
    UserEventTracker::TrackEvent(userEvent);
}

bool PhotoHandler::OpenSettings()
{
    return PermissionUtils::OpenSettings();
}

std::string PhotoHandler::NoSettingsText()
{
    return Localize("この端末には開ける設定画面がありません。");
}

void PhotoHandler::PlaySe(SeType type)
{
    soundHandler->PlaySystemSe(type);
}

Task<> PhotoHandler::Open(Scene given)
{
    // Stored first, since the callbacks wired below and the later methods read the member, long
    // after the argument is gone.
    scene = std::move(given);
    if (scene.deviceCamera)
        scene.deviceCamera->SetUp(LayerHandler());
    // SetOtherCode has to come after this line, or its code is lost and photos on a visited island
    // are not reported.
    otherCode.clear();

    // The homs' normal sizes are noted while photo mode opens, before its action panel can be
    // reached. Where a hom or its entity is missing, the stored scale keeps its value, 1 at first.
    const Ref<CreatureOperator>& creatures = scene.creatureOperator;
    if (creatures && creatures->MyHom() && creatures->MyHom()->Entity())
        myHomDefaultScale = creatures->MyHom()->Entity()->GetScale();
    if (creatures && creatures->OthersHom() && creatures->OthersHom()->Entity())
        otherHomDefaultScale = creatures->OthersHom()->Entity()->GetScale();
    // Done before the footer exists, whose buttons lead to CharacterViewOnOff.
    if (creatures)
        creatures->InitViewOnOffData();

    // Waited for before any screen is added, so the tags have been loaded by the time a photo can
    // be taken and shared.
    co_await assetHandler->LoadPhotoShareTagAsync();
    // Announcements are loaded in this scene type only; elsewhere the list is left as it was.
    if (SceneHandler().CurrentScene() == SceneType::Pot)
        announcementDataList = co_await LoadPhotoAnnounceDataList();

    const Ref<PhotoHeaderLayer> openedHeader =
        co_await LayerHandler().AddLayerAsync<PhotoHeaderLayer>(DefaultLayerType, SubLayerType::PhotoHeaderLayer);
    // Stored before SetUp, so a callback that runs during the setup can already reach the screen.
    // The footer and the switch follow the same order.
    header = openedHeader;
    openedHeader->SetUp(scene.deviceCamera);

    const Ref<PhotoFooterLayer> openedFooter =
        co_await LayerHandler().AddLayerAsync<PhotoFooterLayer>(DefaultLayerType, SubLayerType::PhotoFooterLayer);
    footer = openedFooter;
    // The way home is wrapped only if the scene lends one: a wrapper is never empty itself, and
    // would hide from the footer that there is nothing to call. The scene's other callbacks are
    // passed on as they are, so an empty one arrives empty.
    openedFooter->SetUp(
        scene.deviceCamera,
        {.onClose = {this, [this] { OnClose(false); }},
         .onBackHome = scene.onBackHome ? Callback<>{this, [this] { OnTapBackHome(); }} : Callback<>{},
         .onScreenshotOtherLayerOnOff = {this, [this](bool isOn) { ScreenshotOtherLayerOnOff(isOn); }},
         .getTapBlock = scene.getTapBlock,
         .onOtherUIOnOff = scene.onOtherUIOnOff,
         .onCharacterOnOff = {this, [this](bool homs, bool pomlets) { CharacterViewOnOff(homs, pomlets); }},
         .onRambleMiniPomletOnOff = {this, [this](bool active) { RambleMiniPomletViewOnOff(active); }},
         .onIslandOnOff = scene.onIslandOnOff,
         .onIslandBGOnOff = scene.onIslandBGOnOff,
         .onOpenSubMenu = {this, [this] { OpenSubMenuLayer().Forget(); }},
         .onChangeActionCommandLayer = {this, [this](bool isOn) { ChangeActionCommandLayer(isOn); }},
         .onOpenScreenShotLayer = {this,
                                   [this](Ref<Texture> picture) { OpenScreenShotLayer(std::move(picture)).Forget(); }},
         .getAnnounceDisplayData = {this, [this] { return SortPopupData(); }},
         .openPhotoAnnouncePopup = {this, [this](PopupDataList list) { OpenPopup(std::move(list)).Forget(); }},
         .playShutterSound = {this, [this] { PlayShutterSound(); }}},
        AppHandlers());

    const Ref<PhotoUIHideButtonLayer> openedHideButton = co_await LayerHandler().AddLayerAsync<PhotoUIHideButtonLayer>(
        DefaultLayerType, SubLayerType::PhotoUIHideButtonLayer);
    hideButton = openedHideButton;
    // Only changes count: the controls are shown as photo mode opens.
    hideButtonVisibility =
        openedHideButton->IsVisible().Skip(1).Subscribe(this, [this](bool visible) { OnHideButtonVisible(visible); });

    // Started once all three screens are stored, since what the footer sets off acts on the header
    // and the switch too.
    openedFooter->StartMode();
    PhotoModeState& shared = Shared();
    // Reads the state left by the scene before, so it has to run before isModeContinues is set
    // below. With both flags true and camera number 1, the header starts the front camera; at a
    // fresh opening the first flag is false and no camera is forced.
    if (shared.isModeContinues && shared.isCameraPlay) {
        openedHeader->ForcePlayCamera(shared.continuesCameraNo);
        openedFooter->UpdateDeviceCameraButton();
    }
    // Each opening counts as a new session: the first photo after it is again the first for pair
    // work.
    isShoot = false;
    isSaved = false;
    // Stays true until OnClose clears it. A scene that goes away without closing photo mode
    // thereby tells the next one to open it again.
    shared.isModeContinues = true;
}

bool PhotoHandler::IsPlay() const
{
    // While a photo is reviewed the footer stands aside, and photo mode still plays.
    if (const Ref<PhotoFooterLayer> bar = footer.Lock(); bar && bar->GetNode().IsActiveSelf())
        return true;
    // Before Open neither screen exists, and the answer is false.
    const Ref<PhotoScreenShotLayer> review = screenShotLayer.Lock();
    return review && review->GetNode().IsActiveSelf();
}

// Follows the hide switch: header and footer come and go with it, and the pose panel is closed
// either way.
void PhotoHandler::OnHideButtonVisible(bool visible)
{
    if (const Ref<PhotoHeaderLayer> top = header.Lock())
        top->Show(visible);
    if (const Ref<PhotoFooterLayer> bar = footer.Lock())
        bar->ShowAll(visible);
    // The switch is moved rather than hidden, as it is the only control left to bring the others
    // back.
    if (const Ref<PhotoUIHideButtonLayer> hide = hideButton.Lock())
        visible ? hide->MoveToDefault() : hide->MoveToBottom();
    CloseActionCommandLayer(true);
}

// Called with false to clear the view for a shot and with true to restore it. The footer, which
// makes the call, is not touched here.
void PhotoHandler::ScreenshotOtherLayerOnOff(bool isOn)
{
    // Taken before the toasts are removed below, so the news among them is held back rather than
    // lost and no new one slips into the picture.
    if (!isOn)
        newsHeldBack = LayerHandler().HoldBackNews();
    if (const Ref<PhotoHeaderLayer> top = header.Lock())
        top->GetNode().SetActive(isOn);
    if (const Ref<PhotoUIHideButtonLayer> hide = hideButton.Lock())
        hide->GetNode().SetActive(isOn);
    CloseActionCommandLayer(true);
    // Removed on both calls, so a toast that came up during the shot goes as well.
    LayerHandler()
        .ForceRemoveLayerAsync(LayerType::Front,
                               {SubLayerType::Toast, SubLayerType::ToastImage, SubLayerType::QuestToastLayer})
        .Forget();
    LayerHandler().RemoveAllToasts();
    if (const Ref<RectTransform> effects = LayerHandler().GetLayerCanvasTransform(LayerType::Effect))
        effects->GetNode().SetActive(isOn);
    // Released last, when the screens are back, so the waiting news appears over the restored
    // view.
    if (isOn)
        newsHeldBack.Release();
}

void PhotoHandler::OnTapBackHome()
{
    // The call both asks and sets off: on false the scene cannot go now, and the controls stay as
    // they are.
    if (!scene.onBackHome || !scene.onBackHome())
        return;
    // The screens are only hidden and OnClose is not called, so the shared state still says that
    // photo mode goes on, and it can reopen on the player's own island.
    if (const Ref<PhotoHeaderLayer> top = header.Lock())
        top->Show(false);
    if (const Ref<PhotoFooterLayer> bar = footer.Lock())
        bar->ShowAll(false);
    CloseActionCommandLayer(true);
    if (const Ref<PhotoUIHideButtonLayer> hide = hideButton.Lock())
        hide->GetNode().SetActive(false);
}

Task<> PhotoHandler::OpenSubMenuLayer()
{
    // The pose panel makes room before the menu is loaded.
    CloseActionCommandLayer(false);
    const Ref<PhotoSubMenuLayer> menu =
        co_await LayerHandler().AddLayerAsync<PhotoSubMenuLayer>(DefaultLayerType, SubLayerType::PhotoSubMenuLayer);
    subMenu = menu;
    // A player picked from the list of islands opens their profile, from which a visit starts.
    menu->SetUp(*soundHandler, scene.openIslandEdit, scene.openFashionEdit, scene.openPomletFashionEdit,
                scene.openPomletCage,
                {this, [this] {
                     if (friendHandler)
                         friendHandler->OpenVisitableList({this, [this](const std::string& mycode) {
                                                               if (profileHandler)
                                                                   profileHandler->OpenProfile(mycode);
                                                           }});
                 }});
}

void PhotoHandler::CharacterViewOnOff(bool isHomOn, bool isPomletOn)
{
    if (scene.creatureOperator)
        scene.creatureOperator->CharacterViewOnOff(isHomOn, isPomletOn);
}

void PhotoHandler::RambleMiniPomletViewOnOff(bool active)
{
    if (scene.creatureOperator)
        scene.creatureOperator->RambleMiniPomletViewOnOff(active);
}

// With force, the pair-work question in OnClose is skipped. The review is looked up only
// afterwards and may be gone by then.
void PhotoHandler::CloseMode(bool force)
{
    OnClose(force);
    if (const Ref<PhotoScreenShotLayer> review = screenShotLayer.Lock())
        review->CloseMode();
}

// In pair work this runs twice: the first call only asks, and a yes leaves the mode and calls
// again, which then closes everything. A no changes nothing.
void PhotoHandler::OnClose(bool force)
{
    if (isPairworkMode && !force) {
        // The warning that the session cannot be repeated is added only once a photo was taken.
        const std::string body =
            Localize("撮影会を終了してもよろしいですか？") + (isShoot ? NoMoreShootingNote() : std::string());
        OpenConfirmPopup(body, Localize("終了する"), Localize("撮影を続ける"),
                         {this,
                          [this] {
                              // Cleared before the second call, which would otherwise ask the same
                              // question again.
                              isPairworkMode = false;
                              OnClose(false);
                          }})
            .Forget();
        return;
    }
    if (isPairworkMode)
        isPairworkMode = false;

    // Reset before the reload at the end: with isModeContinues still true, the reloaded scene
    // would open photo mode again.
    PhotoModeState& shared = Shared();
    shared.isModeContinues = false;
    shared.isCameraPlay = false;
    shared.continuesCameraNo = 0;

    if (const Ref<PhotoHeaderLayer> top = header.Lock())
        top->Close(Trellis::CloseMode::Force);
    if (const Ref<PhotoFooterLayer> bar = footer.Lock())
        bar->Close(Trellis::CloseMode::Force);
    if (const Ref<PhotoUIHideButtonLayer> hide = hideButton.Lock())
        hide->Close(Trellis::CloseMode::Force);
    if (const Ref<PhotoSubMenuLayer> menu = subMenu.Lock())
        menu->Close(Trellis::CloseMode::Force);
    if (const Ref<PhotoActionCommandLayer> panel = actionCommandLayer.Lock())
        panel->Close(Trellis::CloseMode::Force);
    if (const Ref<PhotoScreenShotLayer> review = screenShotLayer.Lock())
        review->Close(Trellis::CloseMode::Force);
    // Sweeps the whole list after the single closes, which also reaches screens not closed above,
    // such as the announcements.
    RemovePhotoLayers(Trellis::CloseMode::Normal);
    if (scene.onReload)
        scene.onReload();
}

void PhotoHandler::RemovePhotoLayers(Trellis::CloseMode mode)
{
    // Not waited for, so OnClose goes on to the reload at once. Unload is the variant that waits.
    LayerHandler().RemoveLayerAsync(mode, DefaultLayerType, PhotoLayers).Forget();
}

// Removes the screens without touching PhotoModeState, which is what lets photo mode go on after a
// change of scene. Each removal is awaited, so when the task ends they are done.
Task<> PhotoHandler::Unload()
{
    disposable.Dispose();
    co_await LayerHandler().ForceRemoveLayerAsync(DefaultLayerType, PhotoLayers);
    // The announcements' screens stand on canvases of their own.
    co_await LayerHandler().ForceRemoveLayerAsync(
        LayerType::Middle, {SubLayerType::PhotoAnnouncePopupLayer, SubLayerType::AnnounceBlocker});
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Front, {SubLayerType::AnnouncePager});
}

// Call it after Open has put up the screens: the flag would hold in any case, but a footer or
// switch added later is not told and keeps its full controls.
void PhotoHandler::SetPairworkMode(int termNum)
{
    isPairworkMode = true;
    pairworkTermNum = termNum;
    if (const Ref<PhotoFooterLayer> bar = footer.Lock())
        bar->SetPairworkMode();
    if (const Ref<PhotoUIHideButtonLayer> hide = hideButton.Lock())
        hide->SetPairworkMode();
}

// The texts are taken by value, as they are used only after the wait for the popup.
Task<> PhotoHandler::OpenConfirmPopup(std::string message, std::string yesText, std::string noText, Callback<> onFinish)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer();
    // The callback is copied into the handler of the answer, because the player answers after this
    // coroutine has ended. A no runs nothing.
    popup->SetupSelect(std::string(), message, yesText, noText, {this, [onFinish](bool yes) {
                                                                     if (yes && onFinish)
                                                                         onFinish();
                                                                 }});
}

} // namespace Verant::Pomlet
