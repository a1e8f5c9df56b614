// Which footer and header the room makes, and when, which each kind of room may do otherwise; the screens
// themselves are `ParkRoomInterface`'s. And the board threads that the room's objects open.

#include "app/park/ParkHandlerBase.h"
#include "app/board/BbsHandler.h"
#include "app/core/AbstractHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ChatMessageMasterRepository.h"
#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/park/header/ParkHeaderLayerBase.h"
#include "app/park/room/ParkRoomInterface.h"
#include "app/park/room/ParkRoomPopups.h"
#include "app/park/treasure/ParkTreasureHunt.h"
#include "app/ui/header/GlobalHeader.h"
#include "chatgen1/system/masterdata.pb.h"

namespace Verant::Pomlet::Park {

// An empty id, or a room without a board, is quietly ignored, so callers may pass on an id they
// haven't checked. The opening itself is not waited for.
void ParkHandlerBase::OpenThread(const std::string& threadId)
{
    if (board.bbs && !threadId.empty())
        board.bbs->OpenThread(threadId).Forget();
}

// Each step is awaited before the next starts, so the layers are made in exactly this order, and
// the room's screens are complete when the task ends.
Task<> ParkHandlerBase::SetupUI()
{
    co_await screens->AddLogLayer(false);
    co_await SetupFooter(false);
    co_await screens->SetupHeader();
    co_await screens->SetupGlobalHeader();
}

// Making and keeping the footer are split: CreateParkFooter builds the layer for this kind of
// room, and the screens take it over. The flag is false during SetupUI; a later call with true
// builds a footer whose button back to the previous room is enabled.
Task<> ParkHandlerBase::SetupFooter(bool backPrevRoomButtonEnabled)
{
    const auto phrases = ChatMaster().ChatMessage().GetMessageTemplates();
    // The phrases are copied into a vector of their own, which the footer's creation can then move
    // from without touching the local list.
    screens->SetupFooter(co_await CreateParkFooter(screens->GetAcquiredSpells(), {phrases.begin(), phrases.end()},
                                                   backPrevRoomButtonEnabled));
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
    footer->Setup(screens->FooterSetup(std::move(spells), std::move(templates)));
    // All the move buttons report to the one callback, ChangeChatRoom, so a change there affects
    // every direction.
    footer->SetupMoveButtons(roomData.NextAreaExists, prevEnabled, roomData.UpAreaExists, roomData.DownAreaExists,
                             backPrevRoomButtonEnabled, {this, &ParkHandlerBase::ChangeChatRoom});
    co_return footer;
}

// Returns the header without storing it; as with the footer, keeping it is left to the caller.
Task<Ref<ParkHeaderLayerBase>> ParkHandlerBase::CreateParkHeader(bool enableTreasureHunt)
{
    const auto top = co_await LayerHandler().AddLayerAsync<ParkHeaderLayer>(LayerType::Back, SubLayerType::ParkHeader);
    // The handlers go in as a weak reference, so the header doesn't keep the room's handler alive.
    top->Setup({this, &ParkHandlerBase::OpenGoHomePopup}, {this, &ParkHandlerBase::OpenTreasureHuntLayer},
               enableTreasureHunt, Weak<IGetParkHandlers>(this));
    // Only a gate tells about itself: an area's header has no information button.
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

void ParkHandlerBase::Show(bool isShowToggle)
{
    screens->Show(isShowToggle);
}

void ParkHandlerBase::Hide(bool isHideToggle)
{
    screens->Hide(isHideToggle);
}

Ref<GlobalHeader> ParkHandlerBase::GetGlobalHeader() const
{
    return screens->Header();
}

// Gives the footer that the screens hold at this moment, so a caller that runs across waits should
// ask again instead of relying on an earlier answer.
Ref<ParkFooterLayerBase> ParkHandlerBase::GetParkFooter() const
{
    return screens->Footer();
}

// Handed on as a reference, not as a new Ref. A caller that needs the header beyond the present
// call should copy it, so that it stays alive.
const Ref<ParkHeaderLayerBase>& ParkHandlerBase::ParkHeader() const
{
    return screens->ParkHeader();
}

const Ref<ParkChatLogHandler>& ParkHandlerBase::GetParkChatLogHandler() const
{
    return screens->ChatLog();
}

} // namespace Verant::Pomlet::Park
