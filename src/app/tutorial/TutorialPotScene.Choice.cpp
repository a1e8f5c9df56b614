/*
 * Runs the opening of the tutorial, from the greeting through the entrance to the choice of a
 * species and of one individual, and builds the figures for the island preview. Screens are opened
 * as awaited layers and pass control on through callbacks, which start the next step as a detached
 * task. tutorialData.pomletId carries the choice between the steps: ShowSelectedPomlet sets it,
 * the individual list is requested with it, and OnReceiveIndividual overwrites it with what was
 * received. The figures stay in hom and pomlets until ClearHom and ClearPomlets destroy them.
 */
#include "app/tutorial/TutorialPotScene.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/creatures/IslandHom.h"
#include "app/field/Cell.h"
#include "app/field/PotLayouter.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/network/INetworkHandler.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/storage/IndividualListLayer.h"
#include "app/tutorial/choice/TutorialGreeting.h"
#include "app/tutorial/choice/TutorialSelectPomlet.h"
#include "app/tutorial/sets/TutorialPreview.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/core/Shared.h"
#include "engine/render/Sortable.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"

#include "fashion/fashion.pb.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/storage.pb.h"
#include "tutorial/tutorial.client.h"

namespace Verant::Pomlet {

using namespace Tutorial;

namespace {

/// The previews' avatar and creature stand among the island's items, drawn in the order their place on the island
/// gives them.
void StandOnIsland(Node& rig)
{
    // A group that the rig already has is reused. The order is computed once from where the rig
    // stands now, so callers place it first; moving it later leaves the old order until this runs
    // again.
    const Ref<SortingGroup> group = rig.GetOrAdd<SortingGroup>();
    group->SetSortingLayer(SortingLayer(PotLayouter::LayerName));
    group->SetSortingOrder(Cell::CalculateOrderInLayer(rig.WorldPosition()));
}

/// A creature shown on the species screen speaks this long after it appears, unless it has gone by then.
constexpr std::int64_t VoiceDelayMilliseconds = 500;
constexpr const char* PomletVoice = "se_voice";

} // namespace

Task<> TutorialPotScene::OpenTutorialGreeting()
{
    const auto greeting =
        co_await LayerHandler().AddLayerAsync<TutorialGreeting>(LayerType::Back, SubLayerType::TutorialGreeting);
    // The callback is given to the greeting itself, so it holds a weak reference; a strong one
    // would let the layer keep itself alive. If the layer is gone by the time it runs, the
    // entrance opens all the same.
    const Weak<TutorialGreeting> open = greeting;
    greeting->Setup({this, [this, open] {
                         if (const Ref<TutorialGreeting> shown = open.Lock())
                             shown->Close();
                         OpenTutorialEntrance();
                     }});
}

void TutorialPotScene::OpenTutorialEntrance()
{
    OpenEntrance().Forget();
}

Task<> TutorialPotScene::OpenEntrance()
{
    // The entrance is also reached by going back from the species screen, so that screen, the
    // progress line and the creatures are cleared away first. On the way from the greeting there
    // is no such screen, and the lock simply fails.
    if (const Ref<TutorialSelectPomlet> selection = tutorialSelectPomlet.Lock())
        selection->Close();
    CloseProgressTracker();
    ClearPomlets();
    const auto entrance =
        co_await LayerHandler().AddLayerAsync<TutorialEntrance>(LayerType::Back, SubLayerType::TutorialEntrance);
    const Weak<TutorialEntrance> open = entrance;
    entrance->Setup({this, [this, open] {
                         if (const Ref<TutorialEntrance> shown = open.Lock())
                             shown->Close();
                         // The island stays hidden until OpenTutorialSelectPomlet has its list and
                         // its layer, and is shown again there.
                         if (islandHolder)
                             islandHolder->SetActive(false);
                         OpenTutorialSelectPomlet(false).Forget();
                     }});
}

// Opens the species screen, either from the entrance, which passes false, or as a return to it. A
// return sets the progress line without animation and brings in the submit button at once;
// otherwise the screen is grayed and both wait until the toast is finished.
Task<> TutorialPotScene::OpenTutorialSelectPomlet(bool returned)
{
    // The first creature on a newly opened screen appears in the idle animation;
    // ShowSelectedPomlet clears the flag after that.
    isFirstCreate = true;
    if (const Ref<TutorialCoordConfirm> confirm = tutorialCoordConfirm.Lock())
        confirm->Close();
    ClearHom();
    SaveTutorialStep(TutorialStep::Introduction);
    // An earlier choice is passed along so that it is selected again. After a failed request the
    // screen still opens, with an empty list.
    auto list = co_await GetSelectablePomlet(tutorialData.pomletId);
    const auto selection = co_await LayerHandler().AddLayerAsync<TutorialSelectPomlet>(
        LayerType::Back, SubLayerType::TutorialSelectPomlet);
    // ShowSelectedPomlet finds the screen through this member, so it is set before Setup hands
    // over the callback that leads there.
    tutorialSelectPomlet = selection;
    selection->Setup(list.value_or(std::vector<TutorialSelectPomletLayoutData>{}),
                     {this, [this] { OpenIndividualList(); }}, {this, [this] { OpenTutorialEntrance(); }},
                     {this, [this](std::string pomletId) { SelectPomlet(std::move(pomletId)); }}, createPomletSubject);
    if (islandHolder)
        islandHolder->SetActive(true);
    if (returned) {
        SetProgressTracker(TutorialStep::Introduction, false);
        selection->EnterSubmitButton();
        co_return;
    }
    selection->SetEnableGray(true);
    const Weak<TutorialSelectPomlet> open = selection;
    AddTutorialToast({this,
                      [this, open] {
                          if (const Ref<TutorialSelectPomlet> shown = open.Lock()) {
                              shown->SetEnableGray(false);
                              shown->EnterSubmitButton();
                          }
                          SetProgressTracker(TutorialStep::Introduction, true);
                      }},
                     {Define::Message(TutorialMessageType::SelectPomlet)});
}

// Returns nullopt when the call fails, which is distinct from an empty list of species. The id is
// taken by value because it is still compared after the network call, when the caller's string may
// be gone.
Task<std::optional<std::vector<TutorialSelectPomletLayoutData>>>
TutorialPotScene::GetSelectablePomlet(std::string selectedPomletId)
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::tutorial::TutorialClient(invoker).GetTutorialSelectPomletList({}); });
    if (result.Error)
        co_return std::nullopt;
    std::vector<TutorialSelectPomletLayoutData> list;
    // Without an earlier choice the first entry is selected, because the list is empty just while
    // that entry is being built. For the species a, b, c and the choice b the flags are false,
    // true, false; for a choice x that is not among them all three are false, and the step below
    // turns on a.
    for (const ::tutorial::TutorialSelectPomletInfo& info : result.Result->tutorial_select_pomlet_info_list())
        list.push_back({SelectablePomletInfo(info.pomlet_id(), info.image_url()),
                        selectedPomletId.empty() ? list.empty() : info.pomlet_id() == selectedPomletId});
    // A species that the lab no longer hands out is not shown: the first one is, so that the screen has a creature.
    if (!list.empty() && std::ranges::none_of(list, &TutorialSelectPomletLayoutData::selected))
        list.front().selected = true;
    co_return list;
}

void TutorialPotScene::SelectPomlet(std::string pomletId)
{
    ShowSelectedPomlet(std::move(pomletId)).Forget();
}

Task<> TutorialPotScene::ShowSelectedPomlet(std::string pomletId)
{
    // The choice is recorded before anything is awaited, so an individual list opened meanwhile
    // already asks for this species. If the screen has closed, the method stops below without a
    // creature or a notice, and isFirstCreate stays as it was.
    tutorialData.pomletId = pomletId;
    const auto& animations = Define::PomletPlacementInfo().animations;
    // The empty list is tested before the random pick, because at() throws for an index outside
    // the list. Idle therefore serves both the screen's first creature and the case of no
    // placement animations.
    const PomletAnimationType animation =
        isFirstCreate || animations.empty()
            ? PomletAnimationType::Idle
            : animations.at(Random::Shared().Range(0, static_cast<int>(animations.size())));
    const Ref<TutorialSelectPomlet> selection = tutorialSelectPomlet.Lock();
    if (!selection)
        co_return;
    const Ref<Pomlet> shown = co_await selection->ShowPomlet(std::move(pomletId), animation);
    // The notice goes out and the flag is cleared even when ShowPomlet gave no creature; the voice
    // below is what needs one.
    createPomletSubject.OnNext({});
    isFirstCreate = false;
    if (!shown)
        co_return;
    const Weak<Pomlet> voice = shown;
    co_await DelayMilliseconds(VoiceDelayMilliseconds, cancellationTokenSource.Token());
    // PlayVoice returns a callable that can be empty, so it is tested before it is called.
    if (const Ref<Pomlet> alive = voice.Lock(); alive && alive->PlayVoice())
        alive->PlayVoice()(PomletVoice);
}

void TutorialPotScene::OpenIndividualList()
{
    OpenIndividualListAsync().Forget();
}

Task<> TutorialPotScene::OpenIndividualListAsync()
{
    // The species and the id for the request are both read before the first wait, so they belong
    // together even if another species is chosen while the request runs.
    const auto species = Master().Pomlet().GetOrDefault(tutorialData.pomletId);
    const auto reply = co_await GetReceivableIndividual(tutorialData.pomletId);
    if (!species)
        co_return;
    const auto list =
        co_await LayerHandler().AddLayerAsync<IndividualListLayer>(LayerType::Front, SubLayerType::IndividualListLayer);
    individualListLayer = list;
    // A failed request is shown as an empty list, so Setup receives an object and not null. The
    // picked entry is moved into shared ownership, since OnReceiveIndividual reads it again after
    // its own network call.
    list->Setup(
        species, reply ? reply : Share(::pomlet::GetReceivablePomletListResultData{}),
        {this, [this](::pomlet::ReceivablePomletInfo info) { OnReceiveIndividual(Share(std::move(info))).Forget(); }},
        true);
}

// Null stands for a failed call. The error itself is not passed on, so the caller can tell success
// from failure but not the reason.
Task<Ref<const ::pomlet::GetReceivablePomletListResultData>>
TutorialPotScene::GetReceivableIndividual(std::string pomletId)
{
    ::pomlet::GetReceivablePomletListRequestParam request;
    request.set_pomlet_id(std::move(pomletId));
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::tutorial::TutorialClient(invoker).GetTutorialReceivablePomletListV2(request);
    });
    co_return result.Error ? nullptr : result.Result;
}

Task<Ref<const ::tutorial::ReceiveTutorialPomletResultData>>
TutorialPotScene::ReceiveTutorialPomlet(std::string receiveId)
{
    ::pomlet::ReceivePomletRequestParam request;
    request.set_receive_id(std::move(receiveId));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::tutorial::TutorialClient(invoker).ReceiveTutorialPomlet(request); });
    co_return result.Error ? nullptr : result.Result;
}

Task<> TutorialPotScene::OnReceiveIndividual(Ref<const ::pomlet::ReceivablePomletInfo> info)
{
    const auto received = co_await ReceiveTutorialPomlet(info->receive_id());
    // Refused or lost: nothing is kept, and the list stays for another try.
    if (!received)
        co_return;
    // The species and birth time come from the list entry, the period from the server's answer.
    // The data and the model are written before the step SelectPomlet is saved, so the step does
    // not get ahead of what belongs to it.
    tutorialData.pomletId = info->pomlet_id();
    tutorialData.birthTime = info->birth_time();
    tutorialData.period = received->pomlet_info().period();
    LocalData().SetValue(LocalSaveKey::TutorialDataV2, tutorialData);
    UpdateModel(*received);
    SaveTutorialStep(TutorialStep::SelectPomlet);
    LocalData().SetBool(LocalSaveKey::IsFirstTimeShowTutorilHomCoord, true);
    LocalData().SetBool(LocalSaveKey::IsFirstTimeShowTUtorilIslandCoord, true);
    co_await PreviewIsland(false);
}

void TutorialPotScene::UpdateModel(const ::tutorial::ReceiveTutorialPomletResultData& data)
{
    // The creature's info goes to two places: wrapped as a PomletProperty to the general
    // properties, and as it came to the island's.
    ModelOperator& models = UserModel().Operator();
    models.UpdatePomletProperties({Make<PomletProperty>(data.pomlet_info())});
    models.UpdateIslandPomletProperties({data.pomlet_info()});
    models.UpdateCoordinateForTutorial(data.fashion_info());
    models.UpdatePotLayoutForTutorial(data.island_info());
    // The starter's goods; the preview is built meanwhile, and a failure here is the pipeline's to tell.
    models.TutorialReLoadUserItemAsync().Forget();
}

// Builds the preview's avatar and keeps it in hom. Without a coordinate it wears the first origin
// coordinate, or an empty one if there are none; without a main creature the colour list is empty.
// An earlier avatar's node is not destroyed by the assignment, so ClearHom belongs before a second
// call.
Task<Ref<Diz>> TutorialPotScene::CreateHom(Ref<const ::fashion::Coordinate> coordinate)
{
    if (!coordinate) {
        const CoordinateList origins = UserModel().Fashions().OriginCoordinates();
        coordinate = origins.empty() ? Share(::fashion::Coordinate{}) : origins.front();
    }
    const auto main = UserModel().Account().GetMainPomletProperty();
    const Ref<Diz> made = co_await ZizIviriza::CreateSelfAsync(
        *coordinate, main ? main->Colors() : std::vector<Color>{}, Ref<Node>(&GetNode()));
    hom = made;
    if (made) {
        // The rig is drawn at the size of the dress-up screens; on the island it stands at the size the home
        // island's avatar has.
        made->SetScale(IslandHom::RigFitScale);
        // The position comes before StandOnIsland, which derives the drawing order from it.
        made->GetNode().SetWorldPosition(Define::RegistHomPosition);
        StandOnIsland(made->GetNode());
    }
    co_return made;
}

// Builds a creature with pomletHolder as its parent and records it in pomlets, where ClearPomlets
// finds it. The position is a local one, whereas CreateHom sets a world position. Returns null,
// with nothing recorded, when creation fails.
Task<Ref<Pomlet>> TutorialPotScene::CreatePomlet(std::string pomletId, float scale, AvatarDef::Direction direction,
                                                 Vec3 position, PomletAnimationType animation)
{
    const Ref<Pomlet> made = co_await PomletCreator::CreateAsync(pomletId, std::vector<std::string>{}, pomletHolder);
    if (!made)
        co_return nullptr;
    made->SetScale(scale);
    made->SetDirection(direction);
    made->GetNode().SetLocalPosition(position);
    made->GetNode().SetActive(true);
    StandOnIsland(made->GetNode());
    if (made->Animation())
        made->Animation()->Play(animation, 0, true);
    pomlets.push_back(made);
    co_return made;
}

// Works with no avatar present and can be repeated, because the reference is reset after the node
// is destroyed.
void TutorialPotScene::ClearHom()
{
    if (hom)
        hom->GetNode().Destroy();
    hom = nullptr;
}

// Emptying the list drops the references to the destroyed creatures. The holder is then swept as
// well, which catches children that were not entered in the list.
void TutorialPotScene::ClearPomlets()
{
    for (const Ref<Pomlet>& made : pomlets)
        made->GetNode().Destroy();
    pomlets.clear();
    if (pomletHolder)
        pomletHolder->DestroyChildren();
}

} // namespace Verant::Pomlet
