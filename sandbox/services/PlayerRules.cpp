#include "sandbox/services/PlayerRules.h"

#include "master/pomlet_master.pb.h"
#include "master/setting_master.pb.h"

#include <algorithm>

namespace Sandbox {

// Out of line, so that the many sources that include the rules do not read the settings' and the levels' tables.

int CreatureLevel(Context& context, std::int64_t lifetime)
{
    int level = 1;
    for (const auto& row :
         context.World<::master::GetMstPomletLevelListReply>("masters/pomlet-levels").mst_pomlet_level_list())
        if (lifetime >= row.exp())
            level = std::max(level, row.pomlet_level());
    return level;
}

std::int64_t HpRecoveryMilliseconds(Context& context)
{
    const int seconds = context.World<::master::ClientSettingMstReply>("masters/settings").hp_setting().recovery_sec();
    return seconds > 0 ? seconds * 1000LL : DefaultHpRecoveryMilliseconds;
}

} // namespace Sandbox
