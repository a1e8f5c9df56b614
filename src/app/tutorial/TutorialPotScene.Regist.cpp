/*
 * Takes the player from the preview through the registration form to the end of the tutorial.
 * StartTutorialRegist opens the form, whose callbacks lead to a question, back to the preview or
 * to a notice about bad input. Only a yes to the question sends the names through RegisterNames.
 * Success opens the completion; failure gives the form back with a notice.
 */
#include "app/tutorial/TutorialPotScene.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/tutorial/regist/TutorialRegist.h"
#include "app/tutorial/sets/TutorialPreview.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"

#include "master/pomlet_master.pb.h"

namespace Verant::Pomlet {

using namespace Tutorial;

namespace {

constexpr std::int64_t RegistMessageDelayMilliseconds = 900;

} // namespace

Task<> TutorialPotScene::StartTutorialRegist()
{
    // The step is saved and shown before the form is loaded, so the progress does not depend on
    // the layer arriving.
    SaveTutorialStep(TutorialStep::DressUp);
    SetProgressTracker(TutorialStep::DressUp, true);
    const auto species = Master().Pomlet().GetOrDefault(tutorialData.pomletId);
    if (const Ref<TutorialPreview> preview = tutorialPreview.Lock())
        preview->Close();
    const auto form =
        co_await LayerHandler().AddLayerAsync<TutorialRegist>(LayerType::Back, SubLayerType::TutorialRegist);
    // Remembered because RegisterNames reaches the form through this member to lock and release
    // its submit button.
    tutorialRegist = form;
    form->Setup({this,
                 [this](std::string homName, std::string pomletName, std::string islandName) {
                     OpenTutorialRegistConfirm(std::move(homName), std::move(pomletName), std::move(islandName));
                 }},
                {this, [this] { PreviewIsland(true).Forget(); }},
                {this, [this](std::string message) { OnRegistError(std::move(message)); }}, tutorialData, species);
    co_await DelayMilliseconds(RegistMessageDelayMilliseconds, cancellationTokenSource.Token());
    AddTutorialToastGray({}, Define::Messages({TutorialMessageType::Regist1, TutorialMessageType::Regist2}));
}

void TutorialPotScene::OnRegistError(std::string message)
{
    ShowRegistProblems(std::move(message)).Forget();
}

// The text comes from the form and is shown as it is, in a popup that offers no choice.
Task<> TutorialPotScene::ShowRegistProblems(std::string message)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(message, {}, true);
}

void TutorialPotScene::OpenTutorialRegistConfirm(std::string homName, std::string pomletName, std::string islandName)
{
    AskToRegister(std::move(homName), std::move(pomletName), std::move(islandName)).Forget();
}

Task<> TutorialPotScene::AskToRegister(std::string homName, std::string pomletName, std::string islandName)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupSelect(Localize("この情報で登録してもよろしいですか？"),
                       {this,
                        [this, homName, pomletName, islandName](bool yes) {
                            if (yes)
                                RegisterNames(homName, pomletName, islandName).Forget();
                        }},
                       true);
}

// Sends the three names and reports the outcome. They are taken by value, because the popup that
// supplied them may be gone before the server answers.
Task<> TutorialPotScene::RegisterNames(std::string homName, std::string pomletName, std::string islandName)
{
    // Held weakly, so the request does not keep a closed form alive; each use locks it again and
    // skips it if it has gone.
    const Weak<TutorialRegist> form = tutorialRegist;
    // The button is disabled before the request starts, so a second press cannot send the same
    // names twice.
    if (const Ref<TutorialRegist> open = form.Lock())
        open->SetInteractableSubmitButton(false);
    // The outcome is carried out of the try block in a flag, because C++ does not allow co_await
    // inside a catch handler and the failure notice has to wait for its popup.
    bool registered = false;
    try {
        co_await UserModel()
            .Operator()
            .UpdateProfileInfoAsyncForTutorial(homName, pomletName, islandName)
            .FirstAsync(cancellationTokenSource.Token());
        registered = true;
    } catch (const std::exception& error) {
        Log::Warning("The tutorial's registration failed: {0}", error.what());
    }
    if (registered) {
        // The submit button stays disabled on this path: the names are registered and must not be
        // sent again.
        OpenTutorialComplete().Forget();
        co_return;
    }
    // The form keeps its names for another try.
    if (const Ref<TutorialRegist> open = form.Lock())
        open->SetInteractableSubmitButton(true);
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(Localize("通信エラーです。通信環境を確認してください。"), {}, true);
}

} // namespace Verant::Pomlet
