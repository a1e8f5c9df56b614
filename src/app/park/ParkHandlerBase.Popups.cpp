// What the room opens over itself: profiles, boards, pictures and notices.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"
#include "app/core/NotAvailable.h"

namespace Verant::Pomlet::Park {

void ParkHandlerBase::OpenThread(const std::string&)
{
    NotAvailable("board");
}

void ParkHandlerBase::OpenMiniProfile(std::string)
{
    NotAvailable("profiles");
}

void ParkHandlerBase::OpenProfile(std::string)
{
    NotAvailable("profiles");
}

void ParkHandlerBase::OpenBioRecord(Ref<ParkPomlet>)
{
    NotAvailable("park-rooms");
}

void ParkHandlerBase::OpenImageViewingLayer(std::string, std::string)
{
    NotAvailable("park-rooms");
}

void ParkHandlerBase::OpenPictureViewingLayer(std::string, std::string, std::string)
{
    NotAvailable("park-rooms");
}

void ParkHandlerBase::OpenSelectStreetList()
{
    NotAvailable("park-chat");
}

void ParkHandlerBase::OpenInformationPopup()
{
    NotAvailable("park-chat");
}

void ParkHandlerBase::OpenLevelUpBonusInfoPopup()
{
    NotAvailable("tricks");
}

void ParkHandlerBase::OpenExpiredVoxPopup(std::string)
{
    NotAvailable("members-club");
}

} // namespace Verant::Pomlet::Park
