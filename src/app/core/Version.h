#pragma once

/// What this client is.
namespace Verant::Pomlet::Version {

inline constexpr int APPID = 210005;
/// Digits and dots only: the servers and the web forms read it as numbers.
inline constexpr const char* Text = "1.0.0";

constexpr int GetAppId()
{
    return APPID;
}

} // namespace Verant::Pomlet::Version
