// The room's screens: the chat log, the footer, the park's header and the global one, the toggle that hides them,
// and the board threads that the room's objects open.

#include "app/park/ParkHandlerBase.h"
#include "app/board/BbsHandler.h"
#include "app/core/AbstractHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ChatMessageMasterRepository.h"
#include "app/master/tricks/ZodOvodiSpellMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/progress/IUserZodOvodiModel.h"
#include "app/network/ProtoExtension.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/park/header/ParkHeaderLayerBase.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/room/ParkRoomPopups.h"
#include "app/park/screens/ParkHideUIToggleLayer.h"
#include "app/park/treasure/ParkTreasureHunt.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/header/TrailEffector.h"
#include "chatgen1/system/masterdata.pb.h"
#include "master/trick_master.pb.h"
#include "trick/zodovodi.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

void ParkHandlerBase::OpenThread(const std::string& threadId)
{
    if (board.bbs && !threadId.empty())
        board.bbs->OpenThread(threadId).Forget();
}

Task<> ParkHandlerBase::SetupUI()
{
    co_await AddLogLayer(false);
    co_await SetupFooter(false);
    co_await SetupHeader();
    co_await SetupGlobalHeader();
}

void ParkHandlerBase::CreateChatLogHandler()
{
    parkChatLogHandler = Make<ParkChatLogHandler>(
        AppHandlers(), *this,
        ParkChatLogHandler::RoomActions{
            .openParkChatInput = {this, &ParkHandlerBase::OpenParkChatLogReplyInput},
            .playTreasureHuntIconAnim = {this,
                                         [this](bool show, float duration) {
                                             if (parkHeaderLayer)
                                                 parkHeaderLayer->ShowTreasureHuntAnimation(show, duration);
                                         }},
            .deleteTextMessage = {this,
                                  [this](std::string commentId) { messages->DeleteTextMessage(std::move(commentId)); }},
        },
        roomData.ChatRoomId);
}

Task<Ref<ParkChatLogLayer>> ParkHandlerBase::AddLogLayer(bool activated)
{
    // A room without a chat room has no log.
    if (!parkChatLogHandler || roomData.ChatRoomId.empty())
        co_return nullptr;
    co_return co_await parkChatLogHandler->AddLogLayer(activated, roomData.ChatRoomId);
}

Task<> ParkHandlerBase::SetupFooter(bool backPrevRoomButtonEnabled)
{
    const auto phrases = ChatMaster().ChatMessage().GetMessageTemplates();
    parkFooterLayer =
        co_await CreateParkFooter(GetAcquiredSpells(), {phrases.begin(), phrases.end()}, backPrevRoomButtonEnabled);
    // The toggle stands aside while the phrase panel is open; what the panel is at first changes nothing.
    if (const auto* phrasePanelOpen =
            parkFooterLayer ? parkFooterLayer->TemplateMessagePanelOpenStateObservable() : nullptr)
        disposables.Add(phrasePanelOpen->Skip(1).Subscribe(this, [this](bool open) {
            if (parkHideUIToggleLayer)
                parkHideUIToggleLayer->SetActive(!open);
        }));
    if (zodOvodiActionHandler)
        zodOvodiActionHandler->RefreshSpellTriggerInteractable();
}

ParkFooterSetup ParkHandlerBase::FooterSetup(std::vector<Ref<const ::master::MstZodovodiSpell>> spells,
                                             std::vector<Ref<const ::system_::MessageTemplate>> templates)
{
    return {
        .spells = std::move(spells),
        .templates = std::move(templates),
        .ddList = ParkFooterVerEraPanel::SelectionAmounts(),
        .hideKey = roomData.HideKey,
        .onSpellSelect = {this,
                          [this](const ZodOvodiActionHandler::Spell& spell) {
                              if (zodOvodiActionHandler)
                                  zodOvodiActionHandler->ActivateZodOvodiBySpell(spell);
                          }},
        .onTemplate = {this,
                       [this](Ref<const ::system_::MessageTemplate> phrase) {
                           messages->SendTemplateMessage(phrase->msg_id());
                       }},
        .onChatMessage = {this,
                          [this](std::string text, ChatSendResult done, const std::string& target) {
                              messages->SendTextMessage(std::move(text), std::move(done), target);
                          }},
        .onWritingMessage = {this, [this](bool writing) { messages->OnWritingMessage(writing); }},
        .onReload = {this, &ParkHandlerBase::ResetPosition},
        .checkAreaStateObjectTap = {this,
                                    [this](Vec2 point) {
                                        return areaStateObjectHandler && areaStateObjectHandler->CheckObjectTap(point);
                                    }},
        .isLogOpen = {this, [this] { return parkChatLogHandler && parkChatLogHandler->GetIsLogOpen(); }},
    };
}

Task<Ref<ParkFooterLayerBase>>
ParkHandlerBase::CreateParkFooter(std::vector<Ref<const ::master::MstZodovodiSpell>> spells,
                                  std::vector<Ref<const ::system_::MessageTemplate>> templates,
                                  bool backPrevRoomButtonEnabled)
{
    const auto footer =
        co_await LayerHandler().AddLayerAsync<ParkFooterLayer>(LayerType::Back, SubLayerType::ParkFooter);
    // The first area of a street leads back to its gate.
    const bool prevEnabled = roomData.AreaId == "AREA_001_01" || roomData.PrevAreaExists;
    footer->Setup(FooterSetup(std::move(spells), std::move(templates)));
    footer->SetupMoveButtons(roomData.NextAreaExists, prevEnabled, roomData.UpAreaExists, roomData.DownAreaExists,
                             backPrevRoomButtonEnabled, {this, &ParkHandlerBase::ChangeChatRoom});
    co_return footer;
}

Task<> ParkHandlerBase::SetupHeader()
{
    parkHeaderLayer = co_await CreateParkHeader(treasureHunt && treasureHunt->IsIconShown());
}

Task<Ref<ParkHeaderLayerBase>> ParkHandlerBase::CreateParkHeader(bool enableTreasureHunt)
{
    const auto top = co_await LayerHandler().AddLayerAsync<ParkHeaderLayer>(LayerType::Back, SubLayerType::ParkHeader);
    top->Setup({this, &ParkHandlerBase::OpenGoHomePopup}, {this, &ParkHandlerBase::OpenTreasureHuntLayer},
               enableTreasureHunt, Weak<IGetParkHandlers>(this));
    // Only a gate tells about itself; an area's information button stays, but cannot be pressed.
    top->SetupHeader({this, [this] { popups->OpenSelectStreetList(); }},
                     {this, [this] { popups->OpenInformationPopup(); }}, {this, &ParkHandlerBase::OpenHelpPopup},
                     roomData.Name, roomData.AreaId.empty());
    co_return top;
}

void ParkHandlerBase::OpenTreasureHuntLayer()
{
    if (treasureHunt)
        treasureHunt->OpenCard();
}

Task<> ParkHandlerBase::SetupGlobalHeader()
{
    header = co_await LayerHandler().GetGlobalHeaderAsync(LayerType::Back);
    if (!header)
        co_return;
    // Rewards fly from where they are found in the room into the header; GP flies in by the park's header instead.
    if (const Ref<ITrailTargetHolder> holder = Setup().trailTargetHolder.Lock())
        header->SetTrailTarget(MakeTrailTarget(holder.Get()));
    header->EnableTrail(true);
    header->SetUseEffector(true);
    header->ZevozuzTab().EnableTrail(false);
    header->StaminaTab().EnableHeaderPeep = false;
    // The park's header steps down while the status header is out over it, and back up when it goes.
    disposables.Add(header->OnPlayPeeping().Subscribe(this, [this](bool open) {
        if (!parkHeaderLayer)
            return;
        if (open)
            parkHeaderLayer->PlayLowerAnimation();
        else
            parkHeaderLayer->PlayRaiseAnimation();
    }));
}

Task<> ParkHandlerBase::SetupHideUI()
{
    co_await SetupHideUIToggleLayer();
}

Task<> ParkHandlerBase::SetupHideUIToggleLayer()
{
    parkHideUIToggleLayer = co_await LayerHandler().AddLayerAsync<ParkHideUIToggleLayer>(
        LayerType::Back, SubLayerType::ParkHideUIToggleLayer);
    if (parkHideUIToggleLayer)
        parkHideUIToggleLayer->Init(*this);
}

std::vector<Ref<const ::master::MstZodovodiSpell>> ParkHandlerBase::GetAcquiredSpells() const
{
    const bool member = UserModel().Account().IsVoxMember().Value();
    std::vector<Ref<const ::master::MstZodovodiSpell>> spells;
    for (const auto& entry : UserModel().ZodOvodi().UserZodovodis())
        if (const auto spell = Master().ZodOvodiSpellList().GetOrDefault(entry->mst_zodovodi_spell_id());
            spell && (member || !ProtoExtension::IsVoxMemberOnly(*spell)))
            spells.push_back(spell);
    // The footer's order; spells of one order keep the order they were learnt in.
    std::ranges::stable_sort(spells, {}, [](const auto& spell) { return spell->view_order(); });
    return spells;
}

void ParkHandlerBase::Show(bool isShowToggle)
{
    if (parkHeaderLayer)
        parkHeaderLayer->ShowHeader(true);
    if (parkFooterLayer)
        parkFooterLayer->Show(true);
    if (parkChatLogHandler)
        parkChatLogHandler->ShowIfActivated();
    if (!parkHideUIToggleLayer)
        return;
    if (isShowToggle)
        parkHideUIToggleLayer->Show(true);
    else
        parkHideUIToggleLayer->MoveToDefault();
}

void ParkHandlerBase::Hide(bool isHideToggle)
{
    if (parkHeaderLayer)
        parkHeaderLayer->ShowHeader(false);
    if (parkFooterLayer)
        parkFooterLayer->Show(false);
    if (parkChatLogHandler)
        parkChatLogHandler->HideIfActivated();
    if (!parkHideUIToggleLayer)
        return;
    if (isHideToggle)
        parkHideUIToggleLayer->Show(false);
    else
        parkHideUIToggleLayer->MoveToBottom();
}

void ParkHandlerBase::OpenParkChatLogReplyInput(ParkChatReplyData replyData)
{
    if (!parkFooterLayer)
        return;
    parkFooterLayer->ClearChatTextInput();
    parkFooterLayer->OpenChatTextInput(ParkDefines::ChatTextInputMAXCharCount, -1, -1, {}, ContentType::Standard,
                                       LineType::MultiLineNewline, true,
                                       {this,
                                        [this](std::string text, ChatSendResult done, const std::string& target) {
                                            messages->SendTextMessage(std::move(text), std::move(done), target);
                                        }},
                                       {}, std::move(replyData));
}

Ref<GlobalHeader> ParkHandlerBase::GetGlobalHeader() const
{
    return header;
}

Ref<ParkFooterLayerBase> ParkHandlerBase::GetParkFooter() const
{
    return parkFooterLayer;
}

} // namespace Verant::Pomlet::Park
