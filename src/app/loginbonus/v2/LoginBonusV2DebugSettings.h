#pragma once

namespace Verant::Pomlet {

/// What the developers' entry into the calendar scene asks it to show.
enum class LoginBonusV2DebugType { None, AllOpenedAdvent };

/// The developers' choice for the calendar scene, kept until the scene lets it go. Only the developers' entry writes
/// it.
class LoginBonusV2DebugSettings {
public:
    static LoginBonusV2DebugSettings& Instance();
    static void Dispose();

    LoginBonusV2DebugType DebugType = LoginBonusV2DebugType::None;
};

} // namespace Verant::Pomlet
