/*
 * Runs the hunt's screens in a room: the card, a find and the hint board each start a coroutine
 * that nobody awaits. The hunt data makes the server calls and hands out pointers into a list that
 * an answer may change, so setting and status are fetched again after a call and copied before the
 * next wait. The room is held weakly, and each flow takes a strong reference for as long as it
 * runs. A find goes in a fixed order: report, animation, any missing pictures, then the card; the
 * reward's coins fly when the clear card calls back.
 */
#include "app/park/treasure/ParkTreasureHunt.h"
#include "app/core/AbstractHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/field/PotObject.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/header/ParkHeaderLayerBase.h"
#include "app/park/room/ParkRoomLooks.h"
#include "app/park/treasure/TreasureHuntData.h"
#include "app/park/treasure/TreasureHuntPopupLayer.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "enum/image_upload_enum.pb.h"
#include "fashion/fashion.pb.h"
#include "treasurehunt/treasurehunt.pb.h"

namespace Verant::Pomlet::Park {

namespace {

/// Coins that fly from a cleared hunt's last find into the header.
constexpr int ClearFlyCoins = 125;
// Handed to HideGiftBoxIcon once the coins have finished; the icon itself is shown earlier, right
// after the clear card is set up.
constexpr float GiftBoxHideSeconds = 3;

} // namespace

ParkTreasureHunt::ParkTreasureHunt(ParkHandlerBase& room, Ref<TreasureHuntData> data)
    : room(&room), data(std::move(data))
{}

ParkTreasureHunt::~ParkTreasureHunt() = default;

bool ParkTreasureHunt::IsIconShown() const
{
    // Null when no hunt is in its term or the current one carries no status; both count as no
    // icon.
    const auto* status = data->GetCurrentTreasureHuntUserStatusInfo();
    return status && status->disp_icon();
}

Ref<Node> ParkTreasureHunt::FindTreasure(const PotObject& object) const
{
    const Ref<ParkHandlerBase> owner = room;
    const auto* question = data->GetCurrentQuestionInfo();
    // The current question is null unless the hunt is in progress, so an unstarted or cleared hunt
    // has no treasure to find. A question without a walking part names no place to compare.
    if (!owner || !question || !question->has_walking())
        return nullptr;
    const auto& place = question->walking();
    // Area and gate must both match: a riddle set in the same area at another gate finds nothing
    // here.
    if (place.ar_id() != owner->CurrentRoomData().AreaId || place.gt_id() != owner->CurrentRoomData().GateId)
        return nullptr;
    // Looks through the direct children alone and takes the first with the item's name; a node
    // nested deeper is not found.
    for (const Ref<Node>& child : object.GetNode().Children())
        if (child && child->Name() == place.item_id())
            return child;
    return nullptr;
}

void ParkTreasureHunt::OpenCard()
{
    OpenCardAsync().Forget();
}

Task<> ParkTreasureHunt::OpenCardAsync()
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner)
        co_return;
    // Asked before any server call. The notice is started without waiting, so the header's icon
    // goes out even while the popup is still loading.
    if (!data->GetCurrentTreasureHuntSetting()) {
        OpenOutOfTerm().Forget();
        if (owner->ParkHeader())
            owner->ParkHeader()->ShowTreasureHunt(false);
        co_return;
    }
    // Calls the server only while the hunt has not been started, so opening the card again during
    // a hunt goes straight on to the popup.
    co_await data->StartTreasureHunt();
    const auto* setting = data->GetCurrentTreasureHuntSetting();
    const auto* status = data->GetCurrentTreasureHuntUserStatusInfo();
    // The hunt may have ended while the call ran; a start that failed has shown why, and opens no card.
    if (!setting || !status || status->status() == ::treasurehunt_enum::TreasureHuntStatus::TREASURE_HUNT_STATUS_NONE)
        co_return;
    // The pointers lead into the hunt list, which can change while the layer loads. The copies
    // keep the card and the header's icon on one and the same state.
    const ::treasurehunt::TreasureHuntSetting shownSetting = *setting;
    const ::treasurehunt::TreasureHuntUserStatusInfo shownStatus = *status;
    const auto popup = co_await owner->LayerHandler().AddLayerAsync<TreasureHuntPopupLayer>(
        LayerType::Middle, SubLayerType::TreasureHuntPopupLayer);
    popup->Setup(shownSetting, shownStatus, false);
    if (owner->ParkHeader())
        owner->ParkHeader()->ShowTreasureHunt(shownStatus.disp_icon());
}

void ParkTreasureHunt::OpenResult(Node& target)
{
    // The caller lends a plain reference; the Ref keeps the node alive through the waits of the
    // flow.
    OpenResultAsync(Ref<Node>(&target)).Forget();
}

Task<> ParkTreasureHunt::OpenResultAsync(Ref<Node> target)
{
    const Ref<ParkHandlerBase> owner = room;
    const auto* reached = data->GetCurrentTreasureHuntUserStatusInfo();
    if (!owner || !reached)
        co_return;
    // Copied out before the call, because the report overwrites in place the status that the
    // pointer leads to. With riddle 2 before, an answer of 3 goes on, and an answer still at 2
    // stops below unless the hunt is now cleared.
    const int before = reached->question_no();
    co_await data->ReportDiscoveringTreasure();
    const auto* setting = data->GetCurrentTreasureHuntSetting();
    const auto* status = data->GetCurrentTreasureHuntUserStatusInfo();
    // A report that the server refused has shown its reason; the riddle stays as it was.
    if (!setting || !status ||
        (status->status() != ::treasurehunt_enum::TreasureHuntStatus::CLEARED && status->question_no() == before))
        co_return;
    // The animation, the pictures and the layer all wait below, so the answer is copied here and
    // the later steps agree on it.
    const ::treasurehunt::TreasureHuntSetting shownSetting = *setting;
    const ::treasurehunt::TreasureHuntUserStatusInfo shownStatus = *status;
    co_await PlayFind(target);

    if (shownStatus.status() == ::treasurehunt_enum::TreasureHuntStatus::CLEARED) {
        // Must finish before the card is set up, since the thumbnail URLs are read for it just
        // below.
        co_await MakeOwnPicturesIfMissing();
        const auto popup = co_await owner->LayerHandler().AddLayerAsync<TreasureHuntClearPopupLayer>(
            LayerType::Middle, SubLayerType::TreasureHuntClearPopupLayer);
        const auto& account = owner->UserModel().Account();
        const Ref<PomletProperty> pomlet = account.GetMainPomletProperty();
        // A player without a main creature gets an empty name and picture URL. The callback
        // captures the target's Ref, so the spot where the coins start still exists when the card
        // calls back.
        popup->Setup(shownSetting, account.HomName().Value(), account.HomThumbUrl(), pomlet ? pomlet->Name() : "",
                     pomlet ? pomlet->ThumbUrl() : "", {this, [this, target] { FlyReward(*target); }});
        if (owner->ParkHeader())
            owner->ParkHeader()->ShowGiftBoxIcon();
    } else {
        const auto popup = co_await owner->LayerHandler().AddLayerAsync<TreasureHuntPopupLayer>(
            LayerType::Middle, SubLayerType::TreasureHuntPopupLayer);
        popup->Setup(shownSetting, shownStatus, true);
    }
    if (owner->ParkHeader())
        owner->ParkHeader()->ShowTreasureHunt(shownStatus.disp_icon());
}

Task<> ParkTreasureHunt::PlayFind(Ref<Node> target)
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner)
        co_return;
    const Ref<Template>& show = owner->Setup().treasureHuntAnimationObject;
    // With no template, or no parent to hang a copy on, the sound alone marks the find and the
    // flow goes on at once.
    if (!show || !target->Parent()) {
        owner->GetSoundHandler().PlaySystemSe(SeType::TapRiddleCorrect);
        co_return;
    }
    const Ref<Node> copy = show->Instantiate(target->Parent());
    // The copy shares the target's parent but not its local placement, so it is moved to the
    // target's world position.
    copy->SetWorldPosition(target->WorldPosition());
    ParkHandlerBase::DrawWithObject(*copy);
    co_await DelayFrames(1);
    owner->GetSoundHandler().PlaySystemSe(SeType::TapRiddleCorrect);
    const Ref<Animator> animator = copy->Get<Animator>();
    // Checked once a frame until the animation has played through. A copy without an animator, or
    // one that goes inactive, ends the wait early, so that the card can still follow.
    while (animator && copy->IsActiveInHierarchy() && animator->NormalizedTime() < 1)
        co_await DelayFrames(1);
}

Task<> ParkTreasureHunt::MakeOwnPicturesIfMissing()
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner)
        co_return;
    // A player whose Diz and creature were never photographed (the tutorial's last step makes the first pictures)
    // gets them now, or the card of a cleared hunt would show two blank faces.
    IUserModel& model = owner->UserModel();
    const Ref<PomletProperty> main = model.Account().GetMainPomletProperty();
    const auto coordinates = model.Fashions().Coordinates();
    // The picture is made from the first coordinate, so a player who has none is not counted as
    // missing one.
    const bool homMissing = model.Account().HomThumbUrl().empty() && !coordinates.empty() && coordinates.front();
    const bool pomletMissing = main && main->ThumbUrl().empty();
    // One missing picture is enough to go on, and then only that one is made. Without an uploader
    // in the room's setup nothing is tried.
    if ((!homMissing && !pomletMissing) || !owner->Setup().awsFileUploader)
        co_return;
    const auto creator = owner->Looks().MakeThumbnailCreator();
    // Held to the end of the function, so that the creator is disposed of whether the uploads
    // finish or throw.
    const auto done = creator->DisposeOnExit();
    // A failure is logged and goes no further, so the clear card still opens with the pictures
    // there are. The creature comes first: if its upload throws, the other picture is not tried
    // either.
    try {
        if (pomletMissing)
            co_await creator->CreateAndUploadPomletThumbnail(main);
        if (homMissing) {
            std::string url = co_await creator->CreateAndUploadHomThumbnail(
                *coordinates.front(), main ? main->Colors() : std::vector<Color>(), ::image_upload_enum::PROFILE_HOM,
                false);
            // An empty URL means there is nothing to store, and the model keeps its value.
            if (!url.empty())
                model.Operator().UpdateHomThumbUrl(std::move(url));
        }
    } catch (const std::exception& error) {
        Log::Warning("park: the own pictures could not be made: {0}", error.what());
    }
}

void ParkTreasureHunt::FlyReward(Node& target)
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner)
        return;
    owner->GetSoundHandler().PlaySystemSe(SeType::GpGetSpecial);
    // The sound has played by now. Without a header or a camera no coins fly, and the toast and
    // the hiding of the gift box, which hang on the coins' end, do not come either.
    if (!owner->ParkHeader() || !owner->MainCamera())
        return;
    // The coins fly over the screen, so the treasure's place in the world becomes a screen point
    // and its depth is dropped.
    const Vec3 screen = owner->MainCamera()->WorldToScreen(target.WorldPosition());
    owner->ParkHeader()->PlayFlyCoins(ClearFlyCoins, {screen.x, screen.y}, &owner->GetSoundHandler(),
                                      {this, [this] {
                                           // The room is asked for anew instead of being captured:
                                           // it may be gone by the time the coins land, and the
                                           // callback must not keep it alive.
                                           const Ref<ParkHandlerBase> shown = room;
                                           if (!shown)
                                               return;
                                           if (shown->ParkHeader()) {
                                               shown->ParkHeader()->ShowFlyCoinsFinishAnimation();
                                               shown->ParkHeader()->HideGiftBoxIcon(GiftBoxHideSeconds);
                                           }
                                           shown->LayerHandler().AddToast(
                                               ToastType::Check,
                                               Localize("発見おめでとうございます！\n"
                                                        "報酬の2,000GPをプレゼントボックスに格納しました。"));
                                       }});
}

void ParkTreasureHunt::OpenHintBoard(std::string bbsItemId)
{
    OpenHintBoardAsync(std::move(bbsItemId)).Forget();
}

Task<> ParkTreasureHunt::OpenHintBoardAsync(std::string bbsItemId)
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner)
        co_return;
    // An id outside the board table gives an empty sentence, and the popup opens all the same.
    const std::string sentence = data->GetBbsSentence(bbsItemId);
    const Ref<PopupLayer> popup = co_await owner->LayerHandler().AddPopupLayer(LayerType::System);
    popup->SetupNotify(Localize("ネタバレあり掲示板"), sentence, Localize("掲示板をのぞく"), {this, [this](bool look) {
                                                                                                  if (look)
                                                                                                      OpenHintThread();
                                                                                              }});
}

void ParkTreasureHunt::OpenHintThread()
{
    // Before the server has given a thread id, the room is handed an empty one.
    if (const Ref<ParkHandlerBase> owner = room)
        owner->OpenThread(data->HintBbsThreadId().value_or(""));
}

Task<> ParkTreasureHunt::OpenOutOfTerm()
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner)
        co_return;
    const Ref<PopupLayer> popup = co_await owner->LayerHandler().AddPopupLayer(LayerType::System);
    popup->SetupNotifyOnly(Localize("ボロドウのナゾカード実施期間外です"), {}, true);
}

} // namespace Verant::Pomlet::Park
