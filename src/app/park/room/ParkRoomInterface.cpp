/*
 * Makes, keeps and drives the layers that stand over a park room, and ties what the player does on
 * them to the room's other handlers. The setup methods run separately and several of them await a
 * layer, so each use first tests whether its layer is there. FooterSetup packs the callbacks a
 * footer works with; its phrases and texts leave through the room's Messages. The room is held
 * weakly and locked anew for each use, since callbacks and awaits can outlast it. Subscriptions go
 * to keepUntilRoomEnds, so they end with the room and not with a layer.
 */
#include "app/park/room/ParkRoomInterface.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/tricks/ZodOvodiSpellMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/progress/IUserZodOvodiModel.h"
#include "app/network/ProtoExtension.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/park/header/ParkHeaderLayerBase.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/screens/ParkHideUIToggleLayer.h"
#include "app/park/treasure/ParkTreasureHunt.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/header/TrailEffector.h"
#include "chatgen1/system/masterdata.pb.h"
#include "engine/async/Cancellation.h"
#include "master/trick_master.pb.h"
#include "trick/zodovodi.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

ParkRoomInterface::ParkRoomInterface(ParkHandlerBase& room, Links links) : room(&room), links(std::move(links))
{
    // In this body `room` is the reference parameter, which hides the weak member of the same
    // name; everywhere else in the class `room` has to be locked first.
    BindServices(room.AppHandlers());
}

// Defined here because the header only declares the layer types, while the Ref members that are
// released here need them complete.
ParkRoomInterface::~ParkRoomInterface() = default;

void ParkRoomInterface::CreateChatLogHandler()
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here)
        return;
    // The callbacks look up the header and the room when they are called, not when they are made.
    // A header set up after the log is therefore still found, and until then a request for the
    // icon's animation does nothing.
    parkChatLogHandler = Make<ParkChatLogHandler>(
        AppHandlers(), *here,
        ParkChatLogHandler::RoomActions{
            .openParkChatInput = {this, &ParkRoomInterface::OpenParkChatLogReplyInput},
            .playTreasureHuntIconAnim = {this,
                                         [this](bool show, float duration) {
                                             if (parkHeaderLayer)
                                                 parkHeaderLayer->ShowTreasureHuntAnimation(show, duration);
                                         }},
            .deleteTextMessage = {this,
                                  [this](std::string commentId) {
                                      if (const Ref<ParkHandlerBase> shown = room.Lock())
                                          shown->Messages().DeleteTextMessage(std::move(commentId));
                                  }},
        },
        here->CurrentRoomData().ChatRoomId);
    // The log keeps the room by reference and may outlive it inside a call of its own; it goes with the room.
    here->Lifetime().OnCancel({parkChatLogHandler.Get(), &ParkChatLogHandler::Destroy});
}

Task<Ref<ParkChatLogLayer>> ParkRoomInterface::AddLogLayer(bool activated)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    // A room without a chat room has no log.
    if (!here || !parkChatLogHandler || here->CurrentRoomData().ChatRoomId.empty())
        co_return nullptr;
    // `here` stays locked in the coroutine while the layer loads, so the room object cannot go
    // away before the await is over.
    co_return co_await parkChatLogHandler->AddLogLayer(activated, here->CurrentRoomData().ChatRoomId);
}

void ParkRoomInterface::SetupFooter(Ref<ParkFooterLayerBase> footer)
{
    // A null footer is accepted: it replaces the one kept before, and no panel is watched.
    parkFooterLayer = std::move(footer);
    // The toggle stands aside while the phrase panel is open; what the panel is at first changes nothing.
    if (const auto* phrasePanelOpen =
            parkFooterLayer ? parkFooterLayer->TemplateMessagePanelOpenStateObservable() : nullptr) {
        // The toggle is looked up at each change, so one that is made after the footer obeys as
        // well. An opened panel gives SetActive(false), a closed one SetActive(true).
        links.keepUntilRoomEnds(phrasePanelOpen->Skip(1).Subscribe(this, [this](bool open) {
            if (parkHideUIToggleLayer)
                parkHideUIToggleLayer->SetActive(!open);
        }));
    }
    const Ref<ParkHandlerBase> here = room.Lock();
    // Comes after the footer is stored, so that a handler which asks for Footer() finds the new
    // one.
    if (here && here->GetZodOvodiActionHandler())
        here->GetZodOvodiActionHandler()->RefreshSpellTriggerInteractable();
}

ParkFooterSetup ParkRoomInterface::FooterSetup(std::vector<Ref<const ::master::MstZodovodiSpell>> spells,
                                               std::vector<Ref<const ::system_::MessageTemplate>> templates)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    // The callbacks capture this weak copy and not `here`. The room owns this object and this
    // object keeps the footer, so a footer that held the room strongly would close a ring and none
    // of them would be released.
    const Weak<ParkHandlerBase> shown = room;
    // Once the room is gone, hideKey is false, the sending callbacks do nothing and the tap check
    // answers false. The reload callback is the room's own link, passed on as it is.
    return {
        .spells = std::move(spells),
        .templates = std::move(templates),
        .ddList = ParkFooterVerEraPanel::SelectionAmounts(),
        .hideKey = here && here->CurrentRoomData().HideKey,
        .onSpellSelect = {this,
                          [shown](const ZodOvodiActionHandler::Spell& spell) {
                              const Ref<ParkHandlerBase> here = shown.Lock();
                              // A room may have no handler for tricks; the choice is then dropped.
                              if (here && here->GetZodOvodiActionHandler())
                                  here->GetZodOvodiActionHandler()->ActivateZodOvodiBySpell(spell);
                          }},
        .onTemplate = {this,
                       [shown](Ref<const ::system_::MessageTemplate> phrase) {
                           if (const Ref<ParkHandlerBase> here = shown.Lock())
                               here->Messages().SendTemplateMessage(phrase->msg_id());
                       }},
        .onChatMessage = {this,
                          [shown](std::string text, ChatSendResult done, const std::string& target) {
                              // An empty target makes this a plain text, which SendTextMessage may
                              // turn into a trick; a filled one makes it a reply.
                              if (const Ref<ParkHandlerBase> here = shown.Lock())
                                  here->Messages().SendTextMessage(std::move(text), std::move(done), target);
                          }},
        .onWritingMessage = {this,
                             [shown](bool writing) {
                                 if (const Ref<ParkHandlerBase> here = shown.Lock())
                                     here->Messages().OnWritingMessage(writing);
                             }},
        .onReload = links.resetPosition,
        .checkAreaStateObjectTap = {this,
                                    [shown](Vec2 point) {
                                        const Ref<ParkHandlerBase> here = shown.Lock();
                                        return here && here->GetAreaStateObjectHandler() &&
                                               here->GetAreaStateObjectHandler()->CheckObjectTap(point);
                                    }},
        .isLogOpen = {this, [this] { return parkChatLogHandler && parkChatLogHandler->GetIsLogOpen(); }},
    };
}

Task<> ParkRoomInterface::SetupHeader()
{
    const Ref<ParkHandlerBase> here = room.Lock();
    // Read before the header is made, so that one made in the middle of a hunt starts with the
    // icon. A missing room or hunt counts as no icon.
    const bool hunt = here && here->TreasureHunt() && here->TreasureHunt()->IsIconShown();
    // Until this await ends parkHeaderLayer is not replaced, so Show, Hide and the peeping handler
    // skip a first header that is still loading.
    parkHeaderLayer = co_await links.createHeader(hunt);
}

Task<> ParkRoomInterface::SetupGlobalHeader()
{
    header = co_await LayerHandler().GetGlobalHeaderAsync(LayerType::Back);
    // Locked only after the await, because the room may have ended while the header was being
    // fetched.
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!header || !here)
        co_return;
    // Rewards fly from where they are found in the room into the header; GP flies in by the park's header instead.
    if (const Ref<ITrailTargetHolder> holder = here->Setup().trailTargetHolder.Lock())
        header->SetTrailTarget(MakeTrailTarget(holder.Get()));
    header->EnableTrail(true);
    header->SetUseEffector(true);
    // Follows the header's own EnableTrail(true), so that the tab's false is the last word.
    header->ZevozuzTab().EnableTrail(false);
    header->StaminaTab().EnableHeaderPeep = false;
    // The park's header steps down while the status header is out over it, and back up when it goes.
    links.keepUntilRoomEnds(header->OnPlayPeeping().Subscribe(this, [this](bool open) {
        // SetupHeader runs apart from this method, so the park's header may not be there when the
        // status header comes out.
        if (!parkHeaderLayer)
            return;
        if (open)
            parkHeaderLayer->PlayLowerAnimation();
        else
            parkHeaderLayer->PlayRaiseAnimation();
    }));
}

Task<> ParkRoomInterface::SetupHideUIToggleLayer()
{
    parkHideUIToggleLayer = co_await LayerHandler().AddLayerAsync<ParkHideUIToggleLayer>(
        LayerType::Back, SubLayerType::ParkHideUIToggleLayer);
    // Init takes the room by reference, so the room is locked once the layer has arrived and Init
    // is left out when it is gone.
    const Ref<ParkHandlerBase> here = room.Lock();
    if (parkHideUIToggleLayer && here)
        parkHideUIToggleLayer->Init(*here);
}

std::vector<Ref<const ::master::MstZodovodiSpell>> ParkRoomInterface::GetAcquiredSpells() const
{
    // Read once for the whole list: a change of membership shows only in a list made afterwards.
    const bool member = UserModel().Account().IsVoxMember().Value();
    std::vector<Ref<const ::master::MstZodovodiSpell>> spells;
    // An id without a master row gives no spell and is skipped, which matters for the sort below,
    // as it reads view_order through each entry. Spells learnt as A, B, C with orders 20, 10, 10
    // come out as B, C, A.
    for (const auto& entry : UserModel().ZodOvodi().UserZodovodis())
        if (const auto spell = Master().ZodOvodiSpellList().GetOrDefault(entry->mst_zodovodi_spell_id());
            spell && (member || !ProtoExtension::IsVoxMemberOnly(*spell)))
            spells.push_back(spell);
    // The footer's order; spells of one order keep the order they were learnt in.
    std::ranges::stable_sort(spells, {}, [](const auto& spell) { return spell->view_order(); });
    return spells;
}

// Undoes a Hide that was called with the same flag: true shows the toggle again, false moves it
// back from the bottom.
void ParkRoomInterface::Show(bool isShowToggle)
{
    if (parkHeaderLayer)
        parkHeaderLayer->ShowHeader(true);
    if (parkFooterLayer)
        parkFooterLayer->Show(true);
    // The log decides by its own state whether it comes back, while the header and footer are
    // shown outright.
    if (parkChatLogHandler)
        parkChatLogHandler->ShowIfActivated();
    if (!parkHideUIToggleLayer)
        return;
    if (isShowToggle)
        parkHideUIToggleLayer->Show(true);
    else
        parkHideUIToggleLayer->MoveToDefault();
}

void ParkRoomInterface::Hide(bool isHideToggle)
{
    if (parkHeaderLayer)
        parkHeaderLayer->ShowHeader(false);
    if (parkFooterLayer)
        parkFooterLayer->Show(false);
    if (parkChatLogHandler)
        parkChatLogHandler->HideIfActivated();
    // The toggle comes last because its absence ends the method; a layer handled below this test
    // would be skipped along with it.
    if (!parkHideUIToggleLayer)
        return;
    if (isHideToggle)
        parkHideUIToggleLayer->Show(false);
    else
        parkHideUIToggleLayer->MoveToBottom();
}

void ParkRoomInterface::OpenParkChatLogReplyInput(ParkChatReplyData replyData)
{
    if (!parkFooterLayer)
        return;
    // Emptied before it opens, so that a draft left in the footer's input is not sent as the
    // answer.
    parkFooterLayer->ClearChatTextInput();
    parkFooterLayer->OpenChatTextInput(
        ParkDefines::ChatTextInputMAXCharCount, -1, -1, {}, ContentType::Standard, LineType::MultiLineNewline, true,
        {this,
         [this](std::string text, ChatSendResult done, const std::string& target) {
             // Takes the same way as the footer's own input: the target that comes back with the
             // text is what makes SendTextMessage treat it as a reply.
             if (const Ref<ParkHandlerBase> here = room.Lock())
                 here->Messages().SendTextMessage(std::move(text), std::move(done), target);
         }},
        {}, std::move(replyData));
}

} // namespace Verant::Pomlet::Park
