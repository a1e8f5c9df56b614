#include "sandbox/Service.h"
#include "trick/zodovodi.client.h"

namespace Sandbox {

SANDBOX_CALL(::zodovodi::Zodovodi::GetUserZodovodiList)
{
    const auto& learnt = call.State<::zodovodi::GetUserZodovodiListReply>();
    *reply.mutable_zodovodi_list() = learnt.zodovodi_list();
    *reply.mutable_new_mst_zodovodi_spell_id_list() = learnt.new_mst_zodovodi_spell_id_list();
}

SANDBOX_CALL(::zodovodi::Zodovodi::RemoveNewZodovodiFlags)
{
    call.State<::zodovodi::GetUserZodovodiListReply>().clear_new_mst_zodovodi_spell_id_list();
}

} // namespace Sandbox
