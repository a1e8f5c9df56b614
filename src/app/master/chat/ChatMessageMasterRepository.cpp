/*
 * Holds the phrases by msg_id and replaces them all with each reply, since the request names no
 * version.
 */
#include "app/master/chat/ChatMessageMasterRepository.h"

#include "chatgen1/system/masterdata.client.h"

#include <algorithm>

namespace Verant::Pomlet {

MasterRows<::system_::MessageTemplate> ChatMessageMasterRepository::GetMessageTemplates() const
{
    MasterRows<::system_::MessageTemplate> phrases = rows;
    // Sorting works on a copy of the row list, so the table keeps its order; phrases with equal
    // plc_ord stay in table order.
    std::ranges::stable_sort(phrases, {}, [](const auto& phrase) { return phrase->plc_ord(); });
    return phrases;
}

void ChatMessageMasterRepository::UpdateMaster(const Ref<const ::system_::ChatMessageMasterRes>& reply)
{
    ClearRows();
    Fill(PartsOf(reply, reply->tmp_list()), &::system_::MessageTemplate::msg_id);
    Stamp();
}

UnaryCall<::system_::ChatMessageMasterRes> ChatMessageMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::system_::MasterDataClient(invoker).GetChatMessageMaster({});
}

} // namespace Verant::Pomlet
