/*
 * Loads each effect bundle from the content folder, places it in a grid before one camera, starts
 * it and takes a single screenshot. The folder listing supplies the cases, so a new bundle is
 * covered without a change here. A bundle passes if its template loads and it holds either an
 * effect component to play or at least a renderer.
 */
#include "support/UiTest.h"

#include "app/park/zodovodi/action/TeachZodOvodiBoardObject.h"
#include "app/park/zodovodi/effect/FlowerParticleEffectComponent.h"
#include "engine/assets/FolderSource.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <filesystem>

namespace Verant::Pomlet::Park {
namespace {

std::filesystem::path EffectFolder()
{
    return Resources::ContentFolder() / "remote/effect";
}

/// The effect bundles that ship with the game, each as "group/name".
std::vector<std::string> EffectNames()
{
    std::vector<std::string> names;
    for (const auto& group : std::filesystem::directory_iterator(EffectFolder())) {
        // The common folder holds pictures shared by the bundles and no effect of its own; the
        // fixture adds it to the source separately.
        if (!group.is_directory() || group.path().filename() == "common")
            continue;
        for (const auto& bundle : std::filesystem::directory_iterator(group.path()))
            names.push_back(group.path().filename().string() + "/" + bundle.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted to give each effect the same
    // grid cell on every machine and keep the screenshots comparable.
    std::ranges::sort(names);
    return names;
}

/// Every trick effect played side by side, as its bundle and the shared pictures give it.
class ZodOvodiEffectArtTest : public UiTest {
protected:
    ZodOvodiEffectArtTest()
    {
        SortingLayer::Define({"Default", "Pot"});
        const auto camera = cameraNode->Add<Camera>();
        camera->SetMain(true);
        camera->SetSize(9);
        camera->SetPlanes(-1, 11);
        camera->SetBackgroundColor(Color::FromRgb(0xCFE8C0));
        cameraNode->SetLocalPosition({0, 0, -5});
        source->AddFolder(EffectFolder() / "common");
        for (const std::string& name : EffectNames())
            source->AddFolder(EffectFolder() / name);
    }

    Ref<Node> cameraNode = Node::Create("camera");
    Ref<Node> stage = Node::Create("stage");
    Ref<FolderSource> source = Make<FolderSource>(std::vector<std::filesystem::path>{});
};

TEST_F(ZodOvodiEffectArtTest, EveryEffectLoadsAndPlays)
{
    const std::vector<std::string> names = EffectNames();
    // With no bundles the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(names.empty());
    int index = 0;
    for (const std::string& name : names) {
        // The folders were added by group and name, but the source is asked for the bare name:
        // "group/name" loads as "name".
        const std::string asset = name.substr(name.find('/') + 1);
        const Ref<Template> effectTemplate = source->Load<Template>(asset);
        ASSERT_TRUE(effectTemplate) << name;
        const Ref<Node> effect = effectTemplate->Instantiate(stage);
        // A board gets its text before it is played; the markup and the Japanese characters
        // exercise both in the picture.
        if (const auto board = effect->Get<TeachZodOvodiBoardObject>())
            board->Setup("<b>みんなで</b>おどろう", Vec3(0));
        const int column = index % 5;
        const int row = index / 5;
        // Five effects to a row, filled from the top left: index 7 is column 2 of row 1, at x 0
        // and y 5. The cell is added to the authored position, so an effect keeps its own offset.
        const Vec3 cell{-3.8 + 1.9 * column, 7.5 - 2.5 * row, 0};
        effect->SetLocalPosition(effect->LocalPosition() + cell);
        ++index;
        if (const auto flowers = effect->Get<FlowerParticleEffectComponent>()) {
            // A flower bed takes its count and radius from its caller, so both are given before
            // Play. The fixed seed of 7 keeps the sharing out of flowers the same between runs.
            flowers->SetMaxParticleCount(8, 7);
            flowers->SetRadius(0.8f);
        }
        if (const auto component = effect->GetInChildren<ZodOvodiActionEffectComponent>())
            component->Play();
        else
            EXPECT_TRUE(effect->GetInChildren<Renderer>()) << name << " shows nothing";
    }
    // The screenshot needs the effects under way, since right after Play some might not have drawn
    // anything yet.
    Advance(0.6);
    Screenshot("playing");
}

} // namespace
} // namespace Verant::Pomlet::Park
