/*
 * Flashes an item once and checks its look during and after: materials, tint and scale change
 * while the flash runs and return to what they were. An emission works on the item through a weak
 * reference, so the item may disappear before or during the flash.
 */
#include "support/EngineTest.h"

#include "app/field/PotObjectEmitter.h"
#include "app/rigs/color/ColorTranslateSprite.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

using namespace Verant::Pomlet;

namespace {

class PotObjectEmitterTest : public Engine::EngineTest {
protected:
    Ref<PotObjectEmitter> emitter = Make<PotObjectEmitter>();
    Ref<Node> item = Node::Create("item");
    Ref<SpriteRenderer> plain = Node::Create("plain", item)->Add<SpriteRenderer>();
    Ref<SpriteRenderer> keyed = Node::Create("keyed", item)->Add<SpriteRenderer>();
};

} // namespace

TEST_F(PotObjectEmitterTest, APlainSpriteFlashesThroughTheSharedMaterialAndAKeyColouredOneThroughItsTint)
{
    // It has the same shader as the flash, so the checks below compare the material objects and
    // not their shaders.
    const auto own = Make<Material>(PotObjectEmitter::DefaultShaderName);
    plain->SetMaterial(own);
    const auto sprite = keyed->GetNode().Add<ColorTranslateSprite>();
    // Read after the colour component is added, so that a change of material made by adding it is
    // not taken for one made by the flash.
    const auto keyedMaterial = keyed->GetMaterial();

    emitter->Emit(Weak(item), 1.05f);
    Advance(0.05);
    EXPECT_EQ(plain->GetMaterial(), emitter->Material());
    EXPECT_EQ(keyed->GetMaterial(), keyedMaterial) << "its key colours stay";
    EXPECT_EQ(sprite->Params().blendType, 1);
    EXPECT_GT(sprite->TintColor().r, 0);
    EXPECT_GT(item->LocalScale().x, 1);

    // Well past the end of the flash, when the saved material, blend type, tint and scale must be
    // back.
    Advance(0.5);
    EXPECT_EQ(plain->GetMaterial(), own);
    EXPECT_EQ(keyed->GetMaterial(), keyedMaterial);
    EXPECT_EQ(sprite->Params().blendType, 0);
    EXPECT_EQ(sprite->TintColor(), Color::White());
    EXPECT_FLOAT_EQ(item->LocalScale().x, 1);
}

TEST_F(PotObjectEmitterTest, AnObjectGoneBeforeOrDuringTheFlashIsLeftAlone)
{
    emitter->Emit(Weak<Node>(), 1.05f);
    // Emitting for an empty reference just before must not keep this second emission from
    // starting.
    emitter->Emit(Weak(item), 1.05f);
    Step();
    item->Destroy();
    EXPECT_NO_THROW(Advance(0.5)) << "the waiting steps find nothing and stop";
}
