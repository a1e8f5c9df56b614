/*
 * Lends the island's creatures, camera and screens to the photo handler and carries out what it
 * asks back. OpenPhotoMode hands over the callbacks through which the handler hides and shows the
 * interface, the island and its sky, blocks taps and reloads. SetupPairCreatures turns the
 * partner's data into the two parameter sets from which the creature controller makes the pair. A
 * reload ends in a fresh load of the visit, or for a souvenir photo in the way home.
 */
#include "app/visit/PotVisitScene.h"

#include "app/core/TimeUtility.h"
#include "app/creatures/IslandDefine.h"
#include "app/field/PotLayouter.h"
#include "app/island/PotReloadButtonLayer.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/myshop/MyShopHandler.h"
#include "app/photo/PhotoHandler.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/visit/PotVisitCreatureController.h"
#include "engine/async/Wait.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include "common/common_simpleinfo.pb.h"
#include "enum/item_type.pb.h"
#include "fashion/fashion.pb.h"
#include "master/pomlet_master.pb.h"
#include "pairwork/pairwork.pb.h"

#include <set>

// Photo mode on a visited island: what it hides and brings back of the island and its screens, and the pair partner
// who stands beside the visitor for a souvenir photo.
namespace Verant::Pomlet {

bool PotVisitScene::IsPhotoPlaying() const
{
    return photoHandler && photoHandler->IsPlay();
}

bool PotVisitScene::IsIslandCovered() const
{
    return IsPhotoPlaying() || (myShopHandler && myShopHandler->IsMyShop().Value());
}

Task<> PotVisitScene::OpenPhotoMode()
{
    // Nothing opens until handler, camera and creatures are all there, and a call while photo mode
    // plays is dropped.
    if (!photoHandler || !deviceCamera || !creatureController || IsPhotoPlaying())
        co_return;
    // The handler sets and reads the visit's own isButtonBlock, so both sides share one tap lock.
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

Task<> PotVisitScene::SetupPairCreatures(Ref<const ::pairwork::GetIslandForSouvenirPhotoReply> pair)
{
    using Pot::Define;
    // The partner stands for the photo with the first creature of their list, in the outfit the pair work tells.
    const ::common::SimpleUserInfo& partner = pair->pc_user_info();
    // A partner without creatures gets no hom either, since both are made by the one call at the
    // end.
    if (partner.pomlet_list().empty())
        co_return;
    const ::common::SimplePomletInfo& entry = partner.pomlet_list(0);
    IslandHom::CreateParameter hom;
    hom.name = partner.hom().name();
    if (pair->has_pc_hom_coord())
        hom.coordinate = std::make_shared<const ::fashion::Coordinate>(pair->pc_hom_coord());
    // Both tables are read at the same index, so that place and facing belong together; the
    // creature below is given the same two values.
    hom.position = Define::PairWorkOtherPosition.at(2);
    hom.direction = Define::PairWorkOtherDirection.at(2);
    const std::optional<BodyColors> colors =
        entry.has_color() ? std::optional(Pomlet::ToColorArray(entry.color())) : std::nullopt;
    // An entry without a colour leaves pomletColors as it was, and the creature below gets the
    // same empty colors.
    if (colors)
        hom.pomletColors.assign(colors->begin(), colors->end());

    IslandPomlet::CreateParameter pomlet;
    pomlet.pomletId = entry.pomlet_id();
    pomlet.name = entry.name();
    // The partner's birthday is told by this device's calendar.
    pomlet.timeZone = TimeUtility::GetLocalTimeZoneOffsetToUtc();
    // The zone has to be set by now, as the conversion reads it. A birth_time of 0 counts as
    // unknown and leaves birthDate unset.
    if (entry.birth_time() > 0)
        pomlet.birthDate =
            TimeUtility::ToLocalTime(DateTime::FromUnixMilliseconds(entry.birth_time()), pomlet.timeZone);
    for (const auto& item : entry.wearing_items())
        pomlet.wearingItems.push_back(item.id());
    pomlet.position = hom.position;
    pomlet.direction = hom.direction;
    pomlet.colors = colors;
    pomlet.satiation = 100;
    if (entry.has_size())
        pomlet.pomletSizeInfo = entry.size().size();
    // An id that the master data does not know leaves the category at its default, and the
    // creature is still made.
    if (const auto species = Master().Pomlet().GetOrDefault(entry.pomlet_id()))
        pomlet.pomletCategory = static_cast<int>(species->category());
    co_await creatureController->CreatePairCreatureAsync(std::move(hom), std::move(pomlet));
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
    // Only the sky objects are switched here; the island as a whole goes through
    // PhotoIslandActive.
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
        // The arguments are copied over without visittype, since the next load is handed this
        // list: one with a mycode and a visittype keeps just the mycode. m_visitType is cleared
        // along with it, so that the two agree.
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
