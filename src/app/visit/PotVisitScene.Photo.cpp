#include "app/visit/PotVisitScene.h"

#include "app/field/PotLayouter.h"
#include "app/island/PotReloadButtonLayer.h"
#include "app/photo/PhotoHandler.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/visit/PotVisitCreatureController.h"
#include "engine/async/Wait.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include "enum/item_type.pb.h"
#include "pairwork/pairwork.pb.h"

#include <set>

// Photo mode on a visited island: what it hides and brings back of the island and its screens.
namespace Verant::Pomlet {

bool PotVisitScene::IsPhotoPlaying() const
{
    return photoHandler && photoHandler->IsPlay();
}

Task<> PotVisitScene::OpenPhotoMode()
{
    if (!photoHandler || !deviceCamera || !creatureController || IsPhotoPlaying())
        co_return;
    co_await photoHandler->Open({
        .creatureOperator = creatureController->Operator(),
        .deviceCamera = deviceCamera,
        .onReload = {this, [this] { OnReloadPhotMode(); }},
        .setTapBlock = {this, [this](bool block) { isButtonBlock = block; }},
        .getTapBlock = {this, [this] { return isButtonBlock; }},
        .onOtherUIOnOff = {this, [this](bool isOn) { PhotoOtherUIActive(isOn); }},
        .onIslandOnOff = {this, [this](bool isOn) { PhotoIslandActive(isOn); }},
        .onIslandBGOnOff = {this, [this](bool isOn) { PhotoIslandBgActive(isOn); }},
        .onBackHome = {this, [this] { return CheckReturnPotScene(); }},
    });
    if (isSouvenirPhoto)
        photoHandler->SetPairworkMode(pairworkTermNum);
    // The photos of a souvenir visit are of the pair partner's island.
    photoHandler->SetOtherCode(pairworkInfo ? pairworkInfo->pc_user_info().mycode() : otherInfo->user_info().mycode());
}

void PotVisitScene::PhotoOtherUIActive(bool isOn)
{
    UpdateUIVisibility(isOn);
    if (const Ref<PotReloadButtonLayer> reload = reloadButtonLayer.Lock())
        reload->GetNode().SetActive(isOn);
}

void PotVisitScene::PhotoIslandActive(bool isOn)
{
    if (potLayouter)
        potLayouter->SetHidden(!isOn);
}

void PotVisitScene::PhotoIslandBgActive(bool isOn)
{
    if (!potLayouter)
        return;
    for (const Ref<PotObject>& sky : potLayouter->FindAll(::item_type_enum::SKY))
        if (sky)
            sky->GetNode().SetActive(isOn);
}

void PotVisitScene::OnReloadPhotMode()
{
    if (isSouvenirPhoto) {
        ReturnPotScene().Forget();
        return;
    }
    // A visit to a player's shop comes back as a plain visit.
    if (Pot::IsMyShopVisit(m_visitType)) {
        Trellis::SceneArguments plain;
        for (const Trellis::SceneArgument& argument : sceneLoadArgs.All())
            if (argument.name != "visittype")
                plain.Add(argument);
        sceneLoadArgs = std::move(plain);
        m_visitType = Pot::VisitType::None;
    }
    SceneHandler().LoadScene(SceneType::PotVisit, sceneLoadArgs);
}

} // namespace Verant::Pomlet
