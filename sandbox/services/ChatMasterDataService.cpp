/*
 * Answers the chat message master request with the world's `masters/chat-phrases` data, unchanged.
 */
#include "chatgen1/system/masterdata.client.h"
#include "sandbox/Service.h"

namespace Sandbox {

SANDBOX_CALL(::system_::MasterData::GetChatMessageMaster)
{
    reply = call.World<::system_::ChatMessageMasterRes>("masters/chat-phrases");
}

} // namespace Sandbox
