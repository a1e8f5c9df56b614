#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "app/tutorial/TutorialDefine.h"
#include "engine/animation/Tween.h"
#include "engine/core/Callback.h"
#include "engine/reactive/Observable.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {
class Pomlet;
class PomletRawRenderer;
class Q7Button;
class Q7Image;
class Q7RawImage;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Tutorial {

/// One species of the list: its picture, and a mark on the one shown.
class TutorialSelectPomletLayoutItem : public Component {
public:
    void Describe(Fields& fields) override;
    void Setup(const TutorialSelectPomletLayoutData& data, Callback<void(std::string)> onSelect);
    void UpdateSelected(bool selected);
    const std::string& PomletId() const { return pomletId; }

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> selectButton;
    Ref<Q7RawImage> thumbnail;
    Ref<Node> selected;
    std::string pomletId;
    Callback<void(std::string)> onSelect;
};

/// The species that the lab hands out, each shown live as the player taps it; the submit button leads to the
/// individuals of the species shown, the back button (after a second) to the lab's door.
class TutorialSelectPomlet : public AbstractSubLayer {
public:
    /// Taps closer together than this are dropped, so that the creatures shown never overlap.
    static constexpr double SelectWaitTime = 0.3;
    static constexpr float FadeDuration = 0.2f;

    void Describe(Fields& fields) override;
    /// `onChange` is asked to show a species once the view has faded; `pomletCreated` says that it is shown.
    void Setup(std::vector<TutorialSelectPomletLayoutData> pomlets, Callback<> onSubmit, Callback<> onBack,
               Callback<void(std::string)> onChange, const Observable<Unit>& pomletCreated);
    /// Dims the screen behind the balloon.
    void SetEnableGray(bool enable);
    /// The submit button comes in.
    void EnterSubmitButton();
    /// Shows a species in the live view; the view fades in once `pomletCreated` says so.
    Task<Ref<Pomlet>> ShowPomlet(std::string pomletId, PomletAnimationType animation);
    /// Which species is shown now; empty when the list had none.
    const std::string& SelectedPomletId() const { return selectedPomletId; }
    bool IsFading() const;

protected:
    void OnCreate() override;
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason reason) override;

private:
    void OnSelectPomlet(const std::string& pomletId);
    void PlayFadeOut(const std::string& pomletId);
    void PlayFadeIn();
    Task<> EnableBackLater();

    Ref<RectTransform> bg;
    Ref<RectTransform> gray;
    Ref<RectTransform> header;
    Ref<RectTransform> footer;
    Ref<RectTransform> screenBg;
    Ref<Q7RawImage> rawImage;
    Ref<Text> message;
    Ref<Q7Button> submitButton;
    Ref<Q7Button> backButton;
    Ref<Animator> animator;
    Ref<Q7Image> fadeImage;
    Ref<Node> layout;
    Ref<TutorialSelectPomletLayoutItem> item;
    Ref<Node> tapBlocker;

    Callback<> onSubmit;
    Callback<> onBack;
    Callback<void(std::string)> onChange;
    Ref<PomletRawRenderer> renderer;
    std::vector<Ref<TutorialSelectPomletLayoutItem>> items;
    Sequence animationSequence;
    std::string selectedPomletId;
    double lastSelectTime = -1;
};

} // namespace Verant::Pomlet::Tutorial
