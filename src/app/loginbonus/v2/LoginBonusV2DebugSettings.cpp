/*
 * Holds one settings object, created on first use; after Dispose, earlier references dangle and
 * the next Instance call starts again with DebugType None.
 */
#include "app/loginbonus/v2/LoginBonusV2DebugSettings.h"

#include <memory>

namespace Verant::Pomlet {

namespace {

std::unique_ptr<LoginBonusV2DebugSettings>& Current()
{
    static std::unique_ptr<LoginBonusV2DebugSettings> settings;
    return settings;
}

} // namespace

LoginBonusV2DebugSettings& LoginBonusV2DebugSettings::Instance()
{
    if (!Current())
        Current() = std::make_unique<LoginBonusV2DebugSettings>();
    return *Current();
}

void LoginBonusV2DebugSettings::Dispose()
{
    Current().reset();
}

} // namespace Verant::Pomlet
