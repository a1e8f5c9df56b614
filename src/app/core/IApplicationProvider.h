#pragma once

#include "app/core/ExternalServerDefine.h"
#include "app/core/IAppHandlers.h"

#include <exception>
#include <optional>

namespace Verant::Pomlet {

class AssetHandler;
class AwsFileUploader;
class IItemAssetDownloads;
class ISoundHandler;
class NotificationHandler;

/// Whether a reload fetches the asset manifest even though there is a valid one.
enum class ReloadAssets { No, Yes };
/// Whether a reload fetches the master data even though it is fresh.
enum class ReloadMaster { No, Yes };

/// What every scene is given: the services, and the operations on the application as a whole.
class IApplicationProvider : public IAppHandlers {
public:
    virtual const ExternalServerDefine& ServerDefine() const = 0;
    virtual AssetHandler& Asset() const = 0;
    /// The same service, as a scene's download of items takes it.
    virtual IItemAssetDownloads& ItemAssetDownloads() const = 0;
    virtual ISoundHandler& Sound() const = 0;
    /// Empty until the player's data has been loaded for the first time.
    virtual Ref<NotificationHandler> Notification() const = 0;
    virtual AwsFileUploader& AwsUploader() const = 0;

    virtual void ApplicationQuit() = 0;
    /// Points the handlers at a server entry, with a new session. Without one: at the first entry, unless there is a
    /// session already.
    virtual void UpdateNetwork(std::optional<ExternalServerDefine::Server> server = {}) = 0;
    /// Loads the manifest, the master data and the player's data, and gives what went wrong, or null. The first
    /// success makes the application ready. Only a failure of the manifest's download is thrown.
    virtual Task<std::exception_ptr> ReloadAsync(ReloadAssets assets, ReloadMaster master) = 0;
    /// Forgets all that was loaded for the player, and reads the stored account again.
    virtual void ResetUserData() = 0;
    /// Applies the stored language; without one, stores and applies the device's.
    virtual void InitializeLanguage() = 0;
    /// Deletes the player's account and settings from this device.
    virtual void DeleteUser() = 0;
};

} // namespace Verant::Pomlet
