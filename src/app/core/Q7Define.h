#pragma once

#include "app/localization/Languages.h"

/// Constants of the whole game. Its languages are kept with the text tables, which sit below everything else.
namespace Verant::Pomlet::Q7Define {

inline constexpr int Q7_NONE = -1;
inline constexpr const char* Location = "JP";
inline constexpr const char* CurrencyDuro = "duro";
inline constexpr const char* CurrencyVozovo = "vozovo";
inline constexpr int MAX_DURIZODANUM = 2;

constexpr bool isDurizodaID(int id)
{
    return id >= 1 && id <= MAX_DURIZODANUM;
}

constexpr int GetAnotherMyDurizodaID(int id)
{
    return id == 1 ? 2 : 1;
}

/// 0: this is not that platform.
constexpr int iOSVersion()
{
    return 0;
}

} // namespace Verant::Pomlet::Q7Define
