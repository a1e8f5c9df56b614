#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

class IGetQRHandlers;
class Q7Button;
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

private:
    float homDefaultScale;
};

/// The buttons that show or hide the avatar, the creatures and the island's fixed objects.
class QRCaptureInnerButtonUIController : public Component {
public:
    QRCaptureInnerButtonUIController();
    ~QRCaptureInnerButtonUIController() override;

    void Init(Ref<QRCaptureProxy> proxy);
    Ref<QRCaptureInnerButtonModelCache> GetCache() const { return model->GenerateCache(); }
    const QRCaptureInnerButtonModel& Model() const { return *model; }

    void Describe(Fields& fields) override;

private:
    void OnClickVisibleHom();
    void OnClickVisiblePomlet();
    void OnClickVisibleIsland();
    /// A pair change that plays holds the buttons.
    bool Blocked() const;
    void UpdateMarks();

    Ref<Q7Button> homVisibleButton;
    Ref<Node> homDisabledObject;
    Ref<Q7Button> pomletVisibleButton;
    Ref<Node> pomletDisabledObject;
    Ref<Q7Button> islandVisibleButton;
    Ref<Node> islandDisabledObject;
    std::unique_ptr<QRCaptureInnerButtonModel> model;
    Ref<QRCaptureProxy> proxy;
};

/// The capture controls, over the island on `Middle`; the back key passes them to the capture screen.
class QRCaptureInnerButtonLayer : public AbstractSubLayer {
public:
    static Task<Ref<QRCaptureInnerButtonLayer>> Open(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy);
    /// Keeps the buttons' state in the proxy for the next visit, then closes.
    void CloseWithActionCommand(CloseMode mode);
    /// Shows or hides at once, with no transition.
    void ShowWithActionCommand(bool isShow);

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::FADE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::FADE_OUT; }
    Task<> OnOpen() override;

private:
    Ref<QRCaptureInnerButtonUIController> uiController;
    Ref<QRCaptureProxy> proxy;
};

/// The switch that hides every control of the capture screen but itself, so that the island is seen whole.
class QRCaptureHideButtonLayer : public AbstractSubLayer {
public:
    using OnValueChangedCallback = Callback<void(bool)>;

    static Task<Ref<QRCaptureHideButtonLayer>> Open(Ref<IGetQRHandlers> handlers, OnValueChangedCallback onChanged);
    void Init(OnValueChangedCallback onChanged);
    /// True shows the controls.
    void OnValueChanged(bool isEnable);
    /// Away while a picture is taken.
    void SetVisible(bool isVisible);

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::FADE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::FADE_OUT; }
    Task<> OnOpen() override;

private:
    Ref<ToggleSwitch> toggleSwitch;
    Ref<Node> iconOnEnable;
    Ref<Node> iconOnDisable;
    Ref<Node> iconOffEnable;
    Ref<Node> iconOffDisable;
    OnValueChangedCallback onValueChanged;
};

} // namespace Verant::Pomlet
