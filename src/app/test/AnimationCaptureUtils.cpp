// Not translated: a developer's tool, whose texts stand as they are.
#include "app/test/AnimationCaptureUtils.h"

#include "app/debug/DebugDialog.h"
#include "app/test/ThumbnailEditor.h"
#include "engine/async/Wait.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

namespace {

// Turns what the main camera draws into numbered PNG files in three ways: a self-running animation
// capture, a frozen effect advanced by hand, and a single still. Each way swaps the shaders of the
// captured object, fixes the frame rate, saves, and then puts rates and shaders back. The
// animation capture drives itself: a save starts a task that waits for the end of the next frame
// and saves again. A frame number of -1 marks that capture as over, and late tasks and windows
// test it before they act.
constexpr std::string_view CloneMark = "(Clone)";
constexpr std::string_view TimeFormat = "yyyyMMddHHmmss";
constexpr std::string_view MultiplyShader = "Sprites/Multiply";
constexpr std::string_view MultiplyShaderForTexture = "Sprites/MultiplyRT";
constexpr std::string_view ParticleShader = "Mobile/Particles/Alpha Blended";
constexpr std::string_view ParticleShaderForTexture = "Mobile/Particles/Alpha-BlendedRT";
/// Our rigs draw their shadows in the plain look, under this name.
constexpr std::string_view ShadowMeshName = "m_SDW";

// The swapped shader counts as a shadow too: when two meshes share a material, the first swap
// changes the name the second one sees, and that mesh must still be found so that it can be
// hidden.
bool IsShadowMesh(const ArtRenderer& renderer)
{
    const Ref<Material>& material = renderer.GetMaterial();
    return (material &&
            (material->ShaderName() == MultiplyShader || material->ShaderName() == MultiplyShaderForTexture)) ||
           renderer.GetNode().Name().find(ShadowMeshName) != std::string::npos;
}

} // namespace

// For "hero(Clone)" and the animation "Idle" the stem is "hero_Idle_" and the fourteen digits of
// the time; with no animation it is "hero_" and the digits.
std::string AnimationCaptureUtils::Stem(std::string_view objectName, std::string_view animation,
                                        const DateTime& localTime)
{
    std::string name(objectName);
    for (std::size_t at = name.find(CloneMark); at != std::string::npos; at = name.find(CloneMark, at))
        name.erase(at, CloneMark.size());
    std::string stem = name + "_";
    if (!animation.empty())
        stem.append(animation).append("_");
    return stem + localTime.Format(TimeFormat);
}

Files::Path AnimationCaptureUtils::FramePath(const std::string& stem, int frameNo)
{
    return Files::FolderPath(Files::Folder::Data) / FolderName / (stem + "_" + std::to_string(frameNo) + ".png");
}

void AnimationCaptureUtils::SetupDialog(DebugDialog& dialog)
{
    // Setting up the list puts blend time and shadow back to their defaults, while loop, save and
    // 60 fps keep what was chosen before.
    animBlendTime = DefaultBlendTime;
    isShadow = true;
    dialog.AddToggle("Loop", "Loop", isLoop, {this, [this](bool on) { isLoop = on; }})
        .AddToggle("Save", "Save", isSave, {this, [this](bool on) { isSave = on; }})
        .AddToggle("FPS", "60Fps", is60FPS, {this, [this](bool on) { is60FPS = on; }})
        .AddToggle("SDW", "Shadow", isShadow, {this, [this](bool on) { isShadow = on; }})
        .AddText(" ")
        .AddText("Blend-Time")
        .AddText("  ")
        .AddFloatSlider("Blend", animBlendTime, 0, 1, {this, [this](float value) { animBlendTime = value; }})
        .AddText("   ");
    parent = &dialog;
}

void AnimationCaptureUtils::SetupDialogFrame(DebugDialog& dialog)
{
    dialog.AddToggle("FPS", "60Fps", is60FPS, {this, [this](bool on) { is60FPS = on; }})
        .AddButton("next", "Next", {this, [this] { OnFrameNext(); }})
        .AddButton("end", "End", {this, [this] { OnFrameEnd(); }})
        .AddText(" ")
        .AddSeparate("objlist")
        .AddText("  ");
    parent = &dialog;
}

void AnimationCaptureUtils::StartCapture()
{
    // The old rates are noted only when no capture runs. On a second start the capture's own 30 or
    // 60 would otherwise be taken for the game's rate and stay on afterwards.
    if (!capturing) {
        prevTargetFPS = Time::TargetFrameRate();
        prevCaptureFPS = Time::CaptureFrameRate();
    }
    capturing = true;
    const int rate = is60FPS ? 60 : 30;
    Time::SetTargetFrameRate(rate);
    // Each frame now advances the game clock by a fixed 1/30 or 1/60 of a second, so a slow file
    // write does not make the animation skip.
    Time::SetCaptureFrameRate(rate);
}

void AnimationCaptureUtils::EndCapture()
{
    RestoreRates();
}

void AnimationCaptureUtils::RestoreRates()
{
    if (!capturing)
        return;
    capturing = false;
    Time::SetTargetFrameRate(prevTargetFPS);
    Time::SetCaptureFrameRate(prevCaptureFPS);
}

// Works from the noted materials alone and needs no scene object. The list is emptied, so a second
// call does nothing.
void AnimationCaptureUtils::RestoreMaterials(std::vector<SwappedMaterial>& swapped)
{
    for (SwappedMaterial& entry : swapped)
        entry.material->SetShader(entry.from);
    swapped.clear();
}

void AnimationCaptureUtils::SetRTShader(Node& root, bool reset)
{
    if (reset) {
        // What the swap changed comes back even where its object was destroyed meanwhile: the materials are shared.
        RestoreMaterials(swappedRig);
        // Only shadows that were enabled at the swap are listed, so one the rig itself kept hidden
        // stays hidden.
        for (const Weak<ArtRenderer>& shadow : std::exchange(hiddenShadows, {}))
            if (shadow)
                shadow->SetEnabled(true);
        return;
    }
    for (const Ref<SpriteMesh>& mesh : root.GetAllInChildren<SpriteMesh>(Search::IncludeInactive)) {
        if (!IsShadowMesh(*mesh))
            continue;
        const Ref<Material>& material = mesh->GetMaterial();
        // A material shared by several meshes is noted once, since after the first swap its shader
        // name no longer matches. A mesh known as a shadow only by its node's name keeps its
        // shader.
        if (material && material->ShaderName() == MultiplyShader) {
            swappedRig.push_back({material, std::string(MultiplyShader)});
            material->SetShader(MultiplyShaderForTexture);
        }
        if (!isShadow && mesh->IsEnabled()) {
            mesh->SetEnabled(false);
            hiddenShadows.push_back(mesh);
        }
    }
}

void AnimationCaptureUtils::SetRTShaderParticle(Node& root, bool reset)
{
    if (reset) {
        RestoreMaterials(swappedParticles);
        return;
    }
    for (const Ref<ParticleSystem>& particles : root.GetAllInChildren<ParticleSystem>(Search::IncludeInactive)) {
        const Ref<Material>& material = particles->GetMaterial();
        if (material && material->ShaderName() == ParticleShader) {
            swappedParticles.push_back({material, std::string(ParticleShader)});
            material->SetShader(ParticleShaderForTexture);
        }
    }
}

void AnimationCaptureUtils::Save(const std::string& stem, int frameNo) const
{
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        throw Error("There is no main camera to capture.");
    const auto texture = Make<RenderTexture>(Screen::Width, Screen::Height);
    // The camera's own target and background are read before the pass and set back after it, so
    // that the game goes on drawing where it did.
    const Ref<RenderTexture> screenTarget = camera->Target();
    const Color background = camera->BackgroundColor();
    // Only the main camera: the interface's canvases stay out of the picture.
    camera->SetBackgroundColor(Color::Black());
    camera->SetTarget(texture);
    RenderSystem::Get().Record(*camera, texture->QueuePass(Color::Black()));
    camera->SetTarget(screenTarget);
    camera->SetBackgroundColor(background);
    const Bitmap picture = ThumbnailEditor::RevTextureAlpha(*texture);
    Files::Write(FramePath(stem, frameNo), picture.EncodePng());
}

void AnimationCaptureUtils::OnAnimationStart(Ref<Node> obj, const std::string& typ, Callback<> cancel)
{
    onCancel = std::move(cancel);
    avatarObj = obj;
    // Must be set before the progress window is asked for, which gives up on a -1 left by the last
    // capture.
    animationFrameNo = 0;
    animationTimeStamp = Stem(obj->Name(), typ, DateTime::LocalNow());
    SetRTShader(*obj, false);
    StartCapture();
    OpenProgressDialog().Forget();
}

// The scene's call saves frame 0 at once; later calls come from the frame loop. One that was still
// waiting when the capture ended finds -1 and stops.
void AnimationCaptureUtils::OnAnimatinoNext()
{
    if (animationFrameNo < 0)
        return;
    try {
        Save(animationTimeStamp, animationFrameNo);
    } catch (const std::exception& error) {
        // No further frame: the animation's end or Cancel still gives the rates and materials back.
        Log::Warning("A frame of the capture could not be saved: {0}", error.what());
        return;
    }
    ++animationFrameNo;
    FrameLoop();
}

void AnimationCaptureUtils::FrameLoop()
{
    if (const Ref<Node> target = avatarObj.Lock())
        SaveAtEndOfNextFrame(target->Lifetime()).Forget();
}

Task<> AnimationCaptureUtils::SaveAtEndOfNextFrame(CancellationToken token)
{
    // Bound to the captured object: the loop ends with it.
    co_await NextFrame(token);
    // The end of the frame is awaited so that the picture shows that frame's finished pose.
    co_await EndOfFrame(token);
    OnAnimatinoNext();
}

void AnimationCaptureUtils::OnAnimationEnd()
{
    // After a cancel the number is already -1, so an end reported late opens no result window.
    if (animationFrameNo < 0)
        return;
    animationFrameNo = -1;
    RestoreRates();
    // With the rig gone its hidden shadows are gone too, and only the materials are left to put
    // back.
    if (const Ref<Node> target = avatarObj.Lock())
        SetRTShader(*target, true);
    else
        RestoreMaterials(swappedRig);
    CloseProgress();
    OpenResultDialog(true).Forget();
}

void AnimationCaptureUtils::CancelAnimation()
{
    animationFrameNo = -1;
    RestoreRates();
    if (const Ref<Node> target = avatarObj.Lock())
        SetRTShader(*target, true);
    else
        RestoreMaterials(swappedRig);
    CloseProgress();
    // The scene hears of the cancel last, when rates and materials are already as they were.
    if (onCancel)
        onCancel();
}

void AnimationCaptureUtils::CloseProgress()
{
    if (const Ref<DebugDialog> dialog = cancelDebug.Lock())
        dialog->Close();
    cancelDebug = nullptr;
}

Task<> AnimationCaptureUtils::OpenProgressDialog()
{
    if (const Ref<DebugDialog> open = cancelDebug.Lock())
        open->Close(CloseMode::Force);
    cancelDebug = nullptr;
    const Ref<DebugDialog> from = parent.Lock();
    if (!from)
        co_return;
    // Each request takes the next number and compares it after the wait. If capture 2 asks for its
    // window while that of capture 1 is on its way, the counter stands at 2 and the window of 1
    // closes.
    const int capture = ++progressNumber;
    const Ref<DebugDialog> dialog = co_await from->CreateNewDialog("Save");
    if (!dialog)
        co_return;
    if (capture != progressNumber || animationFrameNo < 0) {
        // The capture ended, or another began, while the window was on its way.
        dialog->Close(CloseMode::Force);
        co_return;
    }
    cancelDebug = dialog;
    dialog->AddText("アニメーションの").AddText("キャプチャ中...").AddButton("Cancel", "Cancel", {this, [this] {
                                                                                                      CancelAnimation();
                                                                                                  }});
}

Task<> AnimationCaptureUtils::OpenResultDialog(bool animation)
{
    if (const Ref<DebugDialog> open = comfirmDebug.Lock())
        open->Close(CloseMode::Force);
    comfirmDebug = nullptr;
    const Ref<DebugDialog> from = parent.Lock();
    if (!from)
        co_return;
    const Ref<DebugDialog> dialog = co_await from->CreateNewDialog("Finish");
    if (!dialog)
        co_return;
    comfirmDebug = dialog;
    if (animation)
        dialog->AddText("アニメーションの").AddText("キャプチャが").AddText("完了しました。");
    else
        dialog->AddText("キャプチャを").AddText("終了します。");
    dialog->AddButton("OK", "OK", {this, [this] {
                                       if (const Ref<DebugDialog> open = comfirmDebug.Lock())
                                           open->Close();
                                   }});
}

void AnimationCaptureUtils::OnFrameStart(Ref<Node> obj)
{
    effectObj = std::move(obj);
    animationFrameNo = 0;
    animationTimeStamp = Stem(effectObj->Name(), {}, DateTime::LocalNow());
    // At scale 0 the game clock stands, which holds the effect still between steps.
    Time::SetScale(0);
    SetRTShaderParticle(*effectObj, false);
    StartCapture();
}

void AnimationCaptureUtils::OnFrameNext()
{
    if (!effectObj)
        return;
    // Saving comes before the step: file 0 shows the effect as OnFrameStart froze it, file 1 shows
    // it one step later.
    Save(animationTimeStamp, animationFrameNo);
    ++animationFrameNo;
    Time::SetScale(1);
    RunOneFrame(effectObj->Lifetime()).Forget();
}

Task<> AnimationCaptureUtils::RunOneFrame(CancellationToken token)
{
    // The effect runs to the end of the next drawn frame, then stands still again.
    co_await NextFrame(token);
    co_await EndOfFrame(token);
    // OnFrameEnd during the wait empties effectObj and sets the clock running. Without this test
    // the clock would stop again with no effect left to step.
    if (effectObj)
        Time::SetScale(0);
}

void AnimationCaptureUtils::OnFrameStop()
{
    Time::SetScale(0);
}

void AnimationCaptureUtils::OnFrameEnd()
{
    if (!effectObj)
        return;
    Time::SetScale(1);
    RestoreRates();
    SetRTShaderParticle(*effectObj, true);
    // The field is emptied as the effect goes, so a later press of Next or End returns at its
    // first test.
    std::exchange(effectObj, nullptr)->Destroy();
    OpenResultDialog(false).Forget();
}

void AnimationCaptureUtils::CaptureOneShot(Ref<Node> obj)
{
    avatarObj = obj;
    const std::string stem = Stem(obj->Name(), {}, DateTime::LocalNow());
    SetRTShader(*obj, false);
    StartCapture();
    // A failed write is only logged, so that the rates and shaders below are put back in that case
    // too.
    try {
        Save(stem, 0);
    } catch (const std::exception& error) {
        Log::Warning("The still could not be saved: {0}", error.what());
    }
    RestoreRates();
    SetRTShader(*obj, true);
}

} // namespace Verant::Pomlet
