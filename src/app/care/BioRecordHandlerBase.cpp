/*
 * Runs the bio record of the creature selected on an island: taps become a new selection or a
 * close, scroll and zoom gestures go to the camera hooks, and the record's buttons lead to the
 * dress-up scene or the profile editor. OpenBioRecord adds the gesture layer and then selects
 * through SetPomlet, which closes the old screens and has the subclass build selectedPomletData;
 * later taps come back through OnGestureLayerTapped. The selection and the record screen are held
 * weakly, so they are locked at use and may be null. The closing of the gesture layer is what
 * clears the selection.
 */
#include "app/care/BioRecordHandlerBase.h"

#include "app/care/BioRecordLayer.h"
#include "app/care/BioRecordPomletData.h"
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/care/SimpleNpcBioRecordLayer.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SceneType.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/profile/PomletProfileEditor.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfilePomletEditLayer.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/system/GestureLayer.h"

#include "common/common_simpleinfo.pb.h"
#include "island/visitor.pb.h"
#include "profile/profile.pb.h"

namespace Verant::Pomlet {

namespace {

/// The screens of a record, in the order in which they close together.
const std::vector<SubLayerType>& RecordScreens()
{
    // The gesture layer is left out on purpose of this list: SetPomlet closes these screens on a
    // change of creature, and the layer must stay to catch the next tap.
    static const std::vector<SubLayerType> screens = {
        SubLayerType::BioRecordLayer,           SubLayerType::FoodListMenu,   SubLayerType::OthersPomletBioRecordLayer,
        SubLayerType::OthersPomletFoodListMenu, SubLayerType::ShowerListMenu, SubLayerType::SimpleNpcBioRecordLayer,
    };
    return screens;
}

/// The creature of a bio record as the profile editor shows it. The record keeps its dates in the owner's zone
/// already: the offset comes off again, so that they come back as they were.
Ref<ProfilePomletData> ProfileOf(const BioRecordPomletData& record, const std::string& timeZone,
                                 const MasterHandler& master)
{
    // With an offset of nine hours, a birthday kept as 09:00 is handed on as 00:00 UTC, together
    // with the zone needed to get 09:00 back.
    const TimeSpan offset = TimeUtility::StringToTimeSpan(timeZone);
    // The thumbnail flag belongs to the record, so the record goes along as its owner and stays
    // alive as long as the profile data holds it.
    return Make<ProfilePomletData>(ProfilePomletData::Source{.uid = record.Uid(),
                                                             .id = record.Id(),
                                                             .name = record.Name(),
                                                             .thumbUrl = record.ThumbUrl(),
                                                             .birthUtc = record.Birthday() - offset,
                                                             .receiveUtc = record.ReceiveDate() - offset,
                                                             .period = record.Period(),
                                                             .comment = record.Comment(),
                                                             .timeZone = timeZone,
                                                             .runaway = record.ReportedRunaway(),
                                                             .level = record.Level(),
                                                             .thumbnailUpdated = record.ThumbnailUpdated(),
                                                             .thumbnailOwner = Ref<const Object>(&record)},
                                   master);
}

} // namespace

// The sound handler is kept as a plain reference and must outlive this object; the visit reply is
// shared and the callbacks are moved in.
BioRecordHandlerBase::BioRecordHandlerBase(IAppHandlers& appHandlers, ISoundHandler& sound,
                                           Ref<const ::island::VisitorHomeReply> visit, GetHitPomlet hitPomlet,
                                           CameraHooks hooks, GetOwnerDataFunction ownerData)
    : AbstractHandler(appHandlers),
      visitParam(std::move(visit)),
      soundHandler(sound),
      getHitPomlet(std::move(hitPomlet)),
      cameraHooks(std::move(hooks)),
      getOwnerData(std::move(ownerData))
{}

// Defined here, where the classes that the header merely declares are complete when the Ref
// members let go of them.
BioRecordHandlerBase::~BioRecordHandlerBase() = default;

ILayerHandler& BioRecordHandlerBase::GetLayerHandler() const
{
    return LayerHandler();
}

MasterHandler& BioRecordHandlerBase::GetMasterHandler() const
{
    return Master();
}

ISoundHandler& BioRecordHandlerBase::GetSoundHandler() const
{
    return soundHandler;
}

ISceneHandler& BioRecordHandlerBase::GetSceneHandler() const
{
    return SceneHandler();
}

// Compares identity, not uid; with nothing selected, or the selected creature gone, the answer is
// false.
bool BioRecordHandlerBase::IsShown(const IslandPomlet& pomlet) const
{
    const Ref<IslandPomlet> selected = selectedPomlet.Lock();
    return selected && selected.Get() == &pomlet;
}

// Can turn null without a call of SetPomlet, since the selection does not keep the creature alive.
Ref<IslandPomlet> BioRecordHandlerBase::SelectedPomlet() const
{
    return selectedPomlet.Lock();
}

// Another player's record and the reduced one have layer types of their own and do not count here.
bool BioRecordHandlerBase::IsBioRecordOpen() const
{
    return LayerHandler().Exists(LayerType::Middle, SubLayerType::BioRecordLayer);
}

Task<> BioRecordHandlerBase::OpenBioRecord(Ref<IslandPomlet> pomlet)
{
    const Ref<GestureLayer> gestures =
        co_await LayerHandler().AddLayerAsync<GestureLayer>(LayerType::Middle, SubLayerType::Gesture);
    gestureLayer = gestures;
    // The island still scrolls and zooms under an open record.
    gestures->onScreenTapped.Connect(this, [this](Vec2 screen) { OnGestureLayerTapped(screen); });
    gestures->onTransformStarted.Connect(this, [this](Vec2 screen) { cameraHooks.onScrollStarted(screen); });
    gestures->onTransform.Connect(this, [this](Vec3 move) { cameraHooks.onScroll(move); });
    gestures->onTransformCompleted.Connect(this, [this](Vec2 screen) { cameraHooks.onScrollCompleted(screen); });
    gestures->onPinch.Connect(this, [this](float factor) { cameraHooks.onZoom(factor); });
    // However the gesture layer goes, nothing stays selected.
    gestures->OnCloseAction({this, [this] { SetPomlet(nullptr); }});
    // Selected last, once the close action is in place, so that a layer closing from here on
    // clears this selection too.
    SetPomlet(std::move(pomlet));
}

// Selecting the creature that is already selected does nothing, so its open screens stay as they
// are.
void BioRecordHandlerBase::SetPomlet(Ref<IslandPomlet> pomlet)
{
    if (pomlet.Get() == selectedPomlet.Lock().Get())
        return;
    // Stored before the data is built, so that UpdatePomletData and whatever it calls already see
    // the new selection.
    selectedPomlet = pomlet;
    // Clearing ends here: no screen is asked to close and no data is built, so selectedPomletData
    // keeps its last value.
    if (!pomlet)
        return;
    // The removal is not awaited, so the new creature's data may be built while the old screens
    // are still closing.
    LayerHandler().RemoveLayerAsync(LayerType::Middle, RecordScreens()).Forget();
    UpdatePomletData(*pomlet);
}

Ref<IslandPomlet> BioRecordHandlerBase::HitPomlet(Vec2 screen) const
{
    return getHitPomlet(screen);
}

// A tap on a creature moves the selection; a tap on empty ground steps back by one level. With a
// food list open over a record, the first such tap closes the list alone and the second closes the
// record and the gesture layer.
void BioRecordHandlerBase::OnGestureLayerTapped(Vec2 screen)
{
    Ref<IslandPomlet> hit = HitPomlet(screen);
    // A creature busy with a toy counts as empty ground.
    if (hit && hit->Agent() && hit->Agent()->IsPomletActionPlaying())
        hit = nullptr;
    if (hit) {
        SetPomlet(std::move(hit));
        return;
    }
    ILayerHandler& layers = LayerHandler();
    if (layers.Exists(LayerType::Middle, SubLayerType::OthersPomletFoodListMenu))
        layers.RemoveLayerAsync(LayerType::Middle, {SubLayerType::OthersPomletFoodListMenu}).Forget();
    else if (layers.Exists(LayerType::Middle, SubLayerType::FoodListMenu))
        layers.RemoveLayerAsync(LayerType::Middle, {SubLayerType::FoodListMenu}).Forget();
    else
        Close();
}

// Names the screens of RecordScreens plus the gesture layer. A new kind of record screen has to go
// into both lists, or it stays open after one of the two ways of closing.
void BioRecordHandlerBase::Close()
{
    LayerHandler()
        .RemoveLayerAsync(LayerType::Middle,
                          {SubLayerType::BioRecordLayer, SubLayerType::FoodListMenu,
                           SubLayerType::OthersPomletBioRecordLayer, SubLayerType::OthersPomletFoodListMenu,
                           SubLayerType::ShowerListMenu, SubLayerType::Gesture, SubLayerType::SimpleNpcBioRecordLayer})
        .Forget();
}

// Never null: a creature for which the callback knows no owner gets default owner data, so callers
// need no check.
Ref<const BioRecordPomletOwnerData> BioRecordHandlerBase::GetOwnerData(const IslandPomlet& pomlet) const
{
    if (const Ref<const BioRecordPomletOwnerData> owner = getOwnerData(pomlet))
        return owner;
    return Make<BioRecordPomletOwnerData>();
}

void BioRecordHandlerBase::OnClickFashionButton()
{
    const Ref<IslandPomlet> pomlet = selectedPomlet.Lock();
    if (!pomlet)
        return;
    SceneArguments arguments{{"pomletuid", pomlet->PomletUid()}};
    // The scene gets this argument on a visited island alone; on the player's own island the key
    // is absent rather than null.
    if (visitParam)
        arguments.Add({"visitparam", visitParam});
    SceneHandler().LoadScene(SceneType::DressupPomlet, std::move(arguments));
}

void BioRecordHandlerBase::OnClickEditButton()
{
    if (!selectedPomletData)
        return;
    // Opening is not awaited, so the member keeps the editor alive after this method returns; the
    // next click replaces it. The editor sends its result through SavePomletProfile and learns
    // from the returned bool whether it was taken.
    pomletEditor = Make<PomletProfileEditor>(Ref<ILayerHandler>(&LayerHandler()), LayerType::Front,
                                             PomletProfileEditor::Send{this, [this](ProfilePomletEditResult result) {
                                                                           return SavePomletProfile(std::move(result));
                                                                       }});
    pomletEditor->Open(ProfileOf(*selectedPomletData, selectedPomletData->OwnerData().TimeSpanFromUTC(), Master()))
        .Forget();
}

// The result is taken by value, so it stays valid while the coroutine waits for the server.
// Without a reply nothing on screen changes and no toast appears.
Task<bool> BioRecordHandlerBase::SavePomletProfile(ProfilePomletEditResult result)
{
    ::profile::ProfileEditPomletRequest request;
    auto& edited = *request.mutable_pomlet_info();
    edited.set_pomlet_uid(result.Uid);
    edited.set_name(result.Name);
    edited.set_comment(result.Comment);
    const auto reply = co_await UserModel().Operator().UpdatePomletProfileInfoAsync(std::move(request));
    if (!reply)
        co_return false;
    LayerHandler().AddToast(ToastType::Check, Localize("プロフィールを更新しました"));
    // From here on the server's version of the name and comment is used, not the one that was
    // sent. If uid 5 was edited and the data now belongs to uid 7, the toast still appears and
    // true is returned, but uid 7 keeps its texts.
    const auto& saved = reply->pomlet_info();
    // The record shows the creature that was edited only while it is still the one selected.
    if (selectedPomletData && selectedPomletData->Uid() == saved.pomlet_uid()) {
        // The data is changed even when the record screen has closed meanwhile, so that a screen
        // built from it later shows the new texts.
        selectedPomletData->SetName(saved.name());
        selectedPomletData->SetComment(saved.comment());
        if (const Ref<BioRecordLayer> record = bioRecordLayer.Lock())
            record->UpdatePomletProfile(saved.name(), saved.comment());
    }
    co_return true;
}

Task<Ref<SimpleNpcBioRecordLayer>>
BioRecordHandlerBase::OpenSimpleNpcBioRecord(Ref<const ::common::SimpleUserInfo> user,
                                             std::optional<PomletSkinSetting> skinSetting)
{
    // The user is tested for null before its creature list is read, and the list for being empty,
    // which makes index 0 below valid.
    ILayerHandler& layerHandler = LayerHandler();
    if (layerHandler.Exists(LayerType::Middle, SubLayerType::SimpleNpcBioRecordLayer) || !user ||
        user->pomlet_list().empty())
        co_return nullptr;
    const Ref<SimpleNpcBioRecordLayer> layer = co_await layerHandler.AddLayerAsync<SimpleNpcBioRecordLayer>(
        LayerType::Middle, SubLayerType::SimpleNpcBioRecordLayer);
    const ProfilePomletData::SimpleNpcPomletData npc(
        Make<ProfilePomletData>(user->pomlet_list(0), user->time_zone(), Master()), user->hom().name(),
        user->verification_icon_type(), user->time_zone());
    // The skin pointer leads into this coroutine's own copy of the setting and is valid no longer
    // than the coroutine itself.
    layer->Setup(npc, false, skinSetting ? &*skinSetting : nullptr);
    co_return layer;
}

} // namespace Verant::Pomlet
