/*
 * Checks and requests the camera and storage permissions through the engine's Permissions object.
 * A request first calls Request, then starts a detached Notice task that reports the outcome as
 * text through the callback. The check methods read the current state directly and wait for
 * nothing.
 */
#include "app/core/device/PermissionUtils.h"

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/device/Permissions.h"

namespace Verant::Pomlet::PermissionUtils {

namespace {

// The answer is taken by value because the task can outlive the call that started it.
Task<> Notice(Permission permission, Answer answer)
{
    Permissions& permissions = Permissions::Get();
    // A permission already granted is answered without the wait. Otherwise a single check after
    // CheckDelayFrame frames decides, and a refusal is split by whether the system may ask again.
    if (!permissions.IsGranted(permission)) {
        co_await DelayFrames(CheckDelayFrame);
        if (!permissions.IsGranted(permission)) {
            answer(std::string(permissions.CanAskAgain(permission) ? ResponseFailure : ResponseOpenSettings));
            co_return;
        }
    }
    answer(std::string(ResponseSuccess));
}

} // namespace

bool HasCameraPermission()
{
    return Permissions::Get().IsGranted(Permission::Camera);
}

void RequestCameraPermission(Answer answer)
{
    Permissions::Get().Request(Permission::Camera);
    // Forget lets the task run on without being awaited, so the result reaches the caller through
    // the answer alone.
    NoticeRequestCamera(std::move(answer)).Forget();
}

bool ShouldShowRequestCameraPermissionRationale()
{
    return Permissions::Get().CanAskAgain(Permission::Camera);
}

bool IsNeedCameraRollPermission()
{
    // A device that lets the game save pictures without asking needs no permission for it.
    return !Permissions::Get().IsGranted(Permission::Storage);
}

bool HasCameraRollPermission()
{
    return !IsNeedCameraRollPermission() || Permissions::Get().IsGranted(Permission::Storage);
}

void RequestCameraRollPermission(Answer answer)
{
    Permissions::Get().Request(Permission::Storage);
    NoticeRequestExternalStorageWrite(std::move(answer)).Forget();
}

bool ShouldShowRequestPermissionRationale()
{
    return Permissions::Get().CanAskAgain(Permission::Storage);
}

bool OpenSettings()
{
    if (Permissions::Get().OpenSettings())
        return true;
    Log::Info("The system settings are unavailable.");
    return false;
}

Task<> NoticeRequestCamera(Answer answer)
{
    return Notice(Permission::Camera, std::move(answer));
}

Task<> NoticeRequestExternalStorageWrite(Answer answer)
{
    return Notice(Permission::Storage, std::move(answer));
}

} // namespace Verant::Pomlet::PermissionUtils
