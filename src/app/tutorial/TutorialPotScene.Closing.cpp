/*
 * Takes the tutorial from the registration's milestone to the home island, and holds the progress
 * line and the island pictures. StartCompleteTutorial puts up a blocker and a toast; when the
 * toast is finished, the guides follow one another by callback through Shop, Coord, Recipe, Visit
 * and Bbs, then the help guide, then EndTutorial. Layers needed later are remembered by weak
 * reference and locked before use, since they can close in the meantime. The tutorial is saved as
 * complete locally after the server has accepted the final step.
 */
#include "app/tutorial/TutorialPotScene.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SceneType.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandThumbnailUploader.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotLayoutDefine.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/tutorial/TutorialCreatureController.h"
#include "app/tutorial/TutorialProgress.h"
#include "app/tutorial/overlays/TutorialArrow.h"
#include "app/tutorial/overlays/TutorialBlocker.h"
#include "app/tutorial/overlays/TutorialToast.h"
#include "app/tutorial/overlays/TutorialWhite.h"
#include "app/tutorial/regist/TutorialRegist.h"
#include "app/ui/footer/PomletMainFooter.h"
#include "app/ui/footer/PomletMainFooterSubMenu.h"
#include "app/ui/footer/PomletMainVisitMenu.h"
#include "app/ui/items/SpriteHolder.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

#include "enum/image_upload_enum.pb.h"
#include "enum/tutorial_enum.pb.h"
#include "fashion/fashion.pb.h"
#include "master/setting_master.pb.h"

namespace Verant::Pomlet {

using namespace Tutorial;

namespace {

constexpr int CompleteDelayMilliseconds = 500;
/// The island's picture for the set choice.
constexpr Vec2Int ThumbnailSize{384, 692};
// MakeThumbnail passes this size and the height below; UploadIslandThumbnail builds its uploader
// without them.
constexpr float ThumbnailOrthographicSize = 20;
constexpr float ThumbnailCameraHeight = 0;
/// A guide's menu pops in meanwhile, before the arrow points into it.
constexpr int GuideDelayMilliseconds = 700;
/// The arrow stands above the menu's button.
constexpr Vec2 GuideArrowOffset{0, 24};
// The help image stands at the footer's menu position plus this offset: a menu at (300, 40) puts
// it at (318, 45). The arrow is set from that same point, with its own offset.
constexpr Vec2 HelpImageOffset{18, 5};
constexpr Vec2 HelpImagePivot{1, 0};
constexpr Vec2 HelpArrowOffset{-275, 164};
// EndTutorial waits this long after starting the white fade and before it calls the server.
constexpr int WhiteFadeMilliseconds = 300;

} // namespace

// The registration's milestone and the progress line

Task<> TutorialPotScene::OpenTutorialComplete()
{
    const CancellationToken token = cancellationTokenSource.Token();
    // The step is saved before the waits below, so it is already recorded if the scene ends during
    // them.
    SaveTutorialStep(TutorialStep::Name);
    SetProgressTracker(TutorialStep::Name, true);
    // The preview's avatar and creatures go before SetupCreatures runs, so that they do not stand
    // on the island beside the new ones.
    ClearHom();
    ClearPomlets();
    // The milestone shows the island as the lessons will, whether the preview or a restart came before it.
    if (cameraHandler)
        cameraHandler->SetViewMode(LessonsViewY);
    co_await SetupCreatures();
    co_await DelayMilliseconds(CompleteDelayMilliseconds, token);
    // The scene may have ended during the waits. The milestone is then not opened, and the form is
    // not closed from here.
    if (token.IsCancelled())
        co_return;
    const Ref<TutorialComplete> complete =
        co_await LayerHandler().AddLayerAsync<TutorialComplete>(LayerType::Middle, SubLayerType::TutorialComplete);
    complete->Setup({this, [this, shown = Weak(complete)] {
                         if (const Ref<TutorialComplete> open = shown.Lock())
                             open->Close();
                         CloseProgressTracker();
                         ShowDeliveryAnimation().Forget();
                     }});
    SoundHandler().PlaySystemSe(ToName(SeType::Registration), Playback::Once);
    // The form closes last, when the milestone's layer is already in place, so there is no gap
    // between the two.
    if (const Ref<Tutorial::TutorialRegist> form = tutorialRegist.Lock())
        form->Close();
}

void TutorialPotScene::SetProgressTracker(TutorialStep step, bool animate)
{
    SetProgressTrackerAsync(step, animate).Forget();
}

// Works with no line open as well. Resetting the reference makes the next SetProgressTracker open
// a new layer instead of addressing the one that is closing.
void TutorialPotScene::CloseProgressTracker()
{
    if (const Ref<TutorialProgress> progress = tutorialProgress.Lock())
        progress->Close();
    tutorialProgress = nullptr;
}

// Opens the line on first use and sets up the same layer again on later calls. The toast is
// adjusted here and, from its own side, in OpenToast, so the result does not depend on which of
// the two appears first.
Task<> TutorialPotScene::SetProgressTrackerAsync(TutorialStep step, bool animate)
{
    if (!tutorialProgress)
        tutorialProgress =
            co_await LayerHandler().AddLayerAsync<TutorialProgress>(LayerType::Middle, SubLayerType::TutorialProgress);
    // Locked afresh after the wait, since the weak reference does not keep the layer open; without
    // a layer there is nothing to set up.
    const Ref<TutorialProgress> progress = tutorialProgress.Lock();
    if (!progress)
        co_return;
    progress->Setup(step, animate);
    // A balloon that came first moves under the line as well.
    if (const Ref<TutorialToast> toast = tutorialToast.Lock(); toast && !toast->HasBegunClosing())
        toast->StandBelow(progress->BottomFromTop());
}

Task<Ref<Texture>> TutorialPotScene::MakeThumbnail()
{
    // The picture takes the scene camera's background colour, so that it matches the screen. White
    // stands in when there is no camera handler or no camera.
    const Ref<Engine::Camera> camera = cameraHandler ? cameraHandler->TargetCamera() : nullptr;
    const auto renderer = Make<IslandThumbnailUploader>(
        ThumbnailSize, camera ? camera->BackgroundColor() : Color::FromBytes(255, 255, 255), ThumbnailOrthographicSize,
        ThumbnailCameraHeight);
    co_return Make<Texture>(co_await renderer->MakeIslandThumbnail());
}

// The end: the menu guides and the home island

Task<> TutorialPotScene::StartCompleteTutorial()
{
    const CancellationToken token = cancellationTokenSource.Token();
    // The blocker stays through all the guides, and EndTutorial closes it by way of this member.
    tutorialBlocker =
        co_await LayerHandler().AddLayerAsync<TutorialBlocker>(LayerType::Middle, SubLayerType::TutorialBlocker);
    AddTutorialToast({this, [this] { OpenShopGuide().Forget(); }}, Define::Messages({TutorialMessageType::AfterShop}));
    // The footer opens with the scene; its tabs no longer lead into the tutorial's menus.
    co_await WaitUntil(this, [this] { return static_cast<bool>(pomletMainFooter); }, token);
    // The wait does not keep the footer alive, so it is locked again before it is set up.
    if (const Ref<PomletMainFooter> footer = pomletMainFooter.Lock()) {
        footer->Setup({}, &UserModel().Notice(), nullptr);
        footer->SetColor(Color::FromBytes(255, 255, 255), Define::NormalMenuColor, Define::SelectedMenuColor,
                         Define::NormalMenuColor, Define::SelectedMenuColor);
    }
}

// Shows one guide: it lights the footer's tab, opens the menu, points an arrow at a button in it
// and explains it with a toast, whose end closes the menu and calls guide.next. A further footer
// menu needs a case in both switches, since the first creates the menu and the second picks the
// button and the message.
Task<> TutorialPotScene::RunMenuGuide(MenuGuide guide)
{
    const CancellationToken token = cancellationTokenSource.Token();
    Ref<PomletMainFooterSubMenu> menu;
    Vec2 target;
    TutorialMessageType message = TutorialMessageType::ShopMenuGuide;
    // A menu that cannot be opened is passed over: the next guide follows, and the last one ends the tutorial.
    try {
        // Without a footer the menu is still opened; just the lit tab is missing.
        if (const Ref<PomletMainFooter> footer = pomletMainFooter.Lock())
            footer->SetIsOn(guide.footerMenu, true);
        switch (guide.footerMenu) {
        case PomletDefine::FooterMenuType::Shop: {
            const auto shop = co_await LayerHandler().AddLayerAsync<PomletMainShopMenu>(
                LayerType::Back, SubLayerType::PomletMainShopMenu);
            shop->Setup({}, {}, false, nullptr);
            menu = shop;
            break;
        }
        case PomletDefine::FooterMenuType::Coord: {
            const auto coord = co_await LayerHandler().AddLayerAsync<PomletMainCoordMenu>(
                LayerType::Back, SubLayerType::PomletMainCoordMenu);
            menu = coord;
            break;
        }
        case PomletDefine::FooterMenuType::Recipe:
            menu = co_await LayerHandler().AddLayerAsync<PomletMainRecipeMenu>(LayerType::Back,
                                                                               SubLayerType::PomletMainRecipeMenu);
            break;
        case PomletDefine::FooterMenuType::Visit: {
            PomletMainVisitMenuParams params(&Master().Setting().Chat());
            menu = co_await PomletMainVisitMenu::Open(LayerHandler(), std::move(params));
            break;
        }
        case PomletDefine::FooterMenuType::Bbs: {
            const auto bbs = co_await LayerHandler().AddLayerAsync<PomletMainBbsMenu>(LayerType::Back,
                                                                                      SubLayerType::PomletMainBbsMenu);
            bbs->Setup({}, {}, false, false, nullptr);
            menu = bbs;
            break;
        }
        // Other types open no menu, so the check below throws and the guide is skipped.
        default:
            break;
        }
        // Throwing here takes the same way out as a layer that failed to open: a log entry, the
        // next guide, and return.
        if (!menu)
            throw std::runtime_error("the guide has no menu");
        menu->SetColor(Color::FromBytes(255, 255, 255), Define::SelectedMenuColor, Define::SelectedMenuColor);
        // The cast gives null for the other menus, so the badge is set on the Coord menu alone.
        if (const auto coord = Ref<PomletMainCoordMenu>(dynamic_cast<PomletMainCoordMenu*>(menu.Get())))
            coord->SetNewBadge(UserModel().Tutorial().Completed(),
                               LocalData().GetValue<bool>(LocalSaveKey::ShowNewItemBadge, true));
    } catch (const std::exception& error) {
        Log::Warning("[TutorialPotScene] the footer's guide could not open its menu: {0}", error.what());
        guide.next();
        co_return;
    }
    // The menu's buttons pop in meanwhile.
    co_await DelayMilliseconds(GuideDelayMilliseconds, token);
    // On cancellation guide.next is not called, so the chain of guides ends here together with the
    // scene.
    if (token.IsCancelled())
        co_return;
    switch (guide.footerMenu) {
    case PomletDefine::FooterMenuType::Shop:
        // The downcasts rely on the first switch, which created the menu for the same footerMenu
        // value.
        target = static_cast<PomletMainShopMenu&>(*menu).ItemShopButtonPosition();
        message = TutorialMessageType::ShopMenuGuide;
        break;
    case PomletDefine::FooterMenuType::Coord:
        target = static_cast<PomletMainCoordMenu&>(*menu).IslandButtonPosition();
        message = TutorialMessageType::CoordMenuGuide;
        break;
    case PomletDefine::FooterMenuType::Recipe:
        target = static_cast<PomletMainRecipeMenu&>(*menu).BioRecordButtonPosition();
        message = TutorialMessageType::PomletMenuGuide;
        break;
    case PomletDefine::FooterMenuType::Visit:
        target = static_cast<PomletMainVisitMenu&>(*menu).OfficialButtonPosition();
        message = TutorialMessageType::MoveMenuGuide;
        break;
    default:
        // Bbs is the one type that arrives here: a type without a case in the first switch has no
        // menu and has already left through the catch.
        target = static_cast<PomletMainBbsMenu&>(*menu).EveryOneButtonPosition();
        message = TutorialMessageType::BbsMenuGuide;
        break;
    }
    AddArrowRectTransform(target, GuideArrowOffset);
    // The guide's tab stays lit; the help guide puts out the board's, the last one lit.
    AddTutorialToast({this,
                      [this, shown = Weak(menu), next = guide.next] {
                          // The callback has its own copy of next, because guide belongs to a
                          // coroutine that has finished by now. The arrow is removed before next
                          // runs, since the following guide puts up its own in the same sublayer.
                          if (const Ref<PomletMainFooterSubMenu> open = shown.Lock())
                              open->Close();
                          RemoveArrow();
                          next();
                      }},
                     Define::Messages({message}));
}

// Each of these guides names its successor in its callback. To insert another one, point the
// callback of the guide before it to the new guide, and the new guide's callback to the old
// successor.
Task<> TutorialPotScene::OpenShopGuide()
{
    co_await RunMenuGuide({PomletDefine::FooterMenuType::Shop, {this, [this] { OpenCoordGuide().Forget(); }}});
}

Task<> TutorialPotScene::OpenCoordGuide()
{
    co_await RunMenuGuide({PomletDefine::FooterMenuType::Coord, {this, [this] { OpenPomletGuide().Forget(); }}});
}

Task<> TutorialPotScene::OpenPomletGuide()
{
    co_await RunMenuGuide({PomletDefine::FooterMenuType::Recipe, {this, [this] { OpenMoveGuide().Forget(); }}});
}

Task<> TutorialPotScene::OpenMoveGuide()
{
    co_await RunMenuGuide({PomletDefine::FooterMenuType::Visit, {this, [this] { OpenBbsGuide().Forget(); }}});
}

Task<> TutorialPotScene::OpenBbsGuide()
{
    co_await RunMenuGuide({PomletDefine::FooterMenuType::Bbs, {this, [this] { OpenHelpGuide().Forget(); }}});
}

Task<> TutorialPotScene::OpenHelpGuide()
{
    const CancellationToken token = cancellationTokenSource.Token();
    const Ref<PomletMainFooter> footer = pomletMainFooter.Lock();
    // Without a footer there is no place for the image or the arrow, so the tutorial goes straight
    // to its end instead of stopping here.
    if (!footer) {
        EndTutorial().Forget();
        co_return;
    }
    footer->SetIsOn(PomletDefine::FooterMenuType::Bbs, false);
    const Vec2 at = footer->MenuPosition() + HelpImageOffset;
    AddTipsImage(GuideImageType::Submenu, at, HelpImagePivot);
    co_await DelayMilliseconds(GuideDelayMilliseconds, token);
    if (token.IsCancelled())
        co_return;
    AddArrowRectTransform(at, HelpArrowOffset);
    AddTutorialToast({this, [this] { EndTutorial().Forget(); }}, Define::Messages({TutorialMessageType::HelpGuide}));
}

Task<> TutorialPotScene::EndTutorial()
{
    RemoveImage();
    RemoveArrow();
    if (const Ref<TutorialBlocker> blocker = tutorialBlocker.Lock())
        blocker->Close();
    const Ref<TutorialWhite> white =
        co_await LayerHandler().AddLayerAsync<TutorialWhite>(LayerType::Back, SubLayerType::TutorialWhite);
    tutorialWhite = white;
    white->PlayFadeOut();
    // Unlike the guides' delays this one takes no token and no check follows, so the ending does
    // not stop here when the scene is cancelled.
    co_await DelayMilliseconds(WhiteFadeMilliseconds);
    // Without the server's word the tutorial is not over: the scene opens again at the menu guides, which the server's
    // own step still names.
    if (!co_await UserModel().Operator().UpdateTutorialStepAsync(::tutorial_enum::TUTORIAL_COMPLETE)) {
        // Nothing has been saved locally on this path, so the local step does not run ahead of the
        // server's.
        SceneHandler().LoadScene(SceneType::TutorialPot);
        co_return;
    }
    SaveTutorialStep(TutorialStep::Complete);
    LocalData().SetValue(LocalSaveKey::SnsTutorialEndTime, TimeUtility::GetCurrentUnixTimestampMillis());
    // The first pictures of the profile are a courtesy: whatever happens to them, the player goes home.
    try {
        // The island's picture comes second because taking it hides the figures. An exception from
        // the first upload skips the second one too, and the change of scene follows in both
        // cases.
        co_await UploadPomHomThumbnail();
        co_await UploadIslandThumbnail(::image_upload_enum::PROFILE_ISLAND);
    } catch (const std::exception& error) {
        Log::Warning("[TutorialPotScene] the first profile pictures could not be made: {0}", error.what());
    }
    SceneHandler().LoadScene(SceneType::Pot);
}

Task<> TutorialPotScene::UploadPomHomThumbnail()
{
    const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty();
    const auto coordinates = UserModel().Fashions().Coordinates();
    // A missing controller, main creature or coordinate means no picture, without an error.
    // Otherwise the main creature is pictured with the first coordinate of the list.
    if (!tutorialCreatureController || !main || coordinates.empty())
        co_return;
    co_await tutorialCreatureController->UploadThumbnail(main, coordinates.front());
}

// Pictures the island for the given kind, uploads the result and stores its address in the user
// model. Nothing here switches the figures on again, so whatever needs them visible has to run
// earlier.
Task<> TutorialPotScene::UploadIslandThumbnail(::image_upload_enum::UploadKind kind)
{
    // The island alone: the Diz and the creature step out of the picture, and the scene is left right after.
    if (tutorialCreatureController) {
        if (const Ref<IslandHom>& hom = tutorialCreatureController->Diz())
            hom->SetActive(false);
        if (const Ref<IslandPomlet> pomlet = FirstPomlet())
            pomlet->SetActive(false);
    }
    const Ref<Engine::Camera> camera = cameraHandler ? cameraHandler->TargetCamera() : nullptr;
    // The size depends on the kind and is converted from the glm vector to the type that the
    // uploader takes. White stands in for a missing camera, as in MakeThumbnail.
    const glm::ivec2 size = PotLayout::Define::GetPotThumbnailSize(kind);
    const auto uploader = Make<IslandThumbnailUploader>(
        Vec2Int{size.x, size.y}, camera ? camera->BackgroundColor() : Color::FromBytes(255, 255, 255));
    // The uploader is given the transfer as a function: it passes in the PNG and the kind, and
    // AwsUploader does the sending. An empty url leaves the address in the model untouched.
    const std::string url = co_await uploader->UploadThumbnail(
        kind, ThumbnailCreator::AvatarUpload{this, [this](std::string png, ThumbnailCreator::UploadKind uploadKind) {
                                                 return AwsUploader().UploadPngAsync(std::move(png), uploadKind);
                                             }});
    // The player's own profile shows the island from now on, as friends see it.
    if (!url.empty())
        UserModel().Operator().UpdateIslandThumbUrl(url);
}

} // namespace Verant::Pomlet
