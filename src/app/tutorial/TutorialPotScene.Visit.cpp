#include "app/tutorial/TutorialPotScene.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/network/INetworkHandler.h"
#include "app/tutorial/TutorialCreatureController.h"
#include "app/tutorial/TutorialFooterMenus.h"
#include "app/ui/footer/PomletMainFooter.h"
#include "app/visitor/VisitHandler.h"
#include "engine/async/Wait.h"

#include "common/common.pb.h"
#include "tutorial/tutorial.client.h"

#include <utility>

namespace Verant::Pomlet {

using namespace Tutorial;

namespace {

constexpr Vec2 VisitFooterArrowOffset{0, 64};
constexpr Vec2 VisitMenuArrowOffset{0, 24};
/// The tutorial's one visit.
constexpr int VisitPhase = 1;

} // namespace

// The visit lesson on the tutorial island: the footer's visit tab, the tutorial's visit menu, and the way off.

Task<> TutorialPotScene::StartVisitTutorial()
{
    co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::TutorialEat});
    RemoveAllPointer();
    RemoveImage();
    AddTutorialToast({this, [this] { OpenVisitInFooter().Forget(); }}, Define::Messages({TutorialMessageType::Visit}));
}

Task<> TutorialPotScene::OpenVisitInFooter()
{
    const Ref<PomletMainFooter> footer = co_await Footer();
    if (!footer)
        co_return;
    footer->SetVisitEnabled(true);
    footer->MoveFront();
    AddArrowRectTransform(footer->VisitPosition(), VisitFooterArrowOffset);
}

Task<Ref<PomletMainFooter>> TutorialPotScene::Footer()
{
    // The footer opens with the scene, a little after a lesson may begin.
    co_await WaitUntil(this, [this] { return static_cast<bool>(pomletMainFooter); }, cancellationTokenSource.Token());
    co_return pomletMainFooter.Lock();
}

void TutorialPotScene::OnSelectPomletFooterMenu(PomletDefine::FooterMenuType type, bool isOn)
{
    if (!isOn)
        return;
    // A menu that closes turns its tab off again, so that the next tap opens it anew. Closed by a tap beside it,
    // with nothing chosen, it leaves the arrow where its button was until the tab opens it again.
    footerMenuChosen = false;
    const Callback<> turnOff{this, [this, type] {
                                 if (const Ref<PomletMainFooter> footer = pomletMainFooter.Lock())
                                     footer->SetIsOn(type, false);
                             }};
    if (type == PomletDefine::FooterMenuType::Visit)
        OpenPomletVisitMenu(turnOff).Forget();
    else if (type == PomletDefine::FooterMenuType::Shop)
        OpenShopMenu(turnOff).Forget();
}

void TutorialPotScene::BackAtFooterTab(PomletDefine::FooterMenuType type)
{
    const Ref<PomletMainFooter> footer = pomletMainFooter.Lock();
    if (!footer)
        return;
    // The lesson is back at its tab, which looks as it did before the menu greyed it.
    if (!footerLookBeforeMenu.empty())
        footer->SetLook(std::exchange(footerLookBeforeMenu, {}));
    RemoveArrow();
    AddArrowRectTransform(type == PomletDefine::FooterMenuType::Visit ? footer->VisitPosition()
                                                                      : footer->ShopPosition(),
                          VisitFooterArrowOffset);
}

void TutorialPotScene::GrayFooter()
{
    if (const Ref<PomletMainFooter> footer = pomletMainFooter.Lock())
        footer->SetColor(Define::GrayBgColor, Define::GrayButtonColor, Define::GrayButtonColor, Define::GrayButtonColor,
                         Define::GrayButtonColor);
}

void TutorialPotScene::KeepFooterLook()
{
    if (const Ref<PomletMainFooter> footer = pomletMainFooter.Lock())
        footerLookBeforeMenu = footer->CurrentLook();
}

Task<> TutorialPotScene::OpenPomletVisitMenu(Callback<> onClose)
{
    RemoveArrow();
    const Ref<TutorialVisitMenu> menu =
        co_await LayerHandler().AddLayerAsync<TutorialVisitMenu>(LayerType::Back, SubLayerType::TutorialVisitMenu);
    menu->Setup({this, [this](PomletDefine::FooterVisitType type) { OnSelectVisitMenu(type).Forget(); }},
                std::move(onClose), &Master().Setting().Chat(), false);
    AddArrowRectTransform(menu->RandomButtonRectTransformPosition(), VisitMenuArrowOffset);
    KeepFooterLook();
    GrayFooter();
}

Task<> TutorialPotScene::OnSelectVisitMenu(PomletDefine::FooterVisitType type)
{
    footerMenuChosen = true;
    RemoveArrow();
    const Ref<const ::common::MycodeReply> reply = co_await GetVisitorMycode();
    if (type != PomletDefine::FooterVisitType::Random) {
        // The lesson's one visit is the random one; the island's other ways off it open once the tutorial is done.
        LayerHandler().AddToast(Localize("おでかけのレッスンでは\n「ランダムにおでかけ」をえらんでください"));
        BackAtFooterTab(PomletDefine::FooterMenuType::Visit);
        co_return;
    }
    const int asked = SceneHandler().RequestCount();
    if (reply && visitHandler)
        co_await visitHandler->MycodeVisit(reply->mycode(), 0, Pot::VisitType::None);
    // A failed call has told the player so; the lesson waits at the visit tab for another try.
    if (SceneHandler().RequestCount() == asked)
        BackAtFooterTab(PomletDefine::FooterMenuType::Visit);
}

Task<Ref<const ::common::MycodeReply>> TutorialPotScene::GetVisitorMycode()
{
    ::tutorial::TutorialVisitorMycodeRequest request;
    request.set_phase(VisitPhase);
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::tutorial::TutorialClient(invoker).GetTutorialVisitorMycode(request);
    });
    co_return result.Error ? nullptr : result.Result;
}

void TutorialPotScene::OnVisit(Callback<> onFinish)
{
    const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty();
    if (!tutorialCreatureController || !main) {
        onFinish();
        return;
    }
    RemoveArrow();
    tutorialCreatureController->JumpOutMyCreature(main->PomletUid(), std::move(onFinish));
}

} // namespace Verant::Pomlet
