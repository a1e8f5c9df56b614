/*
 * Shows a loading picture and holds back touches while a call is under way, keeping itself in
 * front of its siblings. Open adds the layer, then Init loads a seasonal picture if one applies
 * and SwitchActiveLoadingObject picks the one to show. Remove counts uses down and closes after a
 * short wait, while Clear closes at once whatever the count.
 */
#include "app/ui/system/ConnectingLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ConnectingLayer);

void ConnectingLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(normalLoadingObject, voxLoadingObject);
    OPTIONAL_FIELDS(skinDefine);
}

Task<Ref<ConnectingLayer>> ConnectingLayer::Open(Ref<ILayerHandler> layers, Ref<IUserModel> userModel, LoadingType type)
{
    const auto layer = co_await layers->AddLayerAsync<ConnectingLayer>(LayerType::Curtain, SubLayerType::Connecting);
    layer->Init(userModel.Get(), type);
    // This comes after Init because the seasonal picture made there has to be moved along with the
    // others.
    layer->KeepClearOfFooter(layers->Exists(LayerType::Back, SubLayerType::PomletMainFooter) ||
                             layers->Exists(LayerType::Back, SubLayerType::PotVisitFooter));
    co_return layer;
}

void ConnectingLayer::Init(const IUserModel* userModel, LoadingType type)
{
    loadingType = type;
    LoadSeasonalIfNeeded(userModel);
    SwitchActiveLoadingObject();
}

Task<> ConnectingLayer::OnOpen()
{
    stack = 0;
    normalLoadingObject->SetActive(false);
    voxLoadingObject->SetActive(false);
    // It holds back touches from the frame it is asked for, not only once it has opened as other screens do: a call
    // is under way.
    SetInteractable(true);
    co_await AbstractSubLayer::OnOpen();
}

Task<> ConnectingLayer::OnClose(CloseMode mode)
{
    isClosing = true;
    co_await AbstractSubLayer::OnClose(mode);
}

void ConnectingLayer::OnChangeSiblingIndex(int distanceFromFront)
{
    AbstractSubLayer::OnChangeSiblingIndex(distanceFromFront);
    if (distanceFromFront != 0)
        MoveFront();
}

void ConnectingLayer::LoadSeasonalIfNeeded(const IUserModel* userModel)
{
    // A layer makes at most one seasonal picture, and none for Vox, which has its own object.
    if (loadingType == LoadingType::Vox || !skinDefine || seasonalLoadingObject)
        return;
    // A missing user model or an empty name counts as signed out, and the skin is then chosen by
    // the current time.
    const bool signedIn = userModel && !userModel->Account().HomName().Value().empty();
    const PomletSkinSetting* skin = signedIn ? skinDefine->GetSkin({}) : skinDefine->GetSkinAtTime(DateTime::UtcNow());
    if (skin && skin->loadingSkin)
        seasonalLoadingObject = skin->loadingSkin->Instantiate(&GetNode());
}

void ConnectingLayer::SwitchActiveLoadingObject()
{
    const bool vox = loadingType == LoadingType::Vox;
    // The seasonal picture takes the normal one's place, so at most one of the three is active,
    // and none while aside.
    normalLoadingObject->SetActive(!isAside && !vox && !seasonalLoadingObject);
    voxLoadingObject->SetActive(!isAside && vox);
    if (seasonalLoadingObject)
        seasonalLoadingObject->SetActive(!isAside && !vox);
}

void ConnectingLayer::SetAside(bool aside)
{
    if (aside == isAside)
        return;
    isAside = aside;
    SwitchActiveLoadingObject();
    // Once closing has begun, touches are left as they are, so coming back from aside does not
    // block them again.
    if (!HasBegunClosing())
        SetInteractable(!aside);
}

void ConnectingLayer::KeepClearOfFooter(bool footerUp)
{
    if (footerUp == lifted)
        return;
    lifted = footerUp;
    // The shift is relative, so the check above matters: lifting twice without it would add
    // FooterClearance twice, and lowering once would take back only half.
    const float shift = footerUp ? FooterClearance : -FooterClearance;
    for (Node* object : {normalLoadingObject.Get(), voxLoadingObject.Get(), seasonalLoadingObject.Get()}) {
        if (object) {
            RectTransform& rectangle = *RectTransform::Of(*object);
            rectangle.SetAnchoredY(rectangle.AnchoredPosition().y + shift);
        }
    }
}

void ConnectingLayer::Remove()
{
    // Held at 0, so a surplus Remove does not cancel out a later use.
    stack = std::max(0, stack - 1);
    if (stack == 0)
        ReleaseAfterFrames().Forget();
}

Task<> ConnectingLayer::ReleaseAfterFrames()
{
    co_await DelayFrames(ReleaseFrames, Lifetime());
    // The count is read again after the wait: if it has risen in those frames, the layer stays
    // open.
    if (stack < 1)
        Close();
}

void ConnectingLayer::Clear()
{
    Close();
}

} // namespace Verant::Pomlet
