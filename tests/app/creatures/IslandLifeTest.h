#pragma once

#include "support/EngineTest.h"

#include "app/assets/AssetHandler.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/creatures/IslandDefine.h"
#include "app/field/CellMap.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/pomlet/PomletAssets.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "engine/assets/Resources.h"
#include "engine/net/Url.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"
#include "fashion/fashion.pb.h"

namespace Verant::Pomlet {

/// The player's avatar and creatures on an island of the packed bundles, with the stepped clock.
class IslandLifeTest : public EngineTest {
protected:
    IslandLifeTest()
    {
        SortingLayer::Define({"Default", "Pot", "PotUI"});
        assets =
            Make<AssetHandler>(FileUrl((Resources::BuildFolder() / "remote").string()), std::vector<std::string>{});
        ZizIviriza::SetManager(*assets);
        PomletCreator::SetManager(Make<BuiltBundleAssets>(), nullptr);
        island->SetLocalPosition({0, -6, 0});
    }

    void TearDown() override
    {
        if (controller)
            controller->Dispose();
        Advance(0.5); // Lets the clips asked for last finish loading.
        PomletCreator::Clear();
        PomletCreator::SetManager(nullptr, nullptr);
        ZizIviriza::Clear();
        assets->Dispose();
        EngineTest::TearDown();
    }

    /// Whether a figure stands inside the ground's ellipse. Between two cells near the rim, the cell nearest to it
    /// can lie just past the rim while the figure itself is on the ground.
    static bool StandsOnGround(const Node& figure)
    {
        const Vec2 offset = (Vec2(figure.WorldPosition()) - CellMap::GroundCentre) / CellMap::GroundHalfAxes;
        return glm::dot(offset, offset) <= 1.0f + 1e-4f;
    }

    static IslandPomlet::CreateParameter Creature(std::string uid, std::string species, glm::ivec2 cell, int satiation)
    {
        IslandPomlet::CreateParameter param;
        param.pomletUid = std::move(uid);
        param.pomletId = std::move(species);
        param.position = cell;
        param.direction = AvatarDef::Direction::LEFT_DOWN;
        param.self = true;
        param.satiation = satiation;
        return param;
    }

    void CreateIsland(std::vector<IslandPomlet::CreateParameter> pomlets, IslandCreatureController::Hooks hooks = {})
    {
        EXPECT_TRUE(Await(assets->LoadManifestAsync()));
        controller = Make<IslandCreatureController>(map, "Pot", 1.0f, island, nullptr, std::move(hooks));
        IslandHom::CreateParameter hom;
        hom.position = Pot::Define::MyPotPosition.at(1);
        hom.direction = Pot::Define::MyPotDirection.at(1);
        hom.self = true;
        hom.coordinate = std::make_shared<::fashion::Coordinate>(BasicOutfit());
        Await(controller->CreateCreatureAsync(hom, std::move(pomlets)));
    }

    /// The sample world's new player: a face and shoes, and the default clothes for the rest.
    static ::fashion::Coordinate BasicOutfit()
    {
        ::fashion::Coordinate coordinate;
        auto& wearing = *coordinate.mutable_wearing();
        int order = 1;
        for (auto [slot, id] : {std::pair{wearing.mutable_shape(), "0-1-001-F"},
                                {wearing.mutable_eye(), "0-1-002-F"},
                                {wearing.mutable_eyebrow(), "0-1-003-F"},
                                {wearing.mutable_nose(), "0-1-004-F"},
                                {wearing.mutable_mouth(), "0-1-005-F"},
                                {wearing.mutable_cheek(), "0-1-006-F"},
                                {wearing.mutable_shoes(), "0-0-004-F"}}) {
            slot->set_id(id);
            slot->set_order(order++);
        }
        auto& colors = *coordinate.mutable_color();
        colors.set_eye_index(24);
        colors.set_eye_brow_index(4);
        colors.set_cheek_index(4);
        return coordinate;
    }

    Ref<AssetHandler> assets;
    Ref<Node> island = Node::Create("island");
    CellMap map;
    Ref<IslandCreatureController> controller;
};

} // namespace Verant::Pomlet
