#include "app/visit/PotVisitScene.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/TutorialStep.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/field/tree/TreeObject.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/tutorial/TutorialDefine.h"
#include "app/tutorial/overlays/TutorialArrow.h"
#include "app/tutorial/overlays/TutorialToast.h"
#include "app/visit/PotVisitFooter.h"
#include "engine/core/Log.h"

#include <utility>

namespace Verant::Pomlet {

namespace {

using Tutorial::TutorialMessageType;

/// The arrow stands this far above the tree's foot, in world units, and this far above the back button, in canvas
/// units.
constexpr Vec3 TreeArrowOffset{0, 16.5f, 0};
constexpr Vec2 BackArrowOffset{0, 56};

} // namespace

// A newcomer's first visit, while the tutorial runs: one balloon explains the elixir, the arrow points at the tree,
// and once the watering is over another balloon leads home through the back button, the only one unlocked.

Task<> PotVisitScene::StartTutorial()
{
    const Ref<Tutorial::TutorialToast> toast =
        co_await LayerHandler().AddLayerAsync<Tutorial::TutorialToast>(LayerType::Front, SubLayerType::TutorialToast);
    toast->Setup({this, [this] { WaterStandBy().Forget(); }},
                 Tutorial::Define::Messages({TutorialMessageType::VisitTree}));
}

Task<> PotVisitScene::WaterStandBy()
{
    // Taps only: drags and pinches stay off while the tutorial runs.
    co_await OpenGestureLayer();
    if (!currentTree)
        co_return;
    const Vec3 tree = currentTree->GetNode().WorldPosition();
    const Ref<Tutorial::TutorialArrow> arrow =
        co_await LayerHandler().AddLayerAsync<Tutorial::TutorialArrow>(LayerType::Front, SubLayerType::TutorialArrow);
    arrow->Setup(tree, TreeArrowOffset);
}

Task<> PotVisitScene::EndTutorial()
{
    if (std::exchange(tutorialEnding, true))
        co_return;
    LocalData().SetValue(LocalSaveKey::TutorialStep, std::string("Visit"));
    UserEventTracker::TutorialEvent(TutorialStep::Visit);
    try {
        co_await UserModel().Operator().LoadTutorialInfoAsync().FirstAsync();
    } catch (const std::exception& error) {
        // The request pipeline has told the player; the way home opens all the same, and the tutorial island asks
        // the server again.
        Log::Warning("[PotVisitScene] the tutorial's step could not be read back: {0}", error.what());
    }
    co_await LayerHandler().RemoveLayerAsync(LayerType::Front, {SubLayerType::TutorialArrow});
    const Ref<Tutorial::TutorialToast> toast =
        co_await LayerHandler().AddLayerAsync<Tutorial::TutorialToast>(LayerType::Front, SubLayerType::TutorialToast);
    toast->Setup({this, [this] { BackStandBy().Forget(); }},
                 Tutorial::Define::Messages({TutorialMessageType::AfterVisitTree}));
}

Task<> PotVisitScene::BackStandBy()
{
    if (!footer)
        co_return;
    footer->EnableBackButton(true);
    footer->MoveFront();
    const Vec2 back = footer->BackButtonPosition();
    const Ref<Tutorial::TutorialArrow> arrow =
        co_await LayerHandler().AddLayerAsync<Tutorial::TutorialArrow>(LayerType::Front, SubLayerType::TutorialArrow);
    arrow->SetupRectTransformPosition(back, BackArrowOffset);
}

} // namespace Verant::Pomlet
