// The treasure hunt in a room: the riddle card opened from the header or the hunt's sign, a find reported where the
// riddle points, the card of a cleared hunt with its reward flying into the header, and the hunt's hint boards.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/park/header/ParkHeaderLayerBase.h"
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
// Passed to HideGiftBoxIcon once the coins have landed; the icon itself has been up since the card
// of the cleared hunt was opened.
constexpr float GiftBoxHideSeconds = 3;

} // namespace

// No hunt data or no status for the player counts as not shown.
bool ParkHandlerBase::IsTreasureHuntIconShown() const
{
    const auto* status = treasureHuntData ? treasureHuntData->GetCurrentTreasureHuntUserStatusInfo() : nullptr;
    return status && status->disp_icon();
}

// Starts the coroutine without waiting for it, so it fits a plain button callback; the caller
// can't learn when the card is open or whether it opened.
void ParkHandlerBase::OpenTreasureHuntLayer()
{
    OpenTreasureHuntLayerAsync().Forget();
}

Task<> ParkHandlerBase::OpenTreasureHuntLayerAsync()
{
    // With no current hunt the header's icon is taken away too, so the player isn't led to the
    // same notice again.
    if (!treasureHuntData || !treasureHuntData->GetCurrentTreasureHuntSetting()) {
        OpenTreasureHuntOutOfTerm();
        if (parkHeaderLayer)
            parkHeaderLayer->ShowTreasureHunt(false);
        co_return;
    }
    // A reference of its own keeps the hunt data alive over the wait, even if the member is
    // replaced meanwhile.
    const Ref<TreasureHuntData> hunt = treasureHuntData;
    co_await hunt->StartTreasureHunt();
    const auto* setting = hunt->GetCurrentTreasureHuntSetting();
    const auto* status = hunt->GetCurrentTreasureHuntUserStatusInfo();
    // The hunt may have ended while the call ran; a start that failed has shown why, and opens no card.
    if (!setting || !status || status->status() == ::treasurehunt_enum::TreasureHuntStatus::TREASURE_HUNT_STATUS_NONE)
        co_return;
    // Copies are taken because the pointers lead into the hunt's data, which may change while the
    // layer is being added below.
    const ::treasurehunt::TreasureHuntSetting shownSetting = *setting;
    const ::treasurehunt::TreasureHuntUserStatusInfo shownStatus = *status;
    const auto popup = co_await LayerHandler().AddLayerAsync<TreasureHuntPopupLayer>(
        LayerType::Middle, SubLayerType::TreasureHuntPopupLayer);
    popup->Setup(shownSetting, shownStatus, false);
    // Checked only now, after the waits, since the header may have gone while they ran.
    if (parkHeaderLayer)
        parkHeaderLayer->ShowTreasureHunt(shownStatus.disp_icon());
}

// Wraps the node in a Ref before starting the coroutine, so the place of the find outlives this
// call and is still there when the reward flies from it.
void ParkHandlerBase::OpenTreasureHuntResult(Node& target)
{
    OpenTreasureHuntResultAsync(Ref<Node>(&target)).Forget();
}

Task<> ParkHandlerBase::OpenTreasureHuntResultAsync(Ref<Node> target)
{
    const Ref<TreasureHuntData> hunt = treasureHuntData;
    const auto* reached = hunt ? hunt->GetCurrentTreasureHuntUserStatusInfo() : nullptr;
    if (!reached)
        co_return;
    // The number is kept by value because the report below may update the very status it is read
    // from. It is then the measure of success: with 3 before, a status still at 3 and not cleared
    // ends the method, while 4 goes on to the next card. A cleared status goes on whatever its
    // number, as the last find need not raise it.
    const int before = reached->question_no();
    co_await hunt->ReportDiscoveringTreasure();
    const auto* setting = hunt->GetCurrentTreasureHuntSetting();
    const auto* status = hunt->GetCurrentTreasureHuntUserStatusInfo();
    // A report that the server refused has shown its reason; the riddle stays as it was.
    if (!setting || !status ||
        (status->status() != ::treasurehunt_enum::TreasureHuntStatus::CLEARED && status->question_no() == before))
        co_return;
    // Copied for the same reason as in OpenTreasureHuntLayerAsync: several waits follow, among
    // them the whole animation, and the cards must show the state this report produced.
    const ::treasurehunt::TreasureHuntSetting shownSetting = *setting;
    const ::treasurehunt::TreasureHuntUserStatusInfo shownStatus = *status;

    // The effect needs both a template and a parent to hang the copy under. Lacking either, the
    // find is still marked by the sound alone and the card follows at once.
    if (const Ref<Template>& show = Setup().treasureHuntAnimationObject; show && target->Parent()) {
        const Ref<Node> copy = show->Instantiate(target->Parent());
        copy->SetWorldPosition(target->WorldPosition());
        DrawWithObject(*copy);
        co_await DelayFrames(1);
        GetSoundHandler().PlaySystemSe(SeType::TapRiddleCorrect);
        const Ref<Animator> animator = copy->Get<Animator>();
        // Waits frame by frame until the animation has played through once, which is a normalized
        // time of 1. A copy without an animator, or one that is hidden early, ends the wait too;
        // otherwise the card would never open.
        while (animator && copy->IsActiveInHierarchy() && animator->NormalizedTime() < 1)
            co_await DelayFrames(1);
    } else {
        GetSoundHandler().PlaySystemSe(SeType::TapRiddleCorrect);
    }

    if (shownStatus.status() == ::treasurehunt_enum::TreasureHuntStatus::CLEARED) {
        // Has to finish before the picture addresses are read below, or the card would be set up
        // with the old empty ones.
        co_await MakeOwnPicturesIfMissing();
        const auto popup = co_await LayerHandler().AddLayerAsync<TreasureHuntClearPopupLayer>(
            LayerType::Middle, SubLayerType::TreasureHuntClearPopupLayer);
        const auto& account = UserModel().Account();
        const Ref<PomletProperty> pomlet = account.GetMainPomletProperty();
        // The main creature may be absent, in which case its name and picture are left blank. The
        // callback holds the target by Ref, so the node is still valid however long the card stays
        // open.
        popup->Setup(shownSetting, account.HomName().Value(), account.HomThumbUrl(), pomlet ? pomlet->Name() : "",
                     pomlet ? pomlet->ThumbUrl() : "", {this, [this, target] { FlyTreasureHuntReward(*target); }});
        // Shown while the card is still open, so that the box is there when the coins fly;
        // FlyTreasureHuntReward hides it again.
        if (parkHeaderLayer)
            parkHeaderLayer->ShowGiftBoxIcon();
    } else {
        const auto popup = co_await LayerHandler().AddLayerAsync<TreasureHuntPopupLayer>(
            LayerType::Middle, SubLayerType::TreasureHuntPopupLayer);
        // The next riddle's card, with the last argument true because it follows a find;
        // OpenTreasureHuntLayerAsync passes false for a card that is merely opened.
        popup->Setup(shownSetting, shownStatus, true);
    }
    if (parkHeaderLayer)
        parkHeaderLayer->ShowTreasureHunt(shownStatus.disp_icon());
}

Task<> ParkHandlerBase::MakeOwnPicturesIfMissing()
{
    // A player whose Diz and creature were never photographed (the tutorial's last step makes the first pictures)
    // gets them now, or the card of a cleared hunt would show two blank faces.
    const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty();
    const auto coordinates = UserModel().Fashions().Coordinates();
    // Counts as missing only if there is a first outfit to photograph, which is what makes the
    // dereference of the front entry further down valid.
    const bool homMissing = UserModel().Account().HomThumbUrl().empty() && !coordinates.empty() && coordinates.front();
    const bool pomletMissing = main && main->ThumbUrl().empty();
    if ((!homMissing && !pomletMissing) || !Setup().awsFileUploader)
        co_return;
    const auto creator = MakeThumbnailCreator();
    // Held until the coroutine ends, so the creator is disposed of on the normal way out and after
    // an exception alike.
    const auto done = creator->DisposeOnExit();
    // A failure is logged and goes no further, so the clear card still opens, if with a blank
    // face. Both pictures share the one try: when the creature's fails, the other is not
    // attempted.
    try {
        if (pomletMissing)
            co_await creator->CreateAndUploadPomletThumbnail(main);
        if (homMissing) {
            std::string url = co_await creator->CreateAndUploadHomThumbnail(
                *coordinates.front(), main ? main->Colors() : std::vector<Color>(), ::image_upload_enum::PROFILE_HOM,
                false);
            // An empty address means there is no picture to record, so the profile is left as it
            // was.
            if (!url.empty())
                UserModel().Operator().UpdateHomThumbUrl(std::move(url));
        }
    } catch (const std::exception& error) {
        Log::Warning("park: the own pictures could not be made: {0}", error.what());
    }
}

// The sound needs neither header nor camera; the flight needs both, one as its goal and the other
// to turn the node's world position into a starting point on the screen.
void ParkHandlerBase::FlyTreasureHuntReward(Node& target)
{
    GetSoundHandler().PlaySystemSe(SeType::GpGetSpecial);
    if (!parkHeaderLayer || !MainCamera())
        return;
    const Vec3 screen = MainCamera()->WorldToScreen(target.WorldPosition());
    // The 125 coins are for show and are not the amount won, which the toast gives as 2,000GP.
    parkHeaderLayer->PlayFlyCoins(
        ClearFlyCoins, {screen.x, screen.y}, &GetSoundHandler(),
        {this, [this] {
             // Looked up again because the flight takes time and the header may be gone when it
             // ends; the toast doesn't depend on it.
             if (parkHeaderLayer) {
                 parkHeaderLayer->ShowFlyCoinsFinishAnimation();
                 parkHeaderLayer->HideGiftBoxIcon(GiftBoxHideSeconds);
             }
             LayerHandler().AddToast(ToastType::Check, Localize("発見おめでとうございます！\n"
                                                                "報酬の2,000GPをプレゼントボックスに格納しました。"));
         }});
}

void ParkHandlerBase::OpenTreasureHuntBbsOpen(std::string bbsItemId)
{
    OpenTreasureHuntBbsOpenAsync(std::move(bbsItemId)).Forget();
}

Task<> ParkHandlerBase::OpenTreasureHuntBbsOpenAsync(std::string bbsItemId)
{
    // Without hunt data the notice still opens, with an empty sentence.
    const std::string sentence = treasureHuntData ? treasureHuntData->GetBbsSentence(bbsItemId) : std::string();
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::System);
    popup->SetupNotify(Localize("ネタバレあり掲示板"), sentence, Localize("掲示板をのぞく"),
                       {this, [this](bool look) {
                            // The thread is opened only if the player agrees; closing the spoiler
                            // notice otherwise does nothing.
                            if (look)
                                OpenTreasureHuntBbsNotPopup();
                        }});
}

// Goes straight to the hint thread without the spoiler notice, so callers that want the warning
// should use OpenTreasureHuntBbsOpen.
void ParkHandlerBase::OpenTreasureHuntBbsNotPopup()
{
    if (treasureHuntData)
        OpenThread(treasureHuntData->HintBbsThreadId().value_or(""));
}

void ParkHandlerBase::OpenTreasureHuntOutOfTerm()
{
    OpenTreasureHuntOutOfTermAsync().Forget();
}

Task<> ParkHandlerBase::OpenTreasureHuntOutOfTermAsync()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::System);
    popup->SetupNotifyOnly(Localize("ボロドウのナゾカード実施期間外です"), {}, true);
}

} // namespace Verant::Pomlet::Park
