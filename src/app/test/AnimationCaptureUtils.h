#pragma once

#include "app/Prelude.h"
#include "engine/async/Cancellation.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class ArtRenderer;
class Material;
class Node;
class ParticleSystem;
} // namespace Engine

namespace Verant::Pomlet {

class DebugDialog;

/// The test scenes' way of turning what the main camera sees into pictures with a transparent background: a rig's
/// animation played once with every frame saved at a fixed frame rate, an effect frozen and stepped frame by frame, or
/// one still. Files go to "ScreenShots" in the data folder as "<stem>_<frame>.png". Each test scene keeps one for its
/// whole life; the options sit in its animation list, and the progress and result windows open from that list.
class AnimationCaptureUtils final : public Object {
public:
    static constexpr std::string_view FolderName = "ScreenShots";
    static constexpr float DefaultBlendTime = 0.1f;

    bool IsLoop() const { return isLoop; }
    void SetIsLoop(bool value) { isLoop = value; }
    bool IsSave() const { return isSave; }
    void SetIsSave(bool value) { isSave = value; }
    bool Is60FPS() const { return is60FPS; }
    void SetIs60FPS(bool value) { is60FPS = value; }
    bool IsShadow() const { return isShadow; }
    void SetIsShadow(bool value) { isShadow = value; }
    float AnimBlendTime() const { return animBlendTime; }
    void SetAnimBlendTime(float value) { animBlendTime = value; }

    /// The stem of the files of the capture that runs or ran last.
    const std::string& AnimationTimeStamp() const { return animationTimeStamp; }
    /// The number of the next frame to save; -1 once an animation capture has ended or been cancelled.
    int AnimationFrameNo() const { return animationFrameNo; }

    /// The animation capture's options on the scene's animation list, which the progress and result windows open from.
    void SetupDialog(DebugDialog& dialog);
    /// The frame-by-frame capture's controls.
    void SetupDialogFrame(DebugDialog& dialog);

    /// Begins saving every frame of `obj` under a new stem; the scene then plays `typ` once with `OnAnimationEnd` as
    /// its end and calls `OnAnimatinoNext`. `onCancel` runs after the developer cancels.
    void OnAnimationStart(Ref<Node> obj, const std::string& typ, Callback<> onCancel);
    /// Saves the next frame, and again at the end of every frame until the capture ends.
    void OnAnimatinoNext();
    void OnAnimationEnd();
    /// Ends the animation capture without its result window.
    void CancelAnimation();

    /// Freezes the effect for saving it one step at a time.
    void OnFrameStart(Ref<Node> obj);
    /// Saves the effect as it stands and lets it run one frame.
    void OnFrameNext();
    void OnFrameStop();
    /// Ends the frame-by-frame capture and destroys the effect.
    void OnFrameEnd();

    /// One still of `obj`.
    void CaptureOneShot(Ref<Node> obj);

    /// Fixes the game's frame rate and its clock's step to 30 or 60 frames a second.
    void StartCapture();
    void EndCapture();
    /// Gives the rig's shadow materials their forms for a transparent background, and without `IsShadow` hides the
    /// shadows; `reset` gives back exactly what the last swap changed, also where its object has gone meanwhile.
    void SetRTShader(Node& root, bool reset);
    /// The same for the materials of the effect's particles.
    void SetRTShaderParticle(Node& root, bool reset);
    /// Renders the main camera once over opaque black and writes the picture with straight alpha. Throws when the
    /// file cannot be written.
    void Save(const std::string& stem, int frameNo) const;

    /// The object's name without "(Clone)", the animation's name when there is one, and the time, joined by "_".
    static std::string Stem(std::string_view objectName, std::string_view animation, const DateTime& localTime);
    static Files::Path FramePath(const std::string& stem, int frameNo);

private:
    struct SwappedMaterial {
        Ref<Material> material;
        std::string from;
    };

    void RestoreRates();
    void CloseProgress();
    Task<> OpenProgressDialog();
    Task<> OpenResultDialog(bool animation);
    void FrameLoop();
    Task<> SaveAtEndOfNextFrame(CancellationToken token);
    Task<> RunOneFrame(CancellationToken token);
    void RestoreMaterials(std::vector<SwappedMaterial>& swapped);

    bool isLoop = false;
    bool isSave = false;
    bool is60FPS = false;
    bool isShadow = false;
    float animBlendTime = 0;
    std::string animationTimeStamp;
    int animationFrameNo = 0;
    int prevTargetFPS = 0;
    int prevCaptureFPS = 0;
    bool capturing = false;
    /// Counts the progress windows asked for, so that one that comes late for its capture closes.
    int progressNumber = 0;
    Weak<Node> avatarObj;
    Ref<Node> effectObj;
    Weak<DebugDialog> comfirmDebug;
    Weak<DebugDialog> cancelDebug;
    Weak<DebugDialog> parent;
    Callback<> onCancel;
    std::vector<SwappedMaterial> swappedRig;
    std::vector<Weak<ArtRenderer>> hiddenShadows;
    std::vector<SwappedMaterial> swappedParticles;
};

} // namespace Verant::Pomlet
