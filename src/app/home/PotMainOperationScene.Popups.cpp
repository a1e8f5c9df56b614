/*
 * Decides what greets the player when the island opens, and starts the later care toasts. One
 * event popup at most is chosen, and except for the runaway pickup each one hands over to the news
 * chain when it is done. That chain runs from announcements through lottery reminders to the
 * anniversary popup, each step started by the callback of the one before, so a lost callback would
 * stop the rest. Saved preferences and model state are cleared or updated along the way so that
 * the same event is not told again at the next open.
 */
#include "app/home/PotMainOperationScene.h"

#include "app/anniversary/AnniversaryHandler.h"
#include "app/announce/AnnouncementHandler.h"
#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/creatures/IslandDefine.h"
#include "app/home/RevivalGachaRemindPopupLayer.h"
#include "app/island/PotOperator.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/park/hotel/ParkVoxHotelPopups.h"
#include "app/sound/ISoundHandler.h"
#include "app/visit/PotRunawayHandler.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/reactive/Streams.h"

#include "enum/tutorial_enum.pb.h"
#include "gacha/revival.pb.h"
#include "pomlet/pomlet.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// How long after the island opens the care toasts begin.
constexpr double CareToastDelaySeconds = 1.5;

// Writes the comma-separated form that the reminder code splits again: 12 and 7 become "12,7". The
// comma goes before each id but the first, so an empty list gives an empty string.
std::string JoinIds(const std::vector<std::string>& ids)
{
    std::string joined;
    for (std::size_t index = 0; index < ids.size(); ++index)
        joined += (index ? "," : "") + ids[index];
    return joined;
}

} // namespace

// The order of the checks is the order of importance, and each match returns. An event passed over
// keeps its own mark and gets its turn at a later open.
void PotMainOperationScene::OpenPopupsAtOpen()
{
    // A runaway creature to pick up comes first, and the news wait for another open.
    const Ref<PotRunawayHandler> runawayHandler = potOperator ? potOperator->runawayHandler : nullptr;
    if (runawayHandler && runawayHandler->ExistsPickupableRunawayPomlet()) {
        runawayHandler->OpenRunawayPickupPopup().Forget();
        return;
    }
    // A creature that stayed here and has left is told of once, before the news.
    if (runawayHandler && runawayHandler->ExistsDepartedPomletInfo()) {
        // Taken before UpdateWanderingPomlet clears the record, because the popup needs its name
        // and its brought-back flag. The clearing is what keeps the popup from appearing again.
        const auto departed = UserModel().Account().WanderingPomletInfo();
        runawayHandler
            ->OpenDepartedPopup(departed->was_brought_back(), departed->pomlet_name(),
                                {this, [this] { RunNewsChain(); }})
            .Forget();
        UserModel().Operator().UpdateWanderingPomlet(nullptr);
        return;
    }
    // A stay at the members' hotel that the end of the membership checked out is told once, before the news.
    if (LocalData().GetValue<bool>(LocalSaveKey::ShowIslandHotelCheckedOut, false)) {
        TellOfHotelCheckOut().Forget();
        return;
    }
    if (potOperator && potOperator->pairWorkEnd) {
        // Lowered before the popup opens, so another call in the meantime does not announce the
        // same end twice.
        potOperator->pairWorkEnd = false;
        OpenPairWorkEndNotifyPopup({this, [this] { RunNewsChain(); }}).Forget();
        return;
    }
    RunNewsChain();
}

Task<> PotMainOperationScene::TellOfHotelCheckOut()
{
    const Ref<Park::ParkVoxHotelCheckOutExpiredPopupLayer> popup =
        co_await Park::ParkVoxHotelCheckOutExpiredPopupLayer::Open(Ref<ILayerHandler>(&LayerHandler()),
                                                                   Ref<ISoundHandler>(&SoundHandler()),
                                                                   {this, [this] { RunNewsChain(); }});
    if (!popup) {
        // With no popup there is nothing to close and so no callback, and the chain has to be
        // started here.
        RunNewsChain();
        co_return;
    }
    // Kept until the popup is there, so that one that could not open tells it at a later open.
    LocalData().SetValue(LocalSaveKey::ShowIslandHotelCheckedOut, false);
}

void PotMainOperationScene::RunNewsChain()
{
    // The social-network campaign shows nothing in this game and finishes at once. The news popups come first, and
    // the reminders follow when they are over, however they ended.
    announcementHandler->OpenAnnouncementPopup(
        {this, [this](bool) {
             OpenConfirmRevivalGachaPopupIfNeeded(
                 {this, [this](bool) { anniversaryHandler->OpenAnniversaryPopupLayer(true); }}, 0)
                 .Forget();
         }});
}

// Shows one reminder at a time, with count as the position in the list. With themes 3, 5 and 8
// listed and 5 already saved, it shows 3; closing that resumes at position 1, skips 5 and shows 8;
// closing that resumes at position 3, the list's size, and calls onFinish.
Task<> PotMainOperationScene::OpenConfirmRevivalGachaPopupIfNeeded(Callback<void(bool)> onFinish, int count)
{
    const ::gacha::ConfirmRevivalGachaReply* list = createParameter.ConfirmRevivalGachaList();
    while (true) {
        if (!list || list->confirm_revival_gacha_list().empty()) {
            // Nothing is listed: what was reminded of may be reminded of again when it returns.
            LocalData().SetValue(LocalSaveKey::ConfirmRevivalGachaIds, std::string());
            onFinish(true);
            co_return;
        }
        // The end of a list that has entries leaves the saved ids alone, so these themes stay
        // marked as shown.
        if (count >= list->confirm_revival_gacha_list_size()) {
            onFinish(true);
            co_return;
        }
        // Read anew on each pass, so ids saved by an earlier popup in the chain are included.
        std::vector<std::string> shown =
            Split(LocalData().GetValue<std::string>(LocalSaveKey::ConfirmRevivalGachaIds, ""), ",");
        const ::gacha::ConfirmRevivalGachaData& entry = list->confirm_revival_gacha_list(count);
        const std::string themeId = std::to_string(entry.gacha_theme_id());
        if (std::ranges::find(shown, themeId) != shown.end()) {
            ++count;
            continue;
        }
        const Ref<RevivalGachaRemindPopupLayer> popup =
            co_await LayerHandler().AddLayerAsync<RevivalGachaRemindPopupLayer>(
                LayerType::Middle, SubLayerType::RevivalGachaRemindPopupLayer);
        popup->Setup(
            entry, AssetLoader().RawImage(),
            {this,
             [this, themeId] {
                 // Leaving for the shop abandons the rest of the chain. Marking all listed themes
                 // keeps the unseen ones from popping up on the return.
                 SaveAllConfirmRevivalGachaIds();
                 SetSchemeParameter(Format("theme_id={0},gacha_id={1}", themeId, 0));
                 SceneHandler().LoadScene(SceneType::Shop);
             }},
            {this, [this, onFinish, count] { OpenConfirmRevivalGachaPopupIfNeeded(onFinish, count + 1).Forget(); }});
        // Saved as soon as the popup is set up, not when it closes, so a theme counts as shown
        // even if the game ends while the popup is open.
        shown.push_back(themeId);
        LocalData().SetValue(LocalSaveKey::ConfirmRevivalGachaIds, JoinIds(shown));
        co_return;
    }
}

// Replaces the saved ids with those listed now, so themes that have left the list are forgotten
// and can be reminded of if they come back.
void PotMainOperationScene::SaveAllConfirmRevivalGachaIds()
{
    std::vector<std::string> ids;
    if (const ::gacha::ConfirmRevivalGachaReply* list = createParameter.ConfirmRevivalGachaList())
        for (const auto& entry : list->confirm_revival_gacha_list())
            ids.push_back(std::to_string(entry.gacha_theme_id()));
    LocalData().SetValue(LocalSaveKey::ConfirmRevivalGachaIds, JoinIds(ids));
}

// Picks one tutorial at most and tells the caller whether it opened. Each needs its notice present
// and its flag not yet completed, and the first quest goes before the first clear when both
// qualify.
bool PotMainOperationScene::OpenQuestTutorial()
{
    const IUserTutorialModel& tutorial = UserModel().Tutorial();
    const IUserNoticeModel& notices = UserModel().Notice();
    std::optional<::tutorial_enum::TutorialFlag> chosen;
    if (!tutorial.IsCompleted(::tutorial_enum::FirstQuest) && notices.Exists(NoticeType::Quest))
        chosen = ::tutorial_enum::FirstQuest;
    else if (!tutorial.IsCompleted(::tutorial_enum::FirstQuestClear) && notices.Exists(NoticeType::QuestClear))
        chosen = ::tutorial_enum::FirstQuestClear;
    if (!chosen)
        return false;
    LayerHandler().OpenTutorial(*chosen, {});
    return true;
}

void PotMainOperationScene::StartSubscribeCareStatusUpdate()
{
    // The status stream is subscribed only when the timer fires, and potOperator is checked then.
    // Both subscriptions go into disposables, so clearing that stops the toasts whether or not the
    // delay has passed.
    disposables.Add(Streams::Timer(CareToastDelaySeconds).Subscribe(this, [this](Unit) {
        if (potOperator)
            disposables.Add(
                potOperator->CareStatusUpdate().Subscribe(this, [this](int status) { OpenCareToast(status); }));
    }));
}

void PotMainOperationScene::OpenCareToast(int careStatus)
{
    using Pot::Define;
    // The status arrives as a plain number. Anything but these three needs is dropped here, before
    // the number is used to work out a toast type and a message.
    const auto status = static_cast<Define::CareStatus>(careStatus);
    if (status != Define::CareStatus::Toilet && status != Define::CareStatus::Shower &&
        status != Define::CareStatus::Feed)
        return;
    // The toast's icon follows the need: the potty, the bath, the bed.
    LayerHandler().AddToast(static_cast<ToastType>(careStatus + 1),
                            LocalizeManager::Instance().GetFromPath(Define::GetCareMessage(status), Define::FileName));
}

} // namespace Verant::Pomlet
