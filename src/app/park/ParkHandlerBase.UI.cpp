// The room's screens: the chat log, the footer, the park's header and the global one, and the toggle that hides
// them.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"
#include "app/master/MasterHandler.h"
#include "app/ui/header/GlobalHeader.h"

namespace Verant::Pomlet::Park {

Task<> ParkHandlerBase::SetupUI()
{
    co_await AddLogLayer(false);
    co_await SetupFooter(false);
    co_await SetupHeader();
    co_await SetupGlobalHeader();
}

Task<Ref<ParkChatLogLayer>> ParkHandlerBase::AddLogLayer(bool)
{
    // TODO(park-chat): the room's chat log layer.
    co_return nullptr;
}

Task<> ParkHandlerBase::SetupFooter(bool backPrevRoomButtonEnabled)
{
    parkFooterLayer = co_await CreateParkFooter(GetAcquiredSpells(), {}, backPrevRoomButtonEnabled);
}

Task<Ref<ParkFooterLayerBase>> ParkHandlerBase::CreateParkFooter(std::vector<Ref<const ::master::MstZodovodiSpell>>,
                                                                 std::vector<Ref<const ::system_::MessageTemplate>>,
                                                                 bool)
{
    // TODO(park-chat): the footer with its move buttons, phrases and chat input.
    co_return nullptr;
}

Task<> ParkHandlerBase::SetupHeader()
{
    parkHeaderLayer = co_await CreateParkHeader(false);
}

Task<Ref<ParkHeaderLayerBase>> ParkHandlerBase::CreateParkHeader(bool)
{
    // TODO(park-chat): the park's header with the room's name and its buttons.
    co_return nullptr;
}

Task<> ParkHandlerBase::SetupGlobalHeader()
{
    // TODO(park-chat): the global header over the park's header.
    co_return;
}

Task<> ParkHandlerBase::SetupHideUI()
{
    co_await SetupHideUIToggleLayer();
}

Task<> ParkHandlerBase::SetupHideUIToggleLayer()
{
    // TODO(park-chat): the toggle that hides the room's screens.
    co_return;
}

std::vector<Ref<const ::master::MstZodovodiSpell>> ParkHandlerBase::GetAcquiredSpells() const
{
    // TODO(tricks): the spells that the player has learnt.
    return {};
}

void ParkHandlerBase::Show(bool)
{
    if (header)
        header->GetNode().SetActive(true);
}

void ParkHandlerBase::Hide(bool)
{
    if (header)
        header->GetNode().SetActive(false);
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
