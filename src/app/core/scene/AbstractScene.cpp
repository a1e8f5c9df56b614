#include "app/core/scene/AbstractScene.h"

#include "app/core/TemporaryData.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/IItemAssetDownloads.h"
#include "app/core/scene/LoadProgress.h"
#include "app/core/scene/ProgressLayer.h"
#include "engine/device/Application.h"
#include "framework/assets/LoadException.h"
#include "framework/scene/Stopwatch.h"

namespace Verant::Pomlet {

namespace {

/// Times a scene's load on the switcher's stopwatch, and writes nothing.
class Q7TimeLogger final : public Object, public Trellis::ITimeLogger {
public:
    explicit Q7TimeLogger(Ref<Trellis::Stopwatch> stopwatch) : sw(std::move(stopwatch)) {}

    void Start() override { sw->Restart(); }
    void Stop() override { sw->Stop(); }
    void Log(std::string_view /*key*/) override {}

private:
    Ref<Trellis::Stopwatch> sw;
};

} // namespace

void AbstractScene::SetParameter(IApplicationProvider& param)
{
    provider = &param;
    BindServices(param);
    schemeParameter = TemporaryData().Pop<std::string>(TemporaryKey::SchemeParameter, "");
}

Ref<Trellis::ITimeLogger> AbstractScene::CreateLogger(const Ref<Trellis::Stopwatch>& sw)
{
    return Make<Q7TimeLogger>(sw);
}

Task<bool> AbstractScene::ItemAssetsDownloadRequest(std::vector<std::string> itemIds)
{
    IItemAssetDownloads& assets = provider->ItemAssetDownloads();
    const std::vector<std::string> missing = assets.GetNotCachedItemAssetBundles(itemIds);
    if (missing.empty())
        co_return true;

    ILayerHandler& layers = LayerHandler();
    // The connecting indicator stands aside for the progress screen, keeping its count: the calls that hold it may
    // get their answers meanwhile, and it comes back only if one is still under way.
    Hold aside = layers.SetAsideLoading();
    const Ref<ProgressLayer> progressLayer =
        co_await layers.AddLayerAsync<ProgressLayer>(LayerType::Curtain, SubLayerType::Progress);

    bool failed = false;
    std::exception_ptr error;
    try {
        Application::SetKeepAwake(true);
        const Task<> download = assets.LoadAssetBundlesAsync(missing);
        const auto failures = std::make_shared<bool>(false);
        ScopedSubscription errors =
            assets.ErrorObservable().Subscribe(this, [failures](const Trellis::LoadException&) { *failures = true; });
        progressLayer->Setup(assets.GetProgress(), assets.CalcDownloadSize(missing), false);
        co_await download;
        errors.Dispose();
        failed = *failures;
    } catch (...) {
        error = std::current_exception();
    }

    aside.Release();
    if (progressLayer)
        progressLayer->Close();
    Application::SetKeepAwake(false);
    if (error)
        std::rethrow_exception(error);
    // Yes: every missing bundle arrived without a reported error.
    co_return !failed;
}

void AbstractScene::SetSchemeParameter(const std::string& parameter)
{
    TemporaryData().Add(TemporaryKey::SchemeParameter, parameter);
}

} // namespace Verant::Pomlet
