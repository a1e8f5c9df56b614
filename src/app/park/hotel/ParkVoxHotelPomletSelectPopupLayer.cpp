/*
 * Drives the popup in which a stay's creatures are chosen, from opening to the confirmed result. A
 * tap in the upper row is passed to the storage list, which keeps the choice and reports it to
 * `OnListChanged`; from there it reaches the shared check-in info, the row and the apply buttons.
 * `OnClickApply` reads that check-in info, not the lists, and branches on whether a stay is
 * running. `handlers` must be set before `Init`, which `OpenWith` takes care of.
 */
#include "app/park/hotel/ParkVoxHotelPomletSelectPopupLayer.h"

#include "app/core/ExternalUrl.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/park/hotel/ParkVoxHotelContractPopups.h"
#include "app/park/hotel/ParkVoxHotelPomletList.h"
#include "app/park/hotel/ParkVoxHotelServiceHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "master/setting_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkVoxHotelPomletSelectPopupLayer);

Task<Ref<ParkVoxHotelPomletSelectPopupLayer>>
ParkVoxHotelPomletSelectPopupLayer::Open(Ref<ParkVoxHotelServiceHandler> handlers)
{
    const auto popup = co_await OpenWith<ParkVoxHotelPomletSelectPopupLayer>(
        handlers, SubLayerType::ParkVoxHotelPomletSelectPopupLayer);
    if (!popup)
        co_return nullptr;
    popup->Init();
    co_return popup;
}

// `Init` and `UpdateApplyButton` use all of these without a null test, so they must be bound
// before `Open` calls `Init`. `handlers` is not listed because `OpenHolding` fills it.
void ParkVoxHotelPomletSelectPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(topListController, bottomListController, applyButton, disableApplyButton, balloonMessageObject,
           balloonMessageText, helpButton, closeButton, titleText, pomletSelectText);
}

// No hotel detail counts as no stay. The button callbacks ask again at each tap instead of relying
// on the `staying` value that `Init` took.
bool ParkVoxHotelPomletSelectPopupLayer::CheckedIn() const
{
    return handlers->GetHotelDetail() && handlers->GetHotelDetail()->CheckedIn;
}

void ParkVoxHotelPomletSelectPopupLayer::Init()
{
    const Ref<ParkVoxHotelDetail> detail = handlers->GetHotelDetail();
    const bool staying = CheckedIn();
    applyButton->SetOnClick(this, [this] { OnClickApply().Forget(); });
    // Switched off first, so that a tap while the balloon is already showing still activates it
    // anew.
    disableApplyButton->SetOnClick(this, [this] {
        balloonMessageObject->SetActive(false);
        balloonMessageObject->SetActive(true);
    });
    helpButton->SetOnClick(this, [this] {
        handlers->OpenHelp(CheckedIn() ? ExternalUrlPage::HotelRoomHelp : ExternalUrlPage::HotelFrontHelp);
    });
    // Only a running stay with nothing to apply closes at once. Before a check-in the question
    // comes even when no creature is chosen.
    closeButton->SetOnClick(this, [this] {
        if (CheckedIn() && !ApplyShown())
            Close();
        else
            OpenCheckInConfirmClose({this, [this] { Close(); }});
    });
    titleText->SetText(staying ? std::string("ROOM SERVICE MENU") : std::string("MENU"));
    pomletSelectText->SetText(staying ? Localize("宿泊中のポムレットの変更") : Localize("宿泊するポムレットの選択"));
    const std::vector<std::string> stayingIds = detail ? detail->SelectPomletIds() : std::vector<std::string>();
    // During a stay the ids are compared with themselves here, so the popup opens with the apply
    // button disabled.
    UpdateApplyButton(stayingIds);
    // Replaces whatever choice the shared info held, so that applying reads this popup's starting
    // point even if no change is ever reported.
    handlers->GetCheckInInfo().SetSelectPomletData(detail ? *detail->SelectPomletItemData() : PomletItemDataList());
    // The row does not alter itself on a tap: the storage list decides, and the row is redrawn
    // when the new choice comes back through `OnListChanged`.
    topListController->Init(
        detail ? *detail->SelectPomletItemData() : PomletItemDataList(),
        {this, [this](Ref<ParkVoxHotelPomletItemData> tapped) { bottomListController->PomletSelectChanged(tapped); }},
        handlers->Master().Setting().VoxHotelSetting().max_pomlet_per_room(), true, staying);
    // Set up last, since its reports go to `OnListChanged`, which needs the row above to be built.
    bottomListController->Init(handlers, {this, [this](const PomletItemDataList& chosen) { OnListChanged(chosen); }});
}

void ParkVoxHotelPomletSelectPopupLayer::OnListChanged(const PomletItemDataList& selectItems)
{
    std::vector<std::string> uids;
    uids.reserve(selectItems.size());
    for (const auto& record : selectItems)
        uids.push_back(record->PomletUId());
    handlers->GetCheckInInfo().SetSelectPomletData(selectItems);
    topListController->PomletSelectChanged(selectItems);
    UpdateApplyButton(uids);
}

// Taken by value because both are sorted in place. Staying {a, b} and chosen {b, a} both sort to
// {a, b} and count as unchanged; {a, b} and {a} differ. Two empty lists are equal.
bool ParkVoxHotelPomletSelectPopupLayer::IsUnchanged(std::vector<std::string> staying, std::vector<std::string> chosen)
{
    std::ranges::sort(staying);
    std::ranges::sort(chosen);
    return staying == chosen;
}

// Exactly one of the two buttons is shown. No stay and no ids disables applying, as does a stay
// whose creatures are the same; a stay of {a} with an empty choice is a change, which is how the
// check-out is reached.
void ParkVoxHotelPomletSelectPopupLayer::UpdateApplyButton(const std::vector<std::string>& selectPomletIds)
{
    const bool nothing = !CheckedIn() && selectPomletIds.empty();
    const auto& detail = handlers->GetHotelDetail();
    const bool unchanged = CheckedIn() && detail && IsUnchanged(detail->SelectPomletIds(), selectPomletIds);
    applyButton->GetNode().SetActive(!nothing && !unchanged);
    disableApplyButton->GetNode().SetActive(nothing || unchanged);
    // A balloon opened by an earlier tap would otherwise remain beside a choice it no longer
    // describes.
    balloonMessageObject->SetActive(false);
    if (nothing)
        balloonMessageText->SetText(Localize("ポムレットが選択されていません"));
    else if (unchanged)
        balloonMessageText->SetText(Localize("変更されていません"));
}

bool ParkVoxHotelPomletSelectPopupLayer::ApplyShown() const
{
    return applyButton->GetNode().IsActiveSelf();
}

// `busy` lives in the coroutine across its awaits, so a second tap during the opening of a popup
// or the server's change is dropped. The two questions are not awaited for their answer, only
// until they are set up.
Task<> ParkVoxHotelPomletSelectPopupLayer::OnClickApply()
{
    if (applying)
        co_return;
    const auto busy = RaiseFlag(applying);
    if (!CheckedIn())
        co_await ShowNextProcessPopup();
    else if (handlers->GetCheckInInfo().SelectPomletData.empty())
        co_await ShowCheckOutPopup();
    else
        co_await ChangePomlet();
}

Task<> ParkVoxHotelPomletSelectPopupLayer::ShowNextProcessPopup()
{
    const Ref<PopupLayer> popup = co_await handlers->LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect(
        {},
        Localize("素敵なポムレットちゃんですね。<br>手続きを進めてよろしいですか？<size=22><br><br>宿泊する"
                 "ポムレットはチェックイン後サービスメニューから<br>無料で変更可能ですのでご安心ください。"
                 "</size>"),
        Localize("はい"), Localize("選び直す"),
        {this, [this](bool yes) {
             if (!yes)
                 return;
             // Copied out of the popup before `Close`, so that opening the next step does not read
             // a member of a closing layer.
             const Ref<ParkVoxHotelServiceHandler> services = handlers;
             Close();
             ParkVoxHotelConfirmContractDetailsPopupLayer::Open(services).Forget();
         }});
}

// Reached only during a stay with everyone taken out. Answering no changes nothing, and the
// emptied choice stays on screen.
Task<> ParkVoxHotelPomletSelectPopupLayer::ShowCheckOutPopup()
{
    const Ref<PopupLayer> popup = co_await handlers->LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect({}, Localize("すべてのポムレットをお手元に戻し<br>チェックアウトしますか？"), Localize("はい"),
                       Localize("いいえ"),
                       {this, [this](bool yes) {
                            if (yes)
                                ParkVoxHotelConfirmContractDetailsPopupLayer::CheckOutAndTell(handlers, this).Forget();
                        }});
}

// The list is not empty here, as `OnClickApply` sends an empty choice to the check-out instead.
Task<> ParkVoxHotelPomletSelectPopupLayer::ChangePomlet()
{
    std::vector<std::string> uids;
    for (const auto& record : handlers->GetCheckInInfo().SelectPomletData)
        uids.push_back(record->PomletUId());
    // A change that did not go through has been told by its error; the choice stays open.
    if (!co_await handlers->GetHotelDetail()->ChangePomlet(uids))
        co_return;
    const Ref<PopupLayer> notice = co_await handlers->LayerHandler().AddPopupLayer(LayerType::Middle);
    // Held by the callback itself, because the move to the room comes after this popup has been
    // told to close.
    const Ref<ParkVoxHotelServiceHandler> services = handlers;
    notice->SetupNotifyOnly(Localize("変更を承りました"), {this, [this, services] {
                                                               Close();
                                                               services->MoveHotelRoom(false);
                                                           }});
}

} // namespace Verant::Pomlet::Park
