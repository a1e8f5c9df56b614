#include "app/boot/ApplicationManager.h"

#include "app/assets/AssetHandler.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/Launch.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/backend/BackendInitializer.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/SceneHandler.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/debug/DebugHandler.h"
#include "app/debug/SlackBot.h"
#include "app/localization/LocalizeManager.h"
#include "app/sound/SoundHandler.h"
#include "app/ui/system/TouchEffectLayer.h"
#include "engine/assets/Resources.h"
#include "engine/assets/bundles/AssetBundle.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/AppStore.h"
#include "engine/device/Application.h"
#include "engine/render/ArtRenderer.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/text/GlyphSprite.h"
#include "framework/scene/DontDestroyObjectList.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ApplicationManager);
REGISTER_COMPONENT(StartScene);

namespace {

/// Presses of the back key that come sooner after the last one let through are dropped.
constexpr double BackKeyInterval = 0.5;

bool IsDeveloperScene(SceneType type)
{
    switch (type) {
    case SceneType::TestLogin:
    case SceneType::TestPomlet:
    case SceneType::TestHom:
    case SceneType::TestAttach:
    case SceneType::TestThumbnailEditor:
    case SceneType::ItemThumbnail:
    case SceneType::MotionCheck:
        return true;
    default:
        return false;
    }
}

SceneType FirstScene(const Configuration& configuration)
{
    const auto type = ParseEnum<SceneType>(configuration.DefaultSceneType());
    if (!type)
        throw Error("The configuration names no scene \"{0}\".", configuration.DefaultSceneType());
    if (IsDeveloperScene(*type) && !configuration.Debug()) {
        Log::Warning("The developer's scenes need the debug tools on; the title comes first.");
        return SceneType::Title;
    }
    return *type == SceneType::Unknown ? SceneType::Start : *type;
}

} // namespace

void ApplicationManager::SetConfiguration(Configuration configuration)
{
    // The start opens the window next: meanwhile workers derive the preferences' key, which the boot reads first, read
    // the texts of every language, of which the boot then takes the player's, and open the image decoders, which the
    // title's first frame needs.
    UserPrefs::Prepare(configuration.Password());
    LocalizeManager::Instance().Prepare();
    Bitmap::PrepareDecoders();
    Launch::SetConfiguration(std::move(configuration));
}

void ApplicationManager::ApplicationQuit()
{
    Application::Quit();
}

void ApplicationManager::Describe(Fields& fields)
{
    FIELDS(canvasRoot);
    OPTIONAL_FIELDS(referenceResolution, safeAreaLayers, fixedSubLayers);
}

void ApplicationManager::OnCreate()
{
    Trellis::DontDestroyObjectList::Add<ApplicationManager>(GetNode());
}

void ApplicationManager::OnStart()
{
    StartSequence().Forget();
}

void ApplicationManager::OnDestroy()
{
    engineEvents.Clear();
}

Task<> ApplicationManager::StartSequence()
{
    if (!Launch::StartConfiguration())
        throw Error("The game was started without a configuration.");
    const Configuration configuration = *Launch::StartConfiguration();
    Time::SetTargetFrameRate(configuration.Fps());
    // Islands draw their items and the interface that floats over them in layers of their own.
    SortingLayer::Define({"Default", "Pot", "PotUI"});
    Launch::SetBuildVersion(configuration.BuildNo());
    Engine::AppStore::Get().SetAddress(configuration.StoreAddress());
    if (configuration.Attribution())
        UserEventTracker::Configure(*configuration.Attribution(), configuration.AttributionTokens());

    const auto preferences = Make<UserPrefs>(configuration.Password());
    const SceneType defaultSceneType = FirstScene(configuration);
    engineEvents.Add(Application::OnLowMemory().Connect(this, [this] { OnLowMemory().Forget(); }));
    engineEvents.Add(Application::OnQuit().Connect(this, [this] { OnQuit(); }));
    engineEvents.Add(Application::OnPause().Connect(this, [this](bool pause) {
        if (appOperator)
            appOperator->ApplicationPause(pause);
    }));
    engineEvents.Add(Application::OnFocus().Connect(this, [this](bool focus) {
        if (appOperator)
            appOperator->ApplicationFocus(focus);
    }));

    audioMixer = Resources::Load<AudioMixer>(SoundHandler::MixerPath);
    const auto sceneSwitcher = Make<Trellis::SceneHandler<IApplicationProvider>>();
    appOperator = Make<ApplicationOperator>(ApplicationOperator::Parts{
        .root = GetNode(),
        .quit = {this, [] { ApplicationQuit(); }},
        .configuration = configuration,
        .preferences = preferences,
        .sceneSwitcher = sceneSwitcher,
        .canvasRoot = canvasRoot,
        .referenceResolution = referenceResolution,
        .safeAreaLayers = safeAreaLayers,
        .fixedSubLayers = fixedSubLayers,
        .audioMixer = audioMixer,
    });
    // The developer's tools exist only where the configuration turns them on.
    if (appOperator->IsDebug()) {
        debugHandler = GetNode().Add<DebugHandler>();
        debugHandler->Initialize(configuration.BuildNo(), *appOperator, *sceneSwitcher, *preferences);
        if (const auto& hook = configuration.ErrorWebhook())
            debugHandler->SetErrorReporter(
                Make<SlackBot>(hook->url, configuration.BuildNo(), hook->username, hook->icon));
    }

    // Reads the texts in the player's language.
    appOperator->InitializeLanguage();
    // The link that launched the game may arrive as soon as the backend starts, so the preferences go first.
    BackendUtils::DynamicLinksEventHandler::Instance().Init(preferences);
    co_await BackendUtils::BackendInitializer::Instance().Init();

    appOperator->SceneHandler().LoadScene(defaultSceneType,
                                          SceneLoadParam{.fadeColor = Color::White(), .loadingLayer = false});
    engineEvents.Add(Application::OnBack().Connect(this, [this] { OnBackKey(); }));
    touchEffect =
        co_await TouchEffectLayer::CreateAsync(appOperator->LayerHandler().GetLayerCanvasTransform(LayerType::Effect));
}

void ApplicationManager::Update()
{
    if (!appOperator)
        return;
    TimeUtility::Update();
    if (touchEffect)
        touchEffect->UpdateInput();
    appOperator->UpdateProcess();
}

void ApplicationManager::OnBackKey()
{
    const double now = Time::Real();
    if (lastBackPress >= 0 && now - lastBackPress < BackKeyInterval)
        return;
    lastBackPress = now;
    appOperator->OnBack();
}

Task<> ApplicationManager::OnLowMemory()
{
    if (!appOperator)
        co_return;
    appOperator->Asset().Compress();
    // First, so that art which only those copies held is unused too.
    ArtRenderer::ReleaseCopies();
    Sprite::ReleaseRegions();
    RenderSystem::LetIdleProgramsGo();
    Resources::BuiltIn().ReleaseUnused();
    GlyphSprite::ReleaseUnshown();
    // What the caches let go of, and whatever else was loaded once, such as a creature's voice, stays in its bundle.
    AssetBundle::ReleaseUnusedInAll();
}

void ApplicationManager::OnQuit()
{
    if (debugHandler)
        debugHandler->Dispose();
    if (appOperator)
        appOperator->Dispose();
    appOperator = nullptr;
    Trellis::DontDestroyObjectList::Clear();
}

void StartScene::OnCreate()
{
    Launch::Create(SceneType::Start);
}

} // namespace Verant::Pomlet
