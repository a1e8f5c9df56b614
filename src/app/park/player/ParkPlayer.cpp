/*
 * Builds a user's avatar and creature, brings them into view, and takes them away again.
 * SetupCreature builds both figures and then calls Show, while SetInitialProperties stores where
 * they belong and calls Show too; whichever comes last finds the player ready, and `appeared`
 * keeps it from being shown twice. Jumps share `isBusy`: it is raised while one runs, keeps the
 * player from counting as ready, and makes a later jump-out wait. Building spans several frames,
 * so the coroutines look at `disposed` after their waits and destroy what was finished too late.
 * Dispose ends the figures, timers and queue, and lastly releases whoever awaits WhenDisposed.
 */
#include "app/park/player/ParkPlayer.h"

#include "app/care/PotShowerEffect.h"
#include "app/core/Birthday.h"
#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/ICellMap.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/localization/LocalizeManager.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPomlet.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/ScopeGuard.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include <regex>

namespace Verant::Pomlet::Park {
namespace {

constexpr std::string_view SourcePath = "ParkPlayer";
// Serves both as the lookup key for the localized text and as its default wording: level 12 and
// the name Momo read "Lv.12 Momo".
constexpr std::string_view LevelNamePattern = "Lv.{0} {1}";
/// The character creature whose level is never shown.
constexpr std::string_view IgnoreLevelPomletId = "011-n-901";
constexpr std::string_view LayerName = "Pot";
/// The avatar's plate reads as large as a creature's, and stands this far under its feet, clear of the balloons over
/// its head.
constexpr float AvatarPlateEnlargement = 2.4f;
constexpr float AvatarPlateDepth = 0.7f;

bool IsIgnoreLevel(std::string_view pomletId)
{
    return pomletId == IgnoreLevelPomletId;
}

/// The name without its level, when it starts with one; as it is otherwise.
std::string RemoveLevel(const std::string& text)
{
    // Built once and kept. "Lv.12 Momo" gives "Momo", and "Lv.3 Lv.4 Momo" loses just the first
    // level. "Lv.12 " with nothing after it does not match, so a plate is never left blank by
    // this.
    static const std::regex levelAndName("(Lv.[0-9]+ )(.+)$");
    std::smatch match;
    if (std::regex_match(text, match, levelAndName) && match.size() == 3 && match[1].matched && match[2].matched)
        return match[2].str();
    return text;
}

std::string LevelAndName(int level, const std::string& name)
{
    return Format(LocalizeManager::Instance().Get(LevelNamePattern, SourcePath), level, name);
}

/// Name plates stand off the figure, where they can, while it is in the room.
void KeepPlatesOff(PotObject& figure)
{
    // The callback holds the figure weakly, so registering it does not keep a destroyed figure
    // alive. A figure that is gone or inactive yields no rectangle, and plates need not avoid it.
    VizirivOverhead::KeepClearOf(figure, VizirivOverhead::Clearance::Rather,
                                 [weak = Weak<PotObject>(figure)]() -> std::optional<Rect> {
                                     const Ref<PotObject> shown = weak.Lock();
                                     if (!shown || !shown->GetNode().IsActiveInHierarchy())
                                         return std::nullopt;
                                     const auto [centre, size] = shown->GetRectBounds();
                                     // Turns centre and size into a corner and size: centre (3, 2)
                                     // with size (2, 4) becomes a rectangle from (2, 0), 2 wide
                                     // and 4 high.
                                     return Rect{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
                                 });
}

} // namespace

ParkPlayer::ParkPlayer(bool self, std::string myCode, bool jumpIn, ParkPlayerServices services)
    : services(std::move(services)), myCode(std::move(myCode)), self(self), jumpIn(jumpIn)
{
    placeHolder = Node::Create("PlaceHolder");
    // `this->` matters: the plain name is the constructor's parameter, which has already been
    // moved from.
    if (this->services.sceneTransform)
        placeHolder->SetParent(this->services.sceneTransform, Keep::Local);
}

ParkPlayer::~ParkPlayer() = default;

Task<> ParkPlayer::SetupCreature(IslandPomlet::CreateParameter pomletParameter, IslandHom::CreateParameter homParameter,
                                 float scale, Ref<IslandVisitEffect> visitEffect, IsAccessoryBack isAccessoryBack,
                                 ICellMap& map, Callback<> onJumpIn)
{
    // Kept as a plain pointer, so the map must outlive its use by this player. It is set before
    // building starts because both Create methods read it, and a later rebuild uses it again.
    potMap = &map;
    return RunSetupCreature(std::move(pomletParameter), std::move(homParameter), scale, std::move(visitEffect),
                            std::move(isAccessoryBack), std::move(onJumpIn));
}

Task<> ParkPlayer::RunSetupCreature(IslandPomlet::CreateParameter pomletParameter,
                                    IslandHom::CreateParameter homParameter, float scale,
                                    Ref<IslandVisitEffect> visitEffect, IsAccessoryBack isAccessoryBack,
                                    Callback<> onJumpIn)
{
    // Stays raised for the whole coroutine, early returns included, so HasFigures is already true
    // while neither figure exists yet.
    const auto building = RaiseFlag(buildingFigures);
    co_await CreatePomlet(std::move(pomletParameter), scale, isAccessoryBack);
    co_await CreateIslandHom(std::move(homParameter), scale, isAccessoryBack);
    auto pomlets = std::make_shared<std::vector<Ref<IslandPomlet>>>();
    if (pomlet)
        pomlets->push_back(pomlet);
    // Made after both figures because it takes them as they are now. Until it exists, JumpIn does
    // nothing and JumpOut finishes at once.
    creatureOperator = Make<CreatureOperator>(diz, pomlets, nullptr, std::make_shared<std::vector<Ref<IslandPomlet>>>(),
                                              nullptr, nullptr, std::move(visitEffect));
    // Dispose may have run during the waits above, when a figure still being built was not there
    // to destroy. Without this second cleanup it would stay in the scene.
    if (disposed) {
        DestroyCreatures();
        co_return;
    }
    co_await NextFrame();
    // Does nothing if the initial properties have not arrived; SetInitialProperties calls Show
    // again when they do. The -1 means that no level-up is shown.
    Show(std::move(onJumpIn), -1);
}

Task<> ParkPlayer::CreatePomlet(IslandPomlet::CreateParameter parameter, float scale, IsAccessoryBack isAccessoryBack)
{
    co_await IslandPomlet::PreloadItemAsync();
    co_await IslandCreatureController::LoadOverheadTemplateAsync();
    pomlet = self ? co_await ParkPomlet::CreateSelfAsync(parameter, scale, services.sceneTransform)
                  : co_await ParkPomlet::CreateAsync(parameter, scale, services.sceneTransform);
    // Without a creature IsReady stays false, so the player is not shown by Show or ShowNpc.
    if (!pomlet)
        co_return;
    pomlet->SetSoundHandler(services.soundHandler);
    KeepPlatesOff(*pomlet);
    std::string name = services.enablePomletLevel ? LevelAndName(parameter.level, parameter.name) : parameter.name;
    // Applied to the finished text, so it removes the level whether it was added just above or was
    // already part of the name.
    if (IsIgnoreLevel(parameter.pomletId))
        name = RemoveLevel(name);
    // A copy carries the plate's text, leaving the name in `parameter` without the added level.
    IslandPomlet::CreateParameter plateParameter = parameter;
    plateParameter.name = std::move(name);
    // The plate starts hidden; DisplayName or DisplayNameNpc turns it on once the player is shown.
    if (const Ref<VizirivOverhead> plate = co_await IslandCreatureController::HangNamePlate(pomlet, plateParameter))
        plate->GetNode().SetActive(false);
    if (!pomlet)
        co_return; // Destroyed while the plate was hung.
    const PotCellObject::Announce announce{
        this, [this](const Ref<ICellObject>& object) { UpdatePositionSubject.OnNext(object); }};
    pomlet->SetupCell(std::string(LayerName), 0, parameter.position, isAccessoryBack, announce);
    if (potMap)
        SetupPomletAgent(*potMap);
    if (!pomlet->Agent())
        co_return;
    // Satiation is set before the agent starts, so its first actions already go by the right
    // value.
    pomlet->Agent()->UpdateSatiation(parameter.satiation);
    pomlet->Agent()->Start();
    if (parameter.wearingItemsUpdated)
        UpdateWearingItemSubject = parameter.wearingItemsUpdated;
}

void ParkPlayer::SetupPomletAgent(ICellMap& map)
{
    if (pomlet)
        pomlet->SetupAgent(map, services.isShownBioRecord, nullptr, screenType);
}

Task<> ParkPlayer::CreateIslandHom(IslandHom::CreateParameter parameter, float scale, IsAccessoryBack isAccessoryBack)
{
    co_await IslandPomlet::PreloadItemAsync();
    const Ref<VizirivOverhead> plateTemplate = co_await IslandCreatureController::LoadOverheadTemplateAsync();
    diz = self ? co_await ParkHom::CreateSelfAsync(parameter, scale, services.sceneTransform)
               : co_await ParkHom::CreateAsync(parameter, scale, services.sceneTransform);
    if (!diz)
        co_return;
    diz->SetupSound(services.soundHandler);
    KeepPlatesOff(*diz);
    if (plateTemplate) {
        const Ref<VizirivOverhead> plate = Instantiate(plateTemplate, Ref<Node>(&diz->GetNode()));
        // Unlike the creature's plate, the avatar's gets its level whatever `enablePomletLevel`
        // says.
        plate->Initialize(LevelAndName(parameter.level, parameter.name), 0, parameter.self ? 0 : 1, false, false, 1);
        // The depth is meant in world units, so it is divided by the plate's world scale: at a
        // scale of 0.5 the local height becomes -0.7 / 0.5 = -1.4. A scale of zero or less leaves
        // the position alone, which avoids dividing by zero.
        const float unit = plate->GetNode().WorldScale().y;
        for (const Ref<Node>& point : plate->GetNode().Children()) {
            point->SetLocalScale(point->LocalScale() * AvatarPlateEnlargement);
            if (unit > 0)
                point->SetLocalPosition({point->LocalPosition().x, -AvatarPlateDepth / unit, point->LocalPosition().z});
        }
        plate->SetSortOrder();
        plate->GetNode().SetActive(false);
        diz->SetOverheadUI(plate);
    }
    diz->SetSkillEffTemplate(services.skillEffectPrefab, services.sceneTransform);
    const PotCellObject::Announce announce{
        this, [this](const Ref<ICellObject>& object) { UpdatePositionSubject.OnNext(object); }};
    diz->SetupCell(std::string(LayerName), parameter.layerOffset, parameter.position, isAccessoryBack, announce,
                   IslandCreatureController::UnderOrderValue);
    if (potMap)
        diz->SetupAgent(*potMap);
    if (diz->Agent())
        diz->Agent()->Start();
    // Read once per built avatar; SetCreatureColor uses it to decide whether the avatar takes on
    // the creature's colours. An avatar without an entity does not.
    IsAbsorbMainPomletColor = diz->Entity() && diz->Entity()->IsAbsorbMainPomletColor();
}

void ParkPlayer::ReCreateCreatuers(IslandHom::CreateParameter homCreateParameter,
                                   IslandPomlet::CreateParameter pomletCreateParameter, float scale,
                                   const IsAccessoryBack& isAccessoryBack)
{
    // The positions passed in are overwritten with the cells where the figures stand now; a
    // missing figure falls back to cell (0, 0).
    homCreateParameter.position = diz ? glm::ivec2(diz->GetCellPosition()) : glm::ivec2(0);
    pomletCreateParameter.position = pomlet ? glm::ivec2(pomlet->GetCellPosition()) : glm::ivec2(0);
    // The parameters are captured by value, since the jump may first wait for another one and this
    // call has long returned by then.
    JumpOut({this, [this, homCreateParameter, pomletCreateParameter, scale, isAccessoryBack] {
                 RebuildCreatures(homCreateParameter, pomletCreateParameter, scale, isAccessoryBack).Forget();
             }});
}

Task<> ParkPlayer::RebuildCreatures(IslandHom::CreateParameter homParameter,
                                    IslandPomlet::CreateParameter pomletParameter, float scale,
                                    IsAccessoryBack isAccessoryBack)
{
    // The Create methods overwrite both members, so the old figures are held here until the new
    // ones are built.
    const Ref<ParkHom> oldHom = diz;
    const Ref<ParkPomlet> oldPomlet = pomlet;
    co_await CreateIslandHom(std::move(homParameter), scale, isAccessoryBack);
    co_await CreatePomlet(std::move(pomletParameter), scale, isAccessoryBack);
    // The comparison protects a figure that is still the current one, as when an overriding
    // CreateIslandHom leaves the member unchanged.
    if (oldHom && oldHom != diz)
        oldHom->GetNode().Destroy();
    if (oldPomlet && oldPomlet != pomlet)
        oldPomlet->GetNode().Destroy();
    if (disposed) {
        DestroyCreatures();
        co_return;
    }
    auto pomlets = std::make_shared<std::vector<Ref<IslandPomlet>>>();
    if (pomlet)
        pomlets->push_back(pomlet);
    // The visit effect is read from the old operator before the assignment replaces it, so it
    // carries over to the new one.
    creatureOperator =
        Make<CreatureOperator>(diz, pomlets, nullptr, std::make_shared<std::vector<Ref<IslandPomlet>>>(), nullptr,
                               nullptr, creatureOperator ? creatureOperator->VisitEffect() : nullptr);
    // Activation and jump are done directly, because Show does nothing once the player has
    // appeared.
    ActivateCreatures(true, true);
    JumpIn({});
}

void ParkPlayer::SetInitialProperties(CellPosition homPosition, Direction homDirection, ScaleStatusType homScale,
                                      CellPosition pomletPosition, Direction pomletDirection,
                                      ScaleStatusType pomletScale, ExternalPomletAttachType attachType)
{
    SetInitialProperties(ParkPlayerCreatureProperties{homPosition, homDirection, homScale, pomletPosition,
                                                      pomletDirection, pomletScale, attachType});
}

void ParkPlayer::SetInitialProperties(ParkPlayerCreatureProperties creatureProperties)
{
    initialProperties = std::move(creatureProperties);
    Show({}, -1);
}

void ParkPlayer::SetInitialPropertiesNpc(ParkPlayerCreatureProperties creatureProperties, bool showHom, bool showPomlet)
{
    initialProperties = std::move(creatureProperties);
    ShowNpc(showHom, showPomlet);
}

// A figure that is missing leaves its fields at their defaults. The running tricks are asked for
// by the user's code, so a newcomer can replay them.
ParkPlayerCreatureProperties ParkPlayer::GetCurrentCreatureProperties() const
{
    ParkPlayerCreatureProperties properties;
    if (diz) {
        properties.HomPosition = diz->GetCellPosition();
        properties.HomDirection = diz->GetDirection();
        properties.HomScale = diz->ScaleStatus();
        properties.AttachType = diz->AttachType();
    }
    if (pomlet) {
        properties.PomletPosition = pomlet->GetCellPosition();
        properties.PomletDirection = pomlet->GetDirection();
        properties.PomletScale = pomlet->ScaleStatus();
    }
    properties.ZodOvodiActionParametersList = services.getRunningZodOvodiActionParameters(myCode);
    return properties;
}

bool ParkPlayer::IsReady() const
{
    // A running jump also makes the player not ready, so a Show that arrives during one is ignored
    // rather than queued.
    return initialProperties && services.isReadyScene() && diz && pomlet && !isBusy && !disposed;
}

bool ParkPlayer::ShouldShow() const
{
    return IsReady() && !appeared.Value();
}

void ParkPlayer::Show(Callback<> onJumpIn, int levelUpValue)
{
    if (!ShouldShow())
        return;
    // Set before anything else, so a second Show during the jump-in returns at ShouldShow.
    // Watchers of Appeared are therefore told before the figures are placed.
    appeared.SetValue(true);
    ApplyInitialProperties();
    // Without a jump-in the figures simply become active, and `onJumpIn` is not called.
    if (!jumpIn) {
        DisplayName();
        ActivateCreatures(true, true);
        return;
    }
    JumpIn({this, [this, onJumpIn = std::move(onJumpIn), levelUpValue] {
                DisplayName();
                if (levelUpValue > 0 && pomlet)
                    pomlet->ShowLevelUp(levelUpValue);
                onJumpIn();
            }});
}

void ParkPlayer::ShowNpc(bool showHom, bool showPomlet)
{
    // Characters of the park come into view without a jump, whatever `jumpIn` says, and either
    // figure can be left hidden.
    if (!IsReady() || appeared.Value())
        return;
    appeared.SetValue(true);
    ApplyInitialProperties();
    DisplayNameNpc(showHom, showPomlet);
    ActivateCreatures(showHom, showPomlet);
}

void ParkPlayer::ApplyInitialProperties()
{
    if (!initialProperties)
        return;
    // Placement comes before joining and scaling, which then work on figures already in their
    // cells.
    ApplyInitialPositionAndDirection();
    if (diz && pomlet) {
        const auto& configs = pomlet->AttachConfigs();
        const auto config = std::ranges::find_if(configs, [&](const AttachConfig& candidate) {
            return candidate.type == static_cast<int>(initialProperties->AttachType);
        });
        // An attach type that the creature has no configuration for skips joining, activation and
        // the agents' start alike. `None` can be a configured type: both figures are then
        // activated and started, but not joined.
        if (config != configs.end()) {
            diz->SetActive(true);
            pomlet->SetActive(true);
            if (config->type != static_cast<int>(ExternalPomletAttachType::None))
                CreatureOperator::SetupPomletHomAttach(diz, pomlet, *config);
            StartHomAgent();
            StartPomletAgent();
        }
    }
    // Applied instantly, so the figures come into view at their size instead of growing to it.
    Scale(CreatureType::Diz, initialProperties->HomScale, true, {});
    Scale(CreatureType::Pomlet, initialProperties->PomletScale, true, {});
    // Tricks that were running when this client met the user are played again on it.
    for (const std::string& trick : initialProperties->ZodOvodiActionParametersList)
        AddZodOvodiActionTask(services.createZodOvodiAction(trick));
}

void ParkPlayer::ActivateCreatures(bool showHom, bool showPomlet)
{
    if (diz)
        diz->SetActive(showHom);
    if (pomlet)
        pomlet->SetActive(showPomlet);
}

void ParkPlayer::DisplayName()
{
    DisplayName(pomlet);
}

void ParkPlayer::DisplayName(const Ref<ParkPomlet>& parkPomlet)
{
    if (disposed)
        return;
    SetActivePomletOverHead(true, parkPomlet);
    SetActiveHomOverHead(true);
    FadeNamesLater(true, true, parkPomlet);
}

void ParkPlayer::DisplayPomletName(const Ref<ParkPomlet>& parkPomlet)
{
    if (disposed)
        return;
    SetActivePomletOverHead(true, parkPomlet);
    FadeNamesLater(false, true, parkPomlet);
}

void ParkPlayer::DisplayNameNpc(bool showHom, bool showPomlet)
{
    if (disposed)
        return;
    SetActiveHomOverHead(showHom);
    SetActivePomletOverHead(showPomlet);
    FadeNamesLater(showHom, showPomlet, pomlet);
}

void ParkPlayer::FadeNamesLater(bool homShown, bool pomletShown, Weak<ParkPomlet> shownPomlet)
{
    if (!homShown && !pomletShown)
        return;
    // The creature is held weakly, and the one whose plate was shown is the one that fades, even
    // if another has replaced it in the meantime. The avatar is looked up when the timer fires.
    // The subscription sits in `Disposables`, so Dispose cancels it.
    Disposables.Add(Streams::Timer(NameDisplaySeconds).Subscribe(this, [this, homShown, pomletShown, shownPomlet] {
        if (const Ref<ParkPomlet> shown = shownPomlet.Lock(); pomletShown && shown && shown->OverheadUI())
            shown->OverheadUI()->FadeOutName();
        if (homShown)
            FadeOutHomName();
    }));
}

void ParkPlayer::SetActiveHomOverHead(bool show)
{
    if (diz)
        diz->SetActiveOverhead(show);
}

void ParkPlayer::SetActivePomletOverHead(bool show)
{
    SetActivePomletOverHead(show, pomlet);
}

void ParkPlayer::SetActivePomletOverHead(bool show, const Ref<ParkPomlet>& parkPomlet)
{
    if (parkPomlet && parkPomlet->OverheadUI())
        parkPomlet->OverheadUI()->GetNode().SetActive(show);
}

void ParkPlayer::FadeOutHomName()
{
    if (diz)
        diz->FadeOutName();
}

void ParkPlayer::FadeOutPomletName()
{
    if (pomlet)
        pomlet->FadeOutName();
}

void ParkPlayer::JumpIn(Callback<> onFinish)
{
    JumpIn(std::move(onFinish), pomlet);
}

void ParkPlayer::JumpIn(Callback<> onFinish, const Ref<ParkPomlet>& parkPomlet)
{
    // `onFinish` is not called here, unlike in JumpOut, which calls it at once when there is no
    // operator.
    if (!creatureOperator)
        return;
    // Both agents rest during the jump, so they do not steer figures that the operator is moving;
    // the callback starts them again.
    StopHomAgent();
    if (parkPomlet && parkPomlet->Agent())
        parkPomlet->Agent()->Stop();
    isBusy = true;
    JumpInCreature({this,
                    [this, onFinish = std::move(onFinish), weak = Weak<ParkPomlet>(parkPomlet)] {
                        StartHomAgent();
                        // The creature may be destroyed before it lands; its agent is then left
                        // alone, but the jump still finishes.
                        if (const Ref<ParkPomlet> landed = weak.Lock())
                            StartPomletAgent(landed);
                        // Cleared before `onFinish`, so a follow-up that checks readiness or
                        // starts another jump does not find this one still running.
                        isBusy = false;
                        onFinish();
                    }},
                   parkPomlet);
}

void ParkPlayer::JumpInCreature(Callback<> onFinish, const Ref<ParkPomlet>& parkPomlet)
{
    creatureOperator->JumpInCreature(diz, parkPomlet, std::move(onFinish), true);
}

void ParkPlayer::JumpOut(Callback<> onFinish)
{
    if (!creatureOperator) {
        onFinish();
        return;
    }
    RunJumpOut(std::move(onFinish)).Forget();
}

Task<> ParkPlayer::RunJumpOut(Callback<> onFinish)
{
    co_await WaitBusy();
    // WaitBusy also returns when the player is disposed, so this must be checked before touching
    // the figures.
    if (disposed)
        co_return;
    ClearHomEffectAndBalloon();
    StopHomAgent();
    StopPomletAgent();
    isBusy = true;
    // The scales are reset once the figures have jumped out. The agents are not restarted here:
    // the figures are then either disposed of or replaced by new ones whose agents start when they
    // are built.
    JumpOutCreature({this, [this, onFinish = std::move(onFinish)] {
                         SetHomScaleStatus(ScaleStatusType::Default);
                         SetPomletScaleStatus(ScaleStatusType::Default);
                         isBusy = false;
                         onFinish();
                     }});
}

void ParkPlayer::JumpOutCreature(Callback<> onFinish)
{
    creatureOperator->JumpOutCreature(diz, pomlet, std::move(onFinish));
}

Task<> ParkPlayer::WaitBusy()
{
    while (isBusy && !disposed)
        co_await NextFrame();
}

void ParkPlayer::ShowMessageBalloon(const std::string& text, bool playSe)
{
    if (!diz)
        return;
    // The typing state is read when the message ends, not when it starts, so a user who stopped
    // typing meanwhile gets no typing balloon.
    diz->ShowMessage(text, playSe, {this, [this] {
                                        if (isWriting && diz)
                                            diz->SetMessageWritingBalloonActive(true);
                                    }});
}

void ParkPlayer::SetWritingBalloonActive(bool active)
{
    // Remembered even without an avatar, because the end of a message consults it later.
    isWriting = active;
    if (diz)
        diz->SetMessageWritingBalloonActive(active);
}

void ParkPlayer::ClearHomEffectAndBalloon()
{
    if (diz)
        diz->ClearEffectAndBalloon();
}

void ParkPlayer::StartHomAgent()
{
    if (diz && diz->Agent())
        diz->Agent()->Start();
}

void ParkPlayer::StopHomAgent()
{
    if (diz && diz->Agent())
        diz->Agent()->Stop();
}

void ParkPlayer::StartPomletAgent()
{
    StartPomletAgent(pomlet);
}

void ParkPlayer::StartPomletAgent(const Ref<ParkPomlet>& parkPomlet)
{
    if (parkPomlet && parkPomlet->Agent())
        parkPomlet->Agent()->Start();
}

void ParkPlayer::StopPomletAgent()
{
    if (pomlet && pomlet->Agent())
        pomlet->Agent()->Stop();
}

void ParkPlayer::UpdatePomletColor(const std::array<Color, 3>& colors)
{
    // Equal colours return early, so `IsPomletColorChanged` is raised only by a real change. A
    // creature without an entity ignores the update.
    if (!pomlet || !pomlet->Entity() || pomlet->Entity()->GetColor() == colors)
        return;
    SetCreatureColor(colors);
    IsPomletColorChanged = true;
}

void ParkPlayer::SetCreatureColor(const std::array<Color, 3>& colors)
{
    if (pomlet && pomlet->Entity())
        pomlet->Entity()->SetColor(colors);
    // The creature's three colours are copied into the avatar's own colour group for them, and
    // only when the avatar absorbs them.
    if (IsAbsorbMainPomletColor && diz && diz->Entity())
        diz->Entity()->SetColor(AvatarDef::ColorType::MAINPOMLET, {colors.begin(), colors.end()});
}

void ParkPlayer::UpdatePomletSatiation(int satiation)
{
    if (pomlet && pomlet->Agent())
        pomlet->Agent()->UpdateSatiation(satiation);
}

void ParkPlayer::UpdatePomletSize(int sizeInfo, float parkScale)
{
    if (pomlet && pomlet->SizeInfo() != sizeInfo)
        pomlet->SetSize(sizeInfo, parkScale, true);
}

Ref<PotCellObject> ParkPlayer::GetCreature(CreatureType creatureType) const
{
    // The result is null while that figure is not built or after it has been destroyed.
    if (creatureType == CreatureType::Diz)
        return diz;
    return pomlet;
}

void ParkPlayer::Dispose()
{
    // Raised first, so builds and jumps still waiting see it when they resume and stop instead of
    // going on with destroyed figures.
    disposed = true;
    DestroyCreatures();
    Disposables.Clear();
    taskProcessor->Dispose();
    // Last: a leave that waits for this goes on at once.
    gone.SetResult();
}

void ParkPlayer::DestroyCreatures()
{
    if (diz) {
        // The agent is stopped while its figure still exists, and the reference is then cleared.
        // Each part is tested and cleared this way, so the method can run twice, as when a build
        // ends after Dispose.
        StopHomAgent();
        diz->GetNode().Destroy();
        diz = nullptr;
    }
    if (pomlet) {
        StopPomletAgent();
        pomlet->GetNode().Destroy();
        pomlet = nullptr;
    }
    if (activeShowerEffect) {
        activeShowerEffect->GetNode().Destroy();
        activeShowerEffect = nullptr;
    }
    if (placeHolder) {
        placeHolder->Destroy();
        placeHolder = nullptr;
    }
}

void ParkPlayer::DisposeTask()
{
    // Ends the queue alone: the figures stay, and neither `disposed` nor `taskAcceptable` changes.
    taskProcessor->Dispose();
}

} // namespace Verant::Pomlet::Park
