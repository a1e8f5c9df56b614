#pragma once

#include "app/core/IApplicationProvider.h"
#include "app/core/ServiceAccess.h"
#include "app/core/scene/ISceneHandler.h"
#include "framework/scene/AbstractScene.h"

namespace Verant::Pomlet {

class DebugDialog;
using Trellis::AppFocusType;

/// The base of the game's scenes: the root of the template "Scenes/<name>". The services are there from `Load` on.
class AbstractScene : public Trellis::AbstractScene<IApplicationProvider>, public ServiceAccess {
public:
    /// Lets a scene add its own entries to the developers' dialog, and take them away.
    virtual void OpenDebugDialog(DebugDialog&) {}
    virtual void CloseDebugDialog(DebugDialog&) {}

protected:
    /// A scene that overrides it calls it.
    void SetParameter(IApplicationProvider& param) override;
    Ref<Trellis::ITimeLogger> CreateLogger(const Ref<Trellis::Stopwatch>& sw) override;

    IApplicationProvider& Provider() const { return *provider; }
    bool BackKeyIgnore() const { return provider->BackKeyIgnore(); }
    AssetHandler& AssetLoader() const { return provider->Asset(); }
    ISoundHandler& SoundHandler() const { return provider->Sound(); }
    Ref<NotificationHandler> Notification() const { return provider->Notification(); }
    AwsFileUploader& AwsUploader() const { return provider->AwsUploader(); }

    /// What an in-app link left for this scene; empty when it left nothing.
    const std::string& SchemeParameter() const { return schemeParameter; }
    /// Leaves a parameter for the next scene that loads, and for that one only.
    void SetSchemeParameter(const std::string& parameter);

    /// Gives what went wrong, or null.
    Task<std::exception_ptr> ReloadAsync(ReloadAssets assets, ReloadMaster master)
    {
        return provider->ReloadAsync(assets, master);
    }
    void ApplicationQuit() { provider->ApplicationQuit(); }
    void InitializeLanguage() { provider->InitializeLanguage(); }
    void DeleteUser() { provider->DeleteUser(); }

    /// Downloads the missing bundles of these items behind the progress screen, and tells whether all went well. A
    /// failed download is thrown once the screen is gone.
    Task<bool> ItemAssetsDownloadRequest(std::vector<std::string> itemIds);

private:
    Weak<IApplicationProvider> provider;
    std::string schemeParameter;
};

} // namespace Verant::Pomlet
