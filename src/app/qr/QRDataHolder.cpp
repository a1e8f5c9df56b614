#include "app/qr/QRDataHolder.h"

#include "app/core/DynamicLinksInfo.h"
#include "engine/core/Global.h"

namespace Verant::Pomlet {

namespace {

/// The holder of the run, made on first use and replaced whole when it is discarded.
struct HolderSlot {
    std::optional<QRDataHolder> holder;
};

} // namespace

QRDataHolder& QRDataHolder::Instance()
{
    HolderSlot& slot = Global<HolderSlot>();
    if (!slot.holder)
        slot.holder.emplace();
    return *slot.holder;
}

void QRDataHolder::DisposeInstance()
{
    Global<HolderSlot>().holder.reset();
}

std::string QRDataHolder::ContentPrefix()
{
    return InviteCampaignUtils::ContentPrefix();
}

std::string QRDataHolder::GetSaveNameQROnly() const
{
    return std::string(SaveNameQROnlyPrefix) + "_" + myMycode.value_or("");
}

std::string QRDataHolder::GetSaveNameMyQRCode() const
{
    return std::string(SaveNameMyQRCodePrefix) + "_" + myMycode.value_or("");
}

} // namespace Verant::Pomlet
