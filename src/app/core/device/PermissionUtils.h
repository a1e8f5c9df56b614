#pragma once

#include "app/Prelude.h"

#include <string>
#include <string_view>

namespace Verant::Pomlet {

/// Asks for the camera and the storage, and answers a few frames later with "success", "failure" (declined, may be
/// asked again) or "opensettings" (only the system settings can grant it now).
namespace PermissionUtils {

inline constexpr int CheckDelayFrame = 5;
inline constexpr std::string_view ResponseSuccess = "success";
inline constexpr std::string_view ResponseFailure = "failure";
inline constexpr std::string_view ResponseOpenSettings = "opensettings";

using Answer = Callback<void(const std::string& answer)>;

bool HasCameraPermission();
void RequestCameraPermission(Answer answer);
bool ShouldShowRequestCameraPermissionRationale();

/// Whether saving pictures needs a permission on this device.
bool IsNeedCameraRollPermission();
bool HasCameraRollPermission();
void RequestCameraRollPermission(Answer answer);
bool ShouldShowRequestPermissionRationale();

/// The game's page in the system settings. False where the device has none to open.
bool OpenSettings();

Task<> NoticeRequestCamera(Answer answer);
Task<> NoticeRequestExternalStorageWrite(Answer answer);

} // namespace PermissionUtils

} // namespace Verant::Pomlet
