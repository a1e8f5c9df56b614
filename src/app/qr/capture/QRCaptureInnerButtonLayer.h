#pragma once

#include "app/photo/PhotoDef.h"
#include "app/qr/capture/QRCaptureControlLayer.h"
#include "engine/animation/Tween.h"

#include <vector>

namespace Engine {
class Animator;
}

namespace Verant::Pomlet {

class IGetQRHandlers;
class IslandHom;
class IslandPomlet;
class PhotoActionCommandLayer;
class Q7Button;
class PomletToggle;
class QRCaptureInnerButtonModel;
class QRCaptureProxy;
class ToggleSwitch;

/// What the capture controls keep between two visits of the capture screen while the card stays open.
class QRCaptureInnerButtonModelCache final : public Object {
public:
    explicit QRCaptureInnerButtonModelCache(const QRCaptureInnerButtonModel& model);

    const bool IsShowHom;
    const bool IsShowPomlet;
    const bool IsShowIsland;
    const float HomDefaultScale;
};

/// Which of the island's parts the card's picture shows.
class QRCaptureInnerButtonModel {
public:
    explicit QRCaptureInnerButtonModel(float homDefaultScale) : homDefaultScale(homDefaultScale) {}
    explicit QRCaptureInnerButtonModel(const QRCaptureInnerButtonModelCache& cache)
        : IsShowHom(cache.IsShowHom),
          IsShowPomlet(cache.IsShowPomlet),
          IsShowIsland(cache.IsShowIsland),
          homDefaultScale(cache.HomDefaultScale)
    {}

    Ref<QRCaptureInnerButtonModelCache> GenerateCache() const { return Make<QRCaptureInnerButtonModelCache>(*this); }
    float HomDefaultScale() const { return homDefaultScale; }

    bool IsShowHom = true;
    bool IsShowPomlet = true;
    bool IsShowIsland = true;
    bool IsOpenActionCommand = false;
    /// The avatars and creatures of the current pose command, pair by pair; either of a pair may be empty.
    std::vector<Ref<IslandHom>> TargetHom;
    std::vector<Ref<IslandPomlet>> TargetPomlet;
    PhotoDef::ActionCommandType PrevCommandType = PhotoDef::ActionCommandType::None;
    PhotoDef::ActionTargetType PrevTargetType = PhotoDef::ActionTargetType::None;
    /// When the last refusal was told, in scaled seconds; negative after a command that was carried out.
    double PrevNgToastTime = -1;
    /// A refusal of the same command and target is told once in this many seconds.
    static constexpr double NgToastTime = 2.0;

private:
    float homDefaultScale;
};

/// The buttons that show or hide the avatar, the creatures and the island's fixed objects.
class QRCaptureInnerButtonUIController : public Component {
public:
    /// How far the pose panel sits below where photo mode puts it.
    static constexpr float ActionCommandPositionOffset = -30.0f;

    QRCaptureInnerButtonUIController();
    ~QRCaptureInnerButtonUIController() override;

    void Init(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy);
    /// Closes the pose panel, if open, and turns its toggle off.
    void CloseActionCommand(CloseMode mode);
    Ref<QRCaptureInnerButtonModelCache> GetCache() const { return model->GenerateCache(); }
    const QRCaptureInnerButtonModel& Model() const { return *model; }

    void Describe(Fields& fields) override;

private:
    void OnClickVisibleHom() { ToggleVisible(model->IsShowHom); }
    void OnClickVisiblePomlet() { ToggleVisible(model->IsShowPomlet); }
    void OnClickVisibleIsland() { ToggleVisible(model->IsShowIsland); }
    /// Turns one of the three over and shows the island as the model now says.
    void ToggleVisible(bool& isShow);
    /// A pair change that plays holds the buttons.
    bool Blocked() const;
    void UpdateMarks();

    // Posing, with photo mode's panel.
    void OnClickActionButton(bool isOn);
    Task<> OpenActionCommand();
    void OnActionCommandButton(PhotoDef::ActionCommandType command, PhotoDef::ActionTargetCategory category,
                               PhotoDef::ActionTargetType target, PhotoDef::ActionNGType refusal);
    void SetActionCommandTarget(PhotoDef::ActionCommandType command, PhotoDef::ActionTargetCategory category,
                                PhotoDef::ActionTargetType target);
    void ActionCommandScale(bool isBig);
    void ActionCommandCombi();
    bool CharacterAttachChange(bool isMyAttach, float homDefaultScale);
    void AddToast(PhotoDef::ActionCommandType command, PhotoDef::ActionTargetType target,
                  PhotoDef::ActionNGType refusal);
    void PlaySe(SeType type) const;

    Ref<Q7Button> homVisibleButton;
    Ref<Node> homDisabledObject;
    Ref<Q7Button> pomletVisibleButton;
    Ref<Node> pomletDisabledObject;
    Ref<Q7Button> islandVisibleButton;
    Ref<Node> islandDisabledObject;
    Ref<PomletToggle> actionCommandButton;
    /// The toggle's look, with the states "open" and "close".
    Ref<Animator> actionCommandAnimator;
    std::unique_ptr<QRCaptureInnerButtonModel> model;
    Weak<IGetQRHandlers> handlers;
    Ref<QRCaptureProxy> proxy;
    Weak<PhotoActionCommandLayer> actionCommandLayer;
    bool actionCommandOpening = false;
};

/// The capture controls, over the island on `Middle`; the back key passes them to the capture screen.
class QRCaptureInnerButtonLayer : public QRCaptureControlLayer {
public:
    static Task<Ref<QRCaptureInnerButtonLayer>> Open(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy);
    /// Keeps the buttons' state in the proxy for the next visit, then closes.
    void CloseWithActionCommand(CloseMode mode);
    /// Shows or hides at once, with no transition.
    void ShowWithActionCommand(bool isShow);

    void Describe(Fields& fields) override;

private:
    Ref<QRCaptureInnerButtonUIController> uiController;
    Ref<QRCaptureProxy> proxy;
};

/// Lets the hide switch fade away while nobody touches the screen, and brings it back at the next touch. It runs only
/// while it is enabled, which is while the controls are hidden.
class QRHideButtonFader : public Component {
public:
    /// Seconds without a touch before the switch fades out, and seconds of each fade.
    static constexpr float FadeWaitime = 1.5f;
    static constexpr float FadeTime = 0.5f;

    void FadeIn();
    void FadeOut();
    /// Whether anything touches the screen in this frame.
    static bool IsTouched();

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Ref<CanvasGroup> canvasGroup;
    Tween fadeInTween;
    Tween fadeOutTween;
    float deltaTime = 0;
};

/// The switch that hides every control of the capture screen but itself, so that the island is seen whole.
class QRCaptureHideButtonLayer : public QRCaptureControlLayer {
public:
    using OnValueChangedCallback = Callback<void(bool)>;

    static Task<Ref<QRCaptureHideButtonLayer>> Open(Ref<IGetQRHandlers> handlers, OnValueChangedCallback onChanged);
    void Init(OnValueChangedCallback onChanged);
    /// True shows the controls.
    void OnValueChanged(bool isEnable);
    /// Away while a picture is taken.
    void SetVisible(bool isVisible);

    void Describe(Fields& fields) override;

private:
    Ref<ToggleSwitch> toggleSwitch;
    /// The switch with its marks.
    Ref<Node> switchObject;
    Ref<Node> iconOnEnable;
    Ref<Node> iconOnDisable;
    Ref<Node> iconOffEnable;
    Ref<Node> iconOffDisable;
    Ref<QRHideButtonFader> buttonFader;
    OnValueChangedCallback onValueChanged;
};

} // namespace Verant::Pomlet
