/*
 * Runs the part of the tutorial where the player sees the chosen creature on an island and picks
 * an outfit and a layout. The three PreviewIsland entries share Preview, which fetches the
 * choices, lays out the first island, places creature and avatar, and opens the sheets that fit
 * where the player came from. The sheets report picks into tutorialCoordInfos, and SaveCoordAsync
 * later sends what stands there to the server and the user model. Trips to the dressup and layout
 * scenes pass their choice through TemporaryData, which has to be filled before the scene loads.
 */
#include "app/tutorial/TutorialPotScene.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SceneType.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotLayouter.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/network/INetworkHandler.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "app/storage/IndividualListLayer.h"
#include "app/tutorial/choice/TutorialSelectPomlet.h"
#include "app/tutorial/sets/TutorialCoordFashionListLayer.h"
#include "app/tutorial/sets/TutorialPreview.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Shared.h"
#include "engine/render/Texture.h"

#include "enum/image_upload_enum.pb.h"
#include "fashion/fashion.client.h"
#include "island/coordination.client.h"
#include "tutorial/tutorial.client.h"

namespace Verant::Pomlet {

using namespace Tutorial;

namespace {

/// The set screens cover the lower half of the screen, so the preview's camera looks lower than the home island's:
/// the ground where the avatar and the creature stand shows between the header and the sheets.
constexpr float ViewModeY = -1.5f;
/// Frames the preview waits before it places the creature and the avatar; back from another scene the island's
/// pictures need longer to come.
constexpr int PreviewFrames = 5;
constexpr int ReturnPreviewFrames = 50;
constexpr std::int64_t MessageDelayMilliseconds = 900;

// Gives an empty list when the account has no main pomlet, so callers can pass the result on
// without a null check.
std::vector<Color> MainPomletColors(IUserModel& model)
{
    const auto main = model.Account().GetMainPomletProperty();
    return main ? main->Colors() : std::vector<Color>{};
}

} // namespace

// With returned set, as the registration form's second callback does, the sheets open directly and
// the introductory messages are skipped.
Task<> TutorialPotScene::PreviewIsland(bool returned)
{
    co_await Preview(PreviewFrom::Receive, returned);
}

// Coming from the dressup scene, a returned preview goes straight on to the island list, with the
// fashion list set up but hidden behind it.
Task<> TutorialPotScene::PreviewIslandFromDressup(bool returned)
{
    co_await Preview(PreviewFrom::Dressup, returned);
}

// Here returned changes only the progress tracker's argument: the Layout case opens the confirm
// sheet either way.
Task<> TutorialPotScene::PreviewIslandFromLayout(bool returned)
{
    co_await Preview(PreviewFrom::Layout, returned);
}

Task<> TutorialPotScene::Preview(PreviewFrom from, bool returned)
{
    // The preview belongs to this load of the scene: once the player has left it, or it loads again, what comes back
    // from the server or a delay is no longer this preview's to show.
    const CancellationToken token = cancellationTokenSource.Token();
    // The camera mode is set before the first wait, so the view is already lowered while the
    // choices are being fetched.
    cameraHandler->SetViewMode(ViewModeY);
    // Picks from before a trip to another scene are dropped here. On the Receive path they stay
    // until the end of this method overwrites both.
    if (from != PreviewFrom::Receive)
        tutorialCoordInfos = {};
    // Both layers belong to earlier stages and may have closed already, in which case Lock yields
    // null and there is nothing to do.
    if (const Ref<IndividualListLayer> list = individualListLayer.Lock())
        list->Close();
    if (const Ref<TutorialSelectPomlet> selection = tutorialSelectPomlet.Lock())
        selection->Close();
    // The returned bool is not looked at; whether the preview can go on is decided by the contents
    // of the two lists.
    co_await GetTutorialCoordinateChoiceList(tutorialData.pomletId);
    if (token.IsCancelled())
        co_return;
    // Without both lists there is nothing to preview: the player chooses the species again, which fetches anew.
    if (tutorialFashionChoiceInfos.empty() || tutorialIslandChoiceInfos.empty()) {
        Log::Warning("The tutorial has no sets to preview for {0}; back to the species.", tutorialData.pomletId);
        co_await OpenTutorialSelectPomlet(true);
        co_return;
    }
    // The avatar is cleared once on each path, but at different moments: on Receive before the
    // island is built, otherwise only just before the new one is created, so that it stays in
    // place during the longer wait.
    ClearPomlets();
    if (from == PreviewFrom::Receive)
        ClearHom();
    // The first island choice serves as the starting layout. Calling front() is valid because
    // empty lists have already been turned away.
    const auto& island = tutorialIslandChoiceInfos.front()->island_info().equip_items();
    co_await potLayouter->CreateSelfAsync(PotLayouter::Entries(island.begin(), island.end()));
    if (token.IsCancelled())
        co_return;
    if (islandHolder)
        islandHolder->SetActive(true);
    // The picture is taken after the layout is built and before the creature is placed.
    // OpenIslandList hands it to the island list, so it has to exist before that list can open.
    islandThumbnail = co_await MakeThumbnail();
    // The length follows from and not returned: PreviewIsland(true) from the registration form
    // waits 5 frames, while a preview after Dressup or Layout waits 50.
    co_await DelayFrames(from == PreviewFrom::Receive ? PreviewFrames : ReturnPreviewFrames, token);
    if (token.IsCancelled())
        co_return;
    co_await CreatePomlet(tutorialData.pomletId, pomletScale, AvatarDef::Direction::LEFT_DOWN,
                          Define::RegistPomletPosition, PomletAnimationType::Idle);
    if (token.IsCancelled())
        co_return;
    if (from != PreviewFrom::Receive)
        ClearHom();
    // The Ref keeps the first choice alive across the waits below, even if another fetch replaces
    // the list meanwhile.
    const Ref<const ::tutorial::FashionChoiceInfo> first = tutorialFashionChoiceInfos.front();
    const Ref<const ::fashion::Coordinate> wearing = PartOf(first, first->fashion_info().hom());
    co_await CreateHom(wearing);
    if (token.IsCancelled())
        co_return;
    // All three paths show the same step; only a preview that is not a return passes true.
    SetProgressTracker(TutorialStep::SelectPomlet, !returned);

    const auto preview =
        co_await LayerHandler().AddLayerAsync<TutorialPreview>(LayerType::Back, SubLayerType::TutorialPreview);
    if (token.IsCancelled())
        co_return;
    // Stored after the token check, so a layer that arrives for an abandoned load is not
    // remembered. StartTutorialRegist uses this member to close the preview.
    tutorialPreview = preview;
    preview->Setup({this, [this] { OpenTutorialSelectPomlet(true).Forget(); }});

    // A first preview after Receive or Dressup begins with messages that lead to the sheets. A
    // return skips them: Receive shows the fashion list, Dressup the island list. The calls below
    // only start their work, so the switch does not wait for a sheet to load.
    switch (from) {
    case PreviewFrom::Receive:
        if (returned) {
            OpenTutorialCoordFashionListLayer();
            OpenTutorialCoordConfirm();
        } else {
            ShowSetMessages().Forget();
        }
        break;
    case PreviewFrom::Dressup:
        if (returned) {
            OpenTutorialCoordFashionListLayerWithHide();
            OpenTutorialCoordConfirm();
        } else {
            ShowSetMessages().Forget();
        }
        break;
    case PreviewFrom::Layout:
        OpenTutorialCoordConfirm();
        break;
    }
    // The first outfit and the first island become the starting picks, so SaveCoordAsync finds
    // both entries even if the player changes nothing. Picks made in the lists replace them.
    tutorialCoordInfos.SetWearingCoord(wearing);
    tutorialCoordInfos.SetUsingPotLayout(tutorialIslandChoiceInfos.front());
}

Task<> TutorialPotScene::ShowSetMessages()
{
    co_await DelayMilliseconds(MessageDelayMilliseconds, cancellationTokenSource.Token());
    // The sheets open from the toast's callback and not after this call, so they do not cover the
    // messages while these are being read.
    AddTutorialToast(
        {this,
         [this] {
             OpenTutorialCoordFashionListLayer();
             OpenTutorialCoordConfirm();
         }},
        Define::Messages({TutorialMessageType::AfterSelectPomlet1, TutorialMessageType::AfterSelectPomlet2}));
}

// Fills both choice lists for one species. It returns false on an error and then leaves the lists
// as they were; on success it replaces both together, so outfits and islands belong to the same
// species.
Task<bool> TutorialPotScene::GetTutorialCoordinateChoiceList(std::string pomletId)
{
    ::tutorial::GetTutorialCoordinateChoiceListRequest request;
    request.set_pomlet_id(std::move(pomletId));
    // The request is captured by value, so the call works on its own copy for as long as it runs.
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::tutorial::TutorialClient(invoker).GetTutorialCoordinateChoiceListV2(request);
    });
    if (result.Error)
        co_return false;
    tutorialFashionChoiceInfos = PartsOf(result.Result, result.Result->fashion_choice_info_list());
    tutorialIslandChoiceInfos = PartsOf(result.Result, result.Result->island_choice_info_list());
    co_return true;
}

// A plain function for callbacks and the switch in Preview: it starts the coroutine and returns at
// once, so the confirm sheet may not exist yet when the caller goes on.
void TutorialPotScene::OpenTutorialCoordConfirm()
{
    OpenTutorialCoordConfirmAsync().Forget();
}

Task<> TutorialPotScene::OpenTutorialCoordConfirmAsync()
{
    const auto confirm = co_await LayerHandler().AddLayerAsync<TutorialCoordConfirm>(
        LayerType::Middle, SubLayerType::TutorialCoordConfirm);
    tutorialCoordConfirm = confirm;
    // The first callback moves on to registration, the second leads back to the lists.
    confirm->Setup({this, [this] { StartTutorialRegist().Forget(); }}, {this, [this] { OpenTutorialCoord(); }});
    KeepConfirmOffUnderLists(*confirm);
}

// Gives the confirm sheet a condition instead of switching it by hand, so the lists need not know
// about the sheet when they open or close.
void TutorialPotScene::KeepConfirmOffUnderLists(Tutorial::TutorialCoordConfirm& confirm)
{
    // The sheet stores this function, so it holds the scene weakly: it does not keep the scene
    // alive and answers false once the scene is gone.
    confirm.OffWhile([scene = Weak(this)] {
        const ILayerHandler* layers = scene ? &scene->LayerHandler() : nullptr;
        // One list is enough: with only the island list on the front layer the answer is still
        // true.
        return layers && (layers->Exists(LayerType::Front, SubLayerType::TutorialCoordFashionListLayer) ||
                          layers->Exists(LayerType::Front, SubLayerType::TutorialCoordIslandListLayer));
    });
}

void TutorialPotScene::OpenTutorialCoord()
{
    // The locally saved flag limits the tracking event to the first tap; later taps only open the
    // sheets.
    if (!LocalData().GetBool(LocalSaveKey::TutorialDressupTap)) {
        UserEventTracker::TrackEvent(UserEvent::Tutorial_dressup_tap);
        LocalData().SetBool(LocalSaveKey::TutorialDressupTap, true);
    }
    OpenTutorialCoordFashionListLayer();
    OpenTutorialCoordConfirm();
}

void TutorialPotScene::OpenTutorialCoordFashionListLayer()
{
    OpenFashionList(false).Forget();
}

void TutorialPotScene::OpenTutorialCoordFashionListLayerWithHide()
{
    OpenFashionList(true).Forget();
}

// With hidden set, the fashion list is created and set up as usual but put out of sight, and the
// island list follows. The island list needs it, because its Setup receives the fashion layer.
Task<> TutorialPotScene::OpenFashionList(bool hidden)
{
    const auto list = co_await LayerHandler().AddLayerAsync<TutorialCoordFashionListLayer>(
        LayerType::Front, SubLayerType::TutorialCoordFashionListLayer);
    tutorialCoordFashionListLayer = list;
    // Opening the list puts the flag back to false, so a value from an earlier trip does not
    // linger. OpenDressupScene and OpenPotLayoutScene write it again on the way out.
    TemporaryData().Add(TemporaryKey::isNeedUseTutorialCoordData, false);
    const bool firstTime = LocalData().GetBool(LocalSaveKey::IsFirstTimeShowTutorilHomCoord);
    list->Setup(tutorialFashionChoiceInfos,
                {.onTapDressup = {this, [this](int index, bool useData) { OpenDressupScene(index, useData); }},
                 .onOpenTutorilalIslandCoord = {this, [this] { OpenTutorialCoordIslandListLayer(); }},
                 .onSetWearingCoord = {this,
                                       [this](Ref<const ::fashion::Coordinate> coordinate) {
                                           // A null coordinate is ignored, so the last valid pick
                                           // stays in place for saving.
                                           if (coordinate)
                                               tutorialCoordInfos.SetWearingCoord(std::move(coordinate));
                                       }}},
                hom, MainPomletColors(UserModel()), Master(), SoundHandler(), firstTime);
    // The first-time flag is used up only when the list is really shown; a hidden opening leaves
    // it for the next time the player sees the list.
    if (!hidden) {
        LocalData().SetBool(LocalSaveKey::IsFirstTimeShowTutorilHomCoord, false);
        co_return;
    }
    // Hidden before the wait, so the fashion list does not show while the island list is still
    // loading.
    list->HideLayers();
    co_await OpenIslandList(true);
}

void TutorialPotScene::OpenTutorialCoordIslandListLayer()
{
    OpenIslandList(false).Forget();
}

// OpenFashionList passes true when it has hidden its own list; the fashion list's button passes
// false. The argument picks only between ShowLayers and ShowLayer, and the setup is the same for
// both.
Task<> TutorialPotScene::OpenIslandList(bool shownAtOnce)
{
    const auto list = co_await LayerHandler().AddLayerAsync<TutorialCoordIslandListLayer>(
        LayerType::Front, SubLayerType::TutorialCoordIslandListLayer);
    tutorialCoordIslandListLayer = list;
    const bool firstTime = LocalData().GetBool(LocalSaveKey::IsFirstTimeShowTUtorilIslandCoord);
    // The index callbacks leave for the layout scene, onChangeIslandCoord only rebuilds the
    // visible island, and onSetIslandCoord records the pick that SaveCoordAsync reads. As with
    // outfits, a null island changes nothing.
    list->Setup(tutorialIslandChoiceInfos, islandThumbnail, tutorialCoordFashionListLayer,
                {.onTapLayoout = {this, [this](int index, bool useData) { OpenPotLayoutScene(index, useData); }},
                 .onChangeIslandCoord = {this,
                                         [this](const std::vector<Ref<const ::island::IslandEquipItem>>& items) {
                                             ChangeIslandCoord(items);
                                         }},
                 .onSaveCoord = {this, [this] { SaveCoord(); }},
                 .onSetIslandCoord = {this,
                                      [this](Ref<const ::tutorial::IslandChoiceInfo> island) {
                                          if (island)
                                              tutorialCoordInfos.SetUsingPotLayout(std::move(island));
                                      }}},
                SoundHandler(), firstTime);
    if (shownAtOnce)
        list->ShowLayers();
    else
        list->ShowLayer();
    LocalData().SetBool(LocalSaveKey::IsFirstTimeShowTUtorilIslandCoord, false);
}

// Shows a layout on the island without recording it as the player's pick. The items are copied
// into Entries, so the layouter's work does not depend on the caller's vector; every Ref in that
// vector must be non-null.
void TutorialPotScene::ChangeIslandCoord(const std::vector<Ref<const ::island::IslandEquipItem>>& islandCoord)
{
    PotLayouter::Entries entries;
    for (const Ref<const ::island::IslandEquipItem>& item : islandCoord)
        entries.push_back(*item);
    if (potLayouter)
        potLayouter->CreateAsync(std::move(entries)).Forget();
}

void TutorialPotScene::SaveCoord()
{
    SaveCoordAsync().Forget();
}

// Saves in a fixed order: picture, outfit, layout. The user model is updated only after the
// matching call succeeds, so it does not run ahead of the server. If the outfit fails, the layout
// is not sent; if the layout fails, the outfit remains saved.
Task<> TutorialPotScene::SaveCoordAsync()
{
    // Both picks are read once at the start, so a change made during the uploads does not mix into
    // this save.
    const Ref<const ::fashion::Coordinate> wearing = tutorialCoordInfos.GetCoordnate();
    const Ref<const ::tutorial::IslandChoiceInfo> island = tutorialCoordInfos.GetIslandLayout();
    if (!wearing || !island)
        co_return;
    const auto creator = Make<ThumbnailCreator>(
        ThumbnailCreator::AvatarUpload{this,
                                       [this](std::string png, ThumbnailCreator::UploadKind kind) {
                                           return AwsUploader().UploadPngAsync(std::move(png), kind);
                                       }},
        ThumbnailCreator::PomletUpload{this,
                                       [this](std::string png, std::string uid) {
                                           return AwsUploader().UploadPomletThumbnail(std::move(png), std::move(uid));
                                       }},
        ThumbnailCreator::RemoveCache{this,
                                      [this](const std::string& key) { AssetLoader().RawImage().RemoveCache(key); }});
    // Lives until the coroutine ends, so the creator is disposed on the early returns below as
    // well.
    const auto disposer = creator->DisposeOnExit();
    const std::string picture = co_await creator->CreateAndUploadHomThumbnail(*wearing, MainPomletColors(UserModel()),
                                                                              ::image_upload_enum::PROFILE_HOM, false);

    ::fashion::CoordinateParameter worn;
    *worn.mutable_hom_coordinate() = *wearing;
    // The request carries the result of the upload, which is why the picture has to be made before
    // the outfit is sent.
    worn.set_thumb_url(picture);
    const auto dressed = co_await Network().AsyncUnaryCallTask(
        [worn](CallInvoker& invoker) { return ::fashion::FashionClient(invoker).UpdateCoordinate(worn); });
    if (dressed.Error)
        co_return;
    ::fashion::CoordinateBundle bundle;
    *bundle.mutable_hom() = *wearing;
    // The bundle carries the avatar's outfit alone; its other parts are left unset.
    UserModel().Operator().UpdateCoordinateForTutorial(bundle);

    const ::island::IslandEquipItemInfo layout = island->island_info();
    const auto laid = co_await Network().AsyncUnaryCallTask(
        [layout](CallInvoker& invoker) { return ::island::CoordinationClient(invoker).SaveIslandEquipItem(layout); });
    if (laid.Error)
        co_return;
    UserModel().Operator().UpdatePotLayoutForTutorial(layout);
}

// The flag and the index are stored before the scene is loaded, since the next scene has no other
// way here to learn which outfit was tapped. The flag's key is shared with OpenPotLayoutScene,
// while each scene has its own key for the index.
void TutorialPotScene::OpenDressupScene(int coordNumber, bool isNeedTutorialCoordData)
{
    TemporaryData().Add(TemporaryKey::isNeedUseTutorialCoordData, isNeedTutorialCoordData);
    TemporaryData().Add(TemporaryKey::TutorialFashionCoordTmpData, coordNumber);
    CloseProgressTracker();
    SceneHandler().LoadScene(SceneType::Dressup, {{"fromtutorial", true}});
}

// Works like OpenDressupScene, with the index counting island choices and stored under the island
// key.
void TutorialPotScene::OpenPotLayoutScene(int coordNumber, bool isNeedTutorialCoordData)
{
    TemporaryData().Add(TemporaryKey::isNeedUseTutorialCoordData, isNeedTutorialCoordData);
    TemporaryData().Add(TemporaryKey::TutorialIslandCoordTmpData, coordNumber);
    CloseProgressTracker();
    SceneHandler().LoadScene(SceneType::PotLayout, {{"fromtutorial", true}});
}

} // namespace Verant::Pomlet
