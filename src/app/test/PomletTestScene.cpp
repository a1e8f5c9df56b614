// Not translated: a developer's scene, whose texts stand as they are but for its one notice.
#include "app/test/PomletTestScene.h"

#include "app/assets/AssetHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/debug/DebugDialog.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/test/AnimationCaptureUtils.h"
#include "app/test/PomletTestColorLayer.h"
#include "app/test/TestSceneSpecies.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/system/GestureLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "common/common_pomlet.pb.h"
#include "engine/assets/Resources.h"
#include "engine/core/EnumNames.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "master/pomlet_master.pb.h"

#include <algorithm>
#include <utility>

namespace Verant::Pomlet {

// Shows one creature on a stage and lets a developer recolour, scale, move, animate and capture
// it. The debug dialog opens the lists and InitPomlet builds the creature chosen there; gestures
// and the slider panel then act on it. Builds can overlap while they wait, so each takes a number
// and gives up once a newer one has started. The present mode decides what the sliders mean, and
// colour shifts are worked out from the colours as built, then written to the creature.
REGISTER_COMPONENT(PomletTestScene);

namespace {

// How long one tap holds back the next, so that a quick double tap does not turn the creature
// twice.
constexpr float PomletTapLockSeconds = 0.3f;
// OpenDebugDialog takes these by position, with 0 and 4 as the separators, and CloseDebugDialog
// removes the whole list. A new entry belongs at the end, or the positions used there must move
// with it.
const std::vector<std::string> PomletMainKeys{"ds_s1", "CheckPomlet", "CheckAnimation", "CheckObject", "ds_s2",
                                              "Shot",  "SDW",         "MotionCheck"};

} // namespace

PomletTestScene::PomletTestScene()
{
    // The first text is both key and caption of the effect's button; the second is the resource
    // path that StartEffectCapture loads.
    objectList = {{"eff_tap", "Effect/pomlet/eff_tap"}};
}

PomletTestScene::~PomletTestScene() = default;

Task<> PomletTestScene::Load(SceneArguments args)
{
    co_await AbstractScene::Load(std::move(args));
    // What failed to load shows in its own error; the stage works with what there is.
    co_await ReloadAsync(ReloadAssets::Yes, ReloadMaster::No);
    co_await OpenGestureLayer();
    // Read before any slider can change the background, since this is what the reset goes back to
    // in background mode.
    defaultBgColor = BackgroundRgb();
    sliderLayer = co_await LayerHandler().AddLayerAsync<PomletTestColorLayer>(LayerType::Front,
                                                                              SubLayerType::PomletTestColorLayer);
    // Comes after the layer is there, as SwitchSlider does nothing without one. This first Setup
    // also binds the scale and mode buttons, which the colouring mode relies on.
    SwitchSlider(ColorMode::Pomlet);
}

Task<> PomletTestScene::Unload()
{
    CloseStage();
    // The removal is started but not waited for; the base scene unloads meanwhile.
    LayerHandler().ForceRemoveLayerAsync(LayerType::Front, {SubLayerType::PomletTestColorLayer}).Forget();
    co_await AbstractScene::Unload();
}

void PomletTestScene::OpenDebugDialog(DebugDialog& dialog)
{
    mainDebug = &dialog;
    dialog.AddSeparate(PomletMainKeys[0])
        .AddButton(PomletMainKeys[1], std::string(TestSceneSpecies::SpeciesListTitle),
                   {this, [this] { OpenPomletDialog(); }})
        .AddButton(PomletMainKeys[2], "アニメーション一覧", {this, [this] { OpenAnimationDialog(); }})
        .AddButton(PomletMainKeys[3], "オブジェクト一覧", {this, [this] { OpenObjectDialog(); }})
        .AddSeparate(PomletMainKeys[4])
        .AddButton(PomletMainKeys[5], "Shot", {this, [this] { CaptureOneShot(); }})
        .AddToggle(PomletMainKeys[6], "Shadow", shadowActive, {this, [this](bool on) { shadowActive = on; }})
        .AddButton(PomletMainKeys[7], "MotionCheck",
                   {this, [this] { SceneHandler().LoadScene(SceneType::MotionCheck, {{"debug", true}}); }});
}

void PomletTestScene::CloseDebugDialog(DebugDialog& dialog)
{
    dialog.RemoveKey(PomletMainKeys);
    mainDebug = nullptr;
}

void PomletTestScene::ConnectGestures(GestureLayer& layer)
{
    gestures.Add(layer.onScreenTapped.Connect(this, [this](Vec2) {
        if (!pomlet || Q7Button::AnyProcess())
            return;
        Q7Button::AnyButtonAsync(PomletTapLockSeconds);
        using Direction = AvatarDef::Direction;
        // Every direction other than LEFT_DOWN turns to LEFT_DOWN, so the creature changes between
        // just two views.
        pomlet->SetDirection(pomlet->GetDirection() == Direction::LEFT_DOWN ? Direction::RIGHT_DOWN
                                                                            : Direction::LEFT_DOWN);
    }));
    gestures.Add(layer.onTransform.Connect(this, [this](Vec3 delta) {
        if (pomlet)
            pomlet->SetPosition(pomlet->GetPosition() + delta);
    }));
    gestures.Add(layer.onPinch.Connect(this, [this](float delta) {
        if (!pomlet)
            return;
        // A pinch of 1 means no change, and its distance from 1 is added, not multiplied: a scale
        // of 0.5 with a pinch of 1.1 becomes 0.6.
        const float scale = pomlet->GetScale() + delta - 1;
        pomlet->SetScale(scale);
        // Tells the panel as well, so that its label is right and plus and minus go on from the
        // pinched scale.
        if (sliderLayer)
            sliderLayer->UpdateScale(scale);
    }));
}

std::vector<std::string> PomletTestScene::ListedSpecies() const
{
    std::vector<std::string> species =
        TestSceneSpecies::FromBundleNames(AssetLoader().GetAssetBundleNames(TestSceneSpecies::BundleKey));
    std::ranges::reverse(species);
    return species;
}

void PomletTestScene::FillSpeciesList(DebugDialog& list)
{
    lists->AddSpecies(list, *this, ListedSpecies(), {this, [this](std::string id, std::optional<std::string> uid) {
                                                         InitPomlet(std::move(id), std::move(uid)).Forget();
                                                     }});
}

// Replaces the creature on the stage, and dresses and colours it like the user's own one when a
// uid is given and found. The texts are taken by value because the coroutine still reads them
// after it has been suspended. After each wait the build number is compared again, since another
// press may have started a newer build in the meantime.
Task<> PomletTestScene::InitPomlet(std::string pomletId, std::optional<std::string> pomletUid)
{
    // Raising the number makes every build still under way out of date. If build 1 is waiting when
    // a second press comes, it wakes to find 2, destroys what it made and ends.
    const int build = ++buildNumber;
    if (pomlet)
        pomlet->RootObject().Destroy();
    // Cleared before the wait, because taps, pinches and sliders may arrive during it and test
    // this reference.
    pomlet = nullptr;

    const Ref<Pomlet> made = co_await PomletCreator::CreateAsyncPath(pomletId, nullptr);
    if (!made) {
        Log::Warning("The species {0} has no rig to show.", pomletId);
        co_return;
    }
    if (build != buildNumber) {
        // A later press has asked for another creature; that one shows.
        made->RootObject().Destroy();
        co_return;
    }
    pomlet = made;
    pomlet->SetDirection(AvatarDef::Direction::LEFT_DOWN);
    pomlet->SetScale(DefaultScale);

    Ref<PomletProperty> own;
    if (pomletUid) {
        for (const Ref<PomletProperty>& candidate : UserModel().Account().PomletPropertyList()) {
            if (candidate->PomletUid() == *pomletUid) {
                own = candidate;
                break;
            }
        }
    }
    if (own) {
        std::vector<std::string> itemIds;
        for (const auto& item : own->WearingItems())
            itemIds.push_back(item.id());
        const std::vector<Ref<AvatarItem>> items = co_await PomletCreator::CreateItemsAsync(itemIds, false);
        // The items are not attached to a creature yet, so an outdated build has to destroy them
        // itself.
        if (build != buildNumber || !pomlet) {
            for (const Ref<AvatarItem>& item : items)
                if (item)
                    item->DestroyItem();
            co_return;
        }
        for (const Ref<AvatarItem>& item : items) {
            if (!item)
                continue;
            item->SetActive(true);
            pomlet->AttachItem(item);
        }
        // Read before the own colours go on: these are the colours as built, from which the
        // sliders' shifts are measured.
        defaultColor = pomlet->GetColor();
        pomlet->SetColor(TestSceneSpecies::ToBodyColors(own->Colors()));
        currentColor = own->Colors();
        if (sliderLayer)
            sliderLayer->UpdatePomletColorSlider(TestSceneSpecies::ToBodyColors(currentColor), defaultColor);
    } else if (!pomletUid) {
        // A creature shown by species alone starts without a shift. The deltas must be zero before
        // SwitchSlider below, which hands them to the sliders as starting values.
        colorDelta = {0, 0, 0};
        defaultColor = pomlet->GetColor();
        currentColor.assign(defaultColor.begin(), defaultColor.end());
    }
    if (sliderLayer)
        sliderLayer->UpdateScale(DefaultScale);
    // Binds the panel anew for the creature just built; the colouring ranges in particular depend
    // on its colours.
    SwitchSlider(currentMode);
}

void PomletTestScene::OpenAnimationDialog()
{
    OpenAnimationDialogAsync().Forget();
}

Task<> PomletTestScene::OpenAnimationDialogAsync()
{
    const Ref<DebugDialog> dialog = co_await lists->Open(mainDebug.Lock(), "アニメーション一覧");
    if (!dialog)
        co_return;
    captureUtils->SetupDialog(*dialog);
    // Goes by the numbers of the enum from 0 up to and including Unique2. A motion placed after
    // Unique2 gets no button until this bound is moved.
    for (int value = 0; value <= static_cast<int>(PomletAnimationType::Unique2); ++value) {
        const auto type = static_cast<PomletAnimationType>(value);
        const std::string name = EnumName(type);
        dialog->AddButton(name, name, {this, [this, type] { PlayAnimation(type); }});
    }
}

void PomletTestScene::PlayAnimation(PomletAnimationType type)
{
    if (!pomlet || !pomlet->Animation())
        return;
    // With saving switched on in the dialog, the motion is captured as a series of images;
    // otherwise it just plays with the dialog's blend time and loop setting.
    if (captureUtils->IsSave())
        SaveSerialNumberImage(type);
    else
        pomlet->Animation()->Play(type, captureUtils->AnimBlendTime(), captureUtils->IsLoop());
}

void PomletTestScene::SaveSerialNumberImage(PomletAnimationType type)
{
    if (!pomlet || !pomlet->Animation())
        return;
    PomletAnimation* const player = pomlet->Animation();
    // The capture is set up before the motion starts. The creature is looked up again inside the
    // callback because it may have been replaced or removed by the time that runs.
    captureUtils->OnAnimationStart(&pomlet->RootObject(), EnumName(type), {this, [this] {
                                                                               if (pomlet && pomlet->Animation())
                                                                                   pomlet->Animation()->Dispose();
                                                                           }});
    // Played once, whatever the dialog's loop setting, because the end of the motion is what tells
    // the capture to finish.
    player->Play(type, captureUtils->AnimBlendTime(), false,
                 {captureUtils, [utils = captureUtils.Get()] { utils->OnAnimationEnd(); }});
    captureUtils->OnAnimatinoNext();
}

void PomletTestScene::OpenObjectDialog()
{
    OpenObjectDialogAsync().Forget();
}

Task<> PomletTestScene::OpenObjectDialogAsync()
{
    const Ref<DebugDialog> dialog = co_await lists->Open(mainDebug.Lock(), "オブジェクト一覧");
    if (!dialog)
        co_return;
    // Closing the list ends a capture of an effect frame by frame.
    dialog->OnCloseAction({captureUtils, [utils = captureUtils.Get()] { utils->OnFrameEnd(); }});
    captureUtils->SetupDialogFrame(*dialog);
    AddObjectDialogItem(*dialog);
}

void PomletTestScene::AddObjectDialogItem(DebugDialog& dialog)
{
    // Each effect of the table is shown where the creature stands, frozen for saving it frame by frame.
    for (const auto& [key, path] : objectList)
        dialog.AddButton(key, key, {this, [this, path] { StartEffectCapture(path); }});
}

void PomletTestScene::StartEffectCapture(const std::string& path)
{
    const Ref<Template> effect = Resources::TryLoad<Template>(path);
    // Checked before the running capture is ended, so a path that does not load leaves that
    // capture as it was.
    if (!effect) {
        Log::Warning("There is no effect {0} to capture.", path);
        return;
    }
    // Ends a capture still in progress before the next effect takes its place.
    captureUtils->OnFrameEnd();
    const Ref<Node> shown = effect->Instantiate(nullptr);
    shown->SetWorldPosition(pomlet ? pomlet->GetPosition() : Vec3(0));
    captureUtils->OnFrameStart(shown);
}

void PomletTestScene::CaptureOneShot()
{
    if (pomlet)
        captureUtils->CaptureOneShot(&pomlet->RootObject());
}

// Gives the channels from 0 to 255, as the sliders use them. Without a camera the answer is white,
// 255 for each.
PomletTestScene::Rgb PomletTestScene::BackgroundRgb() const
{
    const Color background = mainCamera ? mainCamera->BackgroundColor() : Color::White();
    return {background.r * 255, background.g * 255, background.b * 255};
}

// Makes the panel serve the given mode and tints that mode's button. The present mode is stored
// before the sliders are bound, because ChangePomletColor reads it whenever a slider moves.
void PomletTestScene::SwitchSlider(ColorMode mode)
{
    if (!sliderLayer)
        return;
    // Numbered by the order in which Setup takes them, not by ColorMode, where Background is 1 and
    // Coloring is 2.
    const auto mode0 = [this] { return Callback<>(this, [this] { ChangePomletMode(); }); };
    const auto mode1 = [this] { return Callback<>(this, [this] { ChangeColoringMode(); }); };
    const auto mode2 = [this] { return Callback<>(this, [this] { ChangeBgMode(); }); };
    const auto scale = Callback<void(float)>(this, [this](float value) { ChangePomletScale(value); });
    switch (mode) {
    case ColorMode::Pomlet:
        currentMode = mode;
        sliderLayer->Setup(black, colorDelta, -255, 255, {this, [this](float v) { ChangePomletRedColor(v); }},
                           {this, [this](float v) { ChangePomletGreenColor(v); }},
                           {this, [this](float v) { ChangePomletBlueColor(v); }}, scale, mode0(), mode1(), mode2());
        break;
    case ColorMode::Background: {
        currentMode = mode;
        const auto channel = [this](int index) {
            return Callback<void(float)>(this, [this, index](float value) {
                // The background is read afresh at each move and only one channel is replaced, so
                // the other two sliders' work stays.
                Rgb rgb = BackgroundRgb();
                rgb[static_cast<std::size_t>(index)] = value;
                ChangeBgColor(rgb[0] / 255, rgb[1] / 255, rgb[2] / 255);
            });
        };
        sliderLayer->Setup(defaultBgColor, BackgroundRgb(), 0, 255, channel(0), channel(1), channel(2), scale, mode0(),
                           mode1(), mode2());
        break;
    }
    case ColorMode::Coloring: {
        // Colouring takes its ranges from a creature. Without one a notice opens, and the mode,
        // the sliders and the tint all stay as they were.
        if (!pomlet) {
            OpenColoringNotice().Forget();
            return;
        }
        currentMode = mode;
        const std::vector<int> hsv = pomlet->GetHsvIndices();
        defaultColorValue = {0, 0, 0};
        const BodyColors& colors = pomlet->GetColor();
        for (int index = 0; index < static_cast<int>(colors.size()); ++index) {
            // Colours under a hue shift do not count towards the brightest value, the same choice
            // that SetupColoring makes for its ranges.
            if (std::ranges::find(hsv, index) != hsv.end())
                continue;
            const Color& color = colors[static_cast<std::size_t>(index)];
            defaultColorValue = {std::max(defaultColorValue[0], color.r * 255),
                                 std::max(defaultColorValue[1], color.g * 255),
                                 std::max(defaultColorValue[2], color.b * 255)};
        }
        sliderLayer->SetupColoring(pomlet.Get(), {this, [this](float v) { ChangePomletRedColor(v); }},
                                   {this, [this](float v) { ChangePomletGreenColor(v); }},
                                   {this, [this](float v) { ChangePomletBlueColor(v); }});
        break;
    }
    }
    sliderLayer->UpdateButtonColor(currentMode);
}

Task<> PomletTestScene::OpenColoringNotice()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    if (popup)
        popup->SetupNotify(Localize("ポムレットを読み込んでから使ってください"), {});
}

// Returns a copy with one channel moved and the other two kept. Colours under a hue shift are
// moved too. A built red of 0.4 with a slider at 51 becomes 0.6; when colouring with a brightest
// value of 102, a slider at 153 gives the same 0.6. Results stop at 0 and 1.
std::vector<Color> PomletTestScene::ShiftChannel(const std::vector<Color>& colors, const BodyColors& defaults,
                                                 int channel, float value, std::optional<float> brightest)
{
    std::vector<Color> shifted = colors;
    for (std::size_t index = 0; index < shifted.size(); ++index) {
        // A colour beyond the end of the defaults is measured from the last of them.
        const Color& base = defaults[std::min(index, defaults.size() - 1)];
        const float from = channel == 0 ? base.r : channel == 1 ? base.g : base.b;
        // Every shift is measured from the colours as built, never from those shown.
        const float moved = std::clamp(from + (value - brightest.value_or(0)) / 255, 0.0f, 1.0f);
        Color& color = shifted[index];
        (channel == 0 ? color.r : channel == 1 ? color.g : color.b) = moved;
    }
    return shifted;
}

// The path of every creature slider. Outside the colouring mode the value is itself the shift;
// within it the shift is the distance from the brightest plain value. The result is kept in
// currentColor, so moves of different channels add up, and then goes to the creature.
void PomletTestScene::ChangePomletColor(int channel, float value)
{
    colorDelta[static_cast<std::size_t>(channel)] = value;
    const std::optional<float> brightest = currentMode == ColorMode::Coloring
                                               ? std::optional(defaultColorValue[static_cast<std::size_t>(channel)])
                                               : std::nullopt;
    currentColor = ShiftChannel(currentColor, defaultColor, channel, value, brightest);
    UpdatePomletColor();
}

void PomletTestScene::UpdatePomletColor()
{
    if (pomlet)
        pomlet->SetColor(TestSceneSpecies::ToBodyColors(currentColor));
}

void PomletTestScene::ChangePomletScale(float scale)
{
    if (pomlet)
        pomlet->SetScale(scale);
}

void PomletTestScene::ChangeBgColor(float r, float g, float b)
{
    if (mainCamera)
        mainCamera->SetBackgroundColor({r, g, b, 1});
}

// Sets the shadow anew on each run rather than when the toggle changes, so a creature built later
// follows the toggle too.
void PomletTestScene::LateUpdate()
{
    if (pomlet)
        pomlet->SetShadowVisible(shadowActive);
}

} // namespace Verant::Pomlet
