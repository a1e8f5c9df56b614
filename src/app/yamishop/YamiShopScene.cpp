/*
 * Runs the shop's scene: it builds the handlers, opens the catalogue and then brings in the shared
 * header and ticker. The header's buttons lead to the conversion and shop handlers, and a finished
 * conversion is reported back to the shop handler. Closing, the back key and a failed opening all
 * leave through GoHome, while a link can lead to another scene through OnScheme. Unload takes the
 * handlers down before the screens and the base scene.
 */
#include "app/yamishop/YamiShopScene.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ContentScreens.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SchemeLink.h"
#include "app/gpshop/VereraConvertHandler.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/yamishop/YamiShopDefines.h"
#include "app/yamishop/YamiShopHandler.h"
#include "engine/scene/Fields.h"
#include "enum/store_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(YamiShopScene);

YamiShopScene::YamiShopScene() = default;
YamiShopScene::~YamiShopScene() = default;

Task<> YamiShopScene::Load(SceneArguments args)
{
    // A failed reload of the assets leaves those in use; the shop opens with them.
    co_await ReloadAsync(ReloadAssets::Yes, ReloadMaster::No);
    // Both locations are optional arguments; a scene started without them opens the shop with the
    // NONE values.
    const auto location =
        args.Get<::store_enum::StainLocation>("YamiShopStainLocation", ::store_enum::STAIN_LOCATION_NONE);
    const auto fixedLocation = args.Get<::store_enum::FixedStainLocation>("YamiShopFixedStainLocation",
                                                                          ::store_enum::FIXED_STAIN_LOCATION_NONE);
    // This handler comes first because the shop handler takes it as an argument. Its callback
    // needs the shop handler in turn, which is still null here, so it is checked when the callback
    // runs.
    vereraConvertHandler =
        Make<VereraConvertHandler>(AppHandlers(), Callback<>{this, [this] {
                                                                 if (yamiShopHandler)
                                                                     yamiShopHandler->OnVereraConverted();
                                                             }});
    zevozuzShopHandler = Make<ZevozuzShopHandler>(
        AppHandlers(), SoundHandler(),
        ZevozuzShopHandler::OnScheme{this, [this](const std::string& link) { OnScheme(link); }});
    yamiShopHandler = Make<YamiShopHandler>(AppHandlers(), vereraConvertHandler, SoundHandler(),
                                            Callback<>{this, [this] { MoveFrontHeader(); }});
    // The close action is set before the shop opens, so a close during the opening already leads
    // home.
    yamiShopHandler->OnClose = {this, [this] { GoHome(); }};
    if (!co_await yamiShopHandler->OpenYamiShop(location, fixedLocation)) {
        // The catalogue did not come, and the pipeline has said why: back to the island rather than an empty shop.
        GoHome();
        co_return;
    }
    // Neither task is awaited, so loading ends without waiting for the header or the ticker.
    ShowHeader().Forget();
    ShowTelop().Forget();
}

Task<> YamiShopScene::ShowHeader()
{
    const Ref<GlobalHeader> header = co_await LayerHandler().GetContentsHeaderAsync();
    // The header is kept for MoveFrontHeader, which may be called before it has arrived.
    globalHeader = header;
    header->ShowHeader(true, false);
    header->ShowTab(GlobalHeader::SHOWTYPE::ZevozuzAndVerera);
    header->ZevozuzTab().ShowButton(true);
    header->ZevozuzTab().ShowBalloon(true);
    header->ZevozuzTab().SetButtonColor(YamiShopDefines::HeaderButtonColor);
    header->VereraTab().SetButtonColor(YamiShopDefines::HeaderButtonColor);
    // The handlers are tested at the tap and not when the action is set, because the header is
    // shared and its action can be called later.
    header->VereraTab().UpdateButtonAction({this, [this](HeaderTabType) {
                                                if (vereraConvertHandler)
                                                    vereraConvertHandler->OpenVereraConvert();
                                            }});
    header->UpdateZevozuzButtonAction({this, [this](HeaderTabType type) {
                                           // The action receives the type of the tapped tab, and
                                           // types other than Veriduz are ignored.
                                           if (type == HeaderTabType::Veriduz && zevozuzShopHandler)
                                               zevozuzShopHandler->OpenShop();
                                       }});
}

Task<> YamiShopScene::ShowTelop()
{
    const Ref<GlobalTelopBar> telop = co_await LayerHandler().GetContentsTelopBarAsync(SubLayerType::YamiShopTelopBar);
    globalTelopHeader = telop;
    telop->ShowTelopBar(GlobalTelopBar::ShowType::YamiShop, GlobalTelopBar::LayerType::Common);
}

void YamiShopScene::MoveFrontHeader()
{
    // Either bar may still be on its way; one that has not arrived is skipped and the other still
    // moves.
    if (const Ref<GlobalHeader> header = globalHeader)
        header->MoveFront();
    if (const Ref<GlobalTelopBar> telop = globalTelopHeader)
        telop->MoveFront();
}

void YamiShopScene::GoHome()
{
    // The shop is disposed before the next scene is requested. Unload disposes it too, so Dispose
    // has to bear a second call.
    if (yamiShopHandler)
        yamiShopHandler->Dispose();
    SceneHandler().LoadScene(SceneType::Pot);
}

void YamiShopScene::OnBack()
{
    GoHome();
    AbstractScene::OnBack();
}

void YamiShopScene::OnScheme(const std::string& link)
{
    if (link.empty())
        return;
    const auto parts = SchemeLink::Segments(link);
    // The size is tested first, which makes the reads of the first three parts valid.
    if (parts.size() < 3 || parts[0] != "jump")
        return;
    // Only the places a player may be sent to: never the title, the boot or a test scene.
    const auto scene = SchemeLink::TryParseSceneType(parts[1]);
    if (!scene || !SchemeLink::IsSceneAvailable(*scene))
        return;
    // The segments jump, X, a, b give scene X the parameter "a/b"; without b it is "a", and
    // anything after the fourth segment is dropped.
    const std::string parameter = parts.size() >= 4 ? parts[2] + "/" + parts[3] : parts[2];
    // The parameter is stored before the load starts, so that the next scene can find it.
    SetSchemeParameter(parameter);
    SceneHandler().LoadScene(*scene);
}

Task<> YamiShopScene::Unload()
{
    // Each handler is checked because Unload can meet a scene whose Load did not get as far as
    // making them.
    if (yamiShopHandler)
        yamiShopHandler->Dispose();
    if (zevozuzShopHandler)
        co_await zevozuzShopHandler->Unload();
    if (vereraConvertHandler)
        co_await vereraConvertHandler->Unload();
    // The screens are cleared only after the handlers have finished unloading, and the base scene
    // goes last.
    co_await ClearContentScreens(Ref<ILayerHandler>(&LayerHandler()));
    co_await AbstractScene::Unload();
}

} // namespace Verant::Pomlet
