#include "sandbox/Service.h"
#include "sandbox/services/TrickRules.h"
#include "sandbox/state/player.pb.h"
#include "trick/zodovodi.client.h"

namespace Sandbox {

// An account knows the tricks of every level it has reached, however it came by that level: a sample player starts
// high, and an account saved before a trick joined its level learns it on its next start.
SANDBOX_NEW_PLAYER(LevelTricks)
{
    LearnLevelTricks(context, player, 0, player.State<stored::Profile>().level().level(), false);
}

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
