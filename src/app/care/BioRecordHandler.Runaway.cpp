/*
 * Asks for confirmation in a popup and then acts on the runaway staying here: visits its home
 * island, reports it, sends it away or renews its picture. The report and the confirmed ejection
 * call the server first and touch local state only after a reply without error. The runaway's
 * record in the user model is replaced by a changed copy or cleared with null, not edited in
 * place. The selection can change during a wait, so ReportRunaway and EjectPomlet look at it again
 * afterwards.
 */
#include "app/care/BioRecordHandler.h"

#include "app/care/BioRecordPomletData.h"
#include "app/care/BioRecordPopupLayer.h"
#include "app/care/OthersPomletBioRecordLayer.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandPomlet.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/core/Shared.h"

#include "common/common.pb.h"
#include "pomlet/pomlet.client.h"

namespace Verant::Pomlet {

namespace {

constexpr std::string_view TextPath = "App/Scripts/Layer/Pomlet/Care/BioRecordHandler";

// The Japanese source string is itself the lookup key under TextPath, so editing a literal at a
// call site also changes which entry is looked up.
std::string RunawayText(std::string_view source)
{
    return LocalizeManager::Instance().GetFromPath(source, TextPath);
}

} // namespace

// Both parameters are taken by value because callers drop the task with Forget(): the coroutine
// outlives the calling expression, and a reference to the temporary text would dangle after the
// wait.
Task<> BioRecordHandler::AskRecordPopup(std::string text, Callback<> onOk)
{
    const Ref<BioRecordPopupLayer> popup = co_await LayerHandler().AddLayerAsync<BioRecordPopupLayer>(
        LayerType::Middle, SubLayerType::BioRecordPopupLayer);
    popup->Setup(text, std::move(onOk));
}

void BioRecordHandler::OpenGoToOthersIslandPopup()
{
    AskRecordPopup(RunawayText("このポムレットの元いた\nアイランドを覗いてみますか？"),
                   {this,
                    [this] {
                        // Without a main creature the jump is still requested, with an empty uid,
                        // because the visit hangs on the callback that follows it.
                        const auto main = UserModel().Account().GetMainPomletProperty();
                        setting.jumpOutMyCreature(main ? main->PomletUid() : std::string{},
                                                  {this, [this] {
                                                       // The runaway may have left while the Diz jumped.
                                                       const auto runaway =
                                                           UserModel().Account().RunawayOtherPomletInfo();
                                                       if (runaway && setting.visitIsland)
                                                           setting.visitIsland(runaway->mycode());
                                                   }});
                    }})
        .Forget();
}

void BioRecordHandler::OpenRunawayInformPopup()
{
    AskRecordPopup(
        RunawayText("ポムレットがいる事を\nお知らせしますか？\n\n<size=24>※メッセージは自動で送信されます</size>"),
        {this, [this] { ReportRunaway().Forget(); }})
        .Forget();
}

Task<> BioRecordHandler::ReportRunaway()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::pomlet::PomletClient(invoker).ReportRunawayPomlet(::common::Empty()); });
    // A failed call ends here, before the toast and the three updates below, so the report button
    // stays as it was and the player can try again.
    if (result.Error)
        co_return;
    LayerHandler().AddToast(RunawayText("飼い主さんにお知らせしました"));
    // By the time the reply arrives the player may have selected one of their own creatures; the
    // Self() test keeps the reported mark off that one's data.
    if (selectedPomletData && !selectedPomletData->Self())
        selectedPomletData->SetReportedRunaway(true);
    if (const auto held = UserModel().Account().RunawayOtherPomletInfo()) {
        // The model hands out a shared record, so the flag is set on a copy and the copy is handed
        // back through the operator.
        auto reported = *held;
        reported.set_reported(true);
        UserModel().Operator().UpdateRunawayOtherPomlet(Share(std::move(reported)));
    }
    // The layer is held weakly and may have closed during the call; then there is no button left
    // to disable.
    if (const Ref<OthersPomletBioRecordLayer> layer = othersPomletBioRecordLayer.Lock())
        layer->DisableReportButton();
}

void BioRecordHandler::OpenEjectPopup()
{
    AskRecordPopup(RunawayText("zor所長の研究室に送り届けますか？"), {this, [this] { EjectPomlet().Forget(); }})
        .Forget();
}

Task<> BioRecordHandler::EjectPomlet()
{
    // Taken before the wait, so the creature that jumps out below is the one selected on
    // confirmation, even if another is chosen while the call is out.
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    if (!pomlet)
        co_return;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::pomlet::PomletClient(invoker).EjectRunawayPomlet(::common::Empty()); });
    if (result.Error)
        co_return;
    setting.jumpOutOtherCreature(pomlet->PomletUid(),
                                 {this, [this] {
                                      // The model gives up the runaway only once the jump has
                                      // called back, so its record is still there while the
                                      // creature leaves.
                                      UserModel().Operator().UpdateRunawayOtherPomlet(nullptr);
                                      LayerHandler().AddToast(RunawayText("zor所長の研究室に送り届けました"));
                                      // The player may have chosen one of their own meanwhile; that record stays.
                                      const Ref<IslandPomlet> shown = SelectedPomlet();
                                      if (shown && !shown->Self()) {
                                          // A null creature clears the selection without opening
                                          // another screen, because OpenLayer returns at once on
                                          // null; Close() then takes down the record itself.
                                          SetPomlet(nullptr);
                                          Close();
                                      }
                                  }});
}

// Sends a creature off without a popup or a server call, unlike EjectPomlet, and clears the
// selection afterwards whichever creature is then selected.
void BioRecordHandler::EjectRunawayPomlet(Ref<IslandPomlet> pomlet)
{
    if (!pomlet)
        return;
    // Read before the jump, so the callback needs only this flag and not the creature, which has
    // left by then. For one of the player's own, the runaway's record in the model stays
    // untouched.
    const bool self = pomlet->Self();
    setting.jumpOutOtherCreature(pomlet->PomletUid(), {this, [this, self] {
                                                           if (!self)
                                                               UserModel().Operator().UpdateRunawayOtherPomlet(nullptr);
                                                           SetPomlet(nullptr);
                                                           Close();
                                                       }});
}

void BioRecordHandler::OnClickPomletThumbnailConfirm()
{
    AskThumbnail(false).Forget();
}

void BioRecordHandler::OnClickOtherPomletThumbnailConfirm()
{
    AskThumbnail(true).Forget();
}

Task<> BioRecordHandler::AskThumbnail(bool runaway)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    // The flag travels through the popup into RefreshThumbnail: true renews the runaway's picture,
    // false that of the selected own creature. Any answer but yes changes nothing.
    popup->SetupSelect(RunawayText("最新の状態に更新しますか？"), {this, [this, runaway](bool yes) {
                                                                       if (yes)
                                                                           RefreshThumbnail(runaway).Forget();
                                                                   }});
}

Task<> BioRecordHandler::RefreshThumbnail(bool runaway)
{
    if (runaway) {
        co_await UploadOtherPomletThumbnail();
        // The upload returns no value, so the address is read back from the model. If the upload
        // gave an empty one, this is still the previous picture's address.
        const auto info = UserModel().Account().RunawayOtherPomletInfo();
        if (const Ref<OthersPomletBioRecordLayer> layer = othersPomletBioRecordLayer.Lock(); layer && info)
            layer->UpdatePomletThumbnail(info->thumb_url());
        co_return;
    }
    if (!selectedPomletData)
        co_return;
    // The lookup uses the uid in the record's data, and a creature the account does not hold gives
    // no property and therefore no upload.
    const Ref<PomletProperty> property = UserModel().Account().GetPomletProperty(selectedPomletData->Uid());
    if (property && setting.updatePomletThumbnail)
        co_await setting.updatePomletThumbnail(property);
}

Task<> BioRecordHandler::UploadOtherPomletThumbnail()
{
    const auto info = UserModel().Account().RunawayOtherPomletInfo();
    if (info && setting.updatePomletThumbnail) {
        // The picture is rendered from the runaway's own record, and its record names it from then on.
        const std::string address = co_await setting.updatePomletThumbnail(Make<PomletProperty>(*info));
        // Fetched a second time because the runaway can change during the upload. If A was
        // rendered but B is held now, the uids differ and A's address is dropped instead of
        // landing on B's record.
        const auto held = UserModel().Account().RunawayOtherPomletInfo();
        if (!address.empty() && held && held->pomlet_uid() == info->pomlet_uid()) {
            auto pictured = *held;
            pictured.set_thumb_url(address);
            UserModel().Operator().UpdateRunawayOtherPomlet(Share(std::move(pictured)));
        }
    }
    // OpenOthersPomletBioRecordAsync uploads before opening while this key is true; deleting it
    // lets the next opening skip that wait.
    LocalData().DeleteKey(LocalSaveKey::RunawayPomletColorChanged);
}

} // namespace Verant::Pomlet
