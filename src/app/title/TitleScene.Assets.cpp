#include "app/title/TitleScene.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"

namespace Verant::Pomlet {

void TitleScene::CheckCacheClear(Callback<> onFinish)
{
    const bool asked = LocalData().GetValue<bool>(LocalSaveKey::Engine2021VersionupCacheClearFlag);
    LocalData().SetValue(LocalSaveKey::Engine2021VersionupCacheClearFlag, true);
    if (!HasAccount() || asked) {
        onFinish();
        return;
    }
    // TODO(assets): offer the one-time cleanup of old downloads before this first sign-in.
    onFinish();
}

Task<> TitleScene::DownloadAssets()
{
    const std::exception_ptr error = co_await ReloadAsync(ReloadAssets::Yes, ReloadMaster::No);
    CloseLoading();
    if (error) {
        LoginFailed(error, Localize("データの取得に失敗しました"));
        co_return;
    }
    // TODO(assets): on the first run, load the manifest of the application's own asset folder first.
    co_await LayerHandler().OpenLoadingAsync(LoadingType::Normal);
    TransitionNext();
}

} // namespace Verant::Pomlet
