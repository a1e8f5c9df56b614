#pragma once

#include "app/core/LoadingDefine.h"
#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

class ILayerHandler;
class IUserModel;
class PomletSkinDefine;

/// The connecting indicator: an animation over everything, up for as long as one of the flows that asked for it still
/// runs. Only the layer handler opens it and counts; everybody else holds it through the layer handler:
///
///     const auto connecting = co_await LayerHandler().HoldLoading();
///
/// It swallows the back key and stays in front of the curtain and the progress screen.
class ConnectingLayer : public AbstractSubLayer {
public:
    /// How long it stays after the last release, so that back-to-back calls do not make it blink.
    static constexpr int ReleaseFrames = 2;
    /// How far it rises when a footer is along the bottom, so that it leaves the footer's labels readable.
    static constexpr float FooterClearance = 128;

    /// Opens it on `Curtain`, or brings the open one to the front, and shows the animation of the type and season.
    /// `userModel` may be null before anybody has signed in.
    static Task<Ref<ConnectingLayer>> Open(Ref<ILayerHandler> layers, Ref<IUserModel> userModel, LoadingType type);

    /// Adds one request.
    void Add() { ++stack; }
    /// Takes one off; after the last, it closes a moment later unless somebody asks again.
    void Remove();
    /// Closes it at once, however many requests there are.
    void Clear();
    /// Hides it and lets touches and the back key pass, keeping its count, or brings it back.
    void SetAside(bool aside);

    int Stack() const { return stack; }
    bool IsClosing() const { return isClosing; }
    LoadingType GetLoadingType() const { return loadingType; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason) override {}
    bool IgnoreBack() const override { return isAside; }
    bool InteractableAfterOpen() const override { return !isAside; }
    void OnChangeSiblingIndex(int distanceFromFront) override;

private:
    void Init(const IUserModel* userModel, LoadingType type);
    void LoadSeasonalIfNeeded(const IUserModel* userModel);
    void SwitchActiveLoadingObject();
    void KeepClearOfFooter(bool footerUp);
    Task<> ReleaseAfterFrames();

    Ref<Node> normalLoadingObject;
    Ref<Node> voxLoadingObject;
    Ref<PomletSkinDefine> skinDefine;
    Ref<Node> seasonalLoadingObject;
    bool lifted = false;

    int stack = 0;
    bool isClosing = false;
    bool isAside = false;
    LoadingType loadingType = LoadingType::Normal;
};

} // namespace Verant::Pomlet
