#pragma once

#include "app/Prelude.h"

#include <utility>
#include <vector>

namespace Engine {
class Material;
class Node;
class SpriteMesh;
class SpriteRenderer;
} // namespace Engine

namespace Verant::Pomlet {

class ColorTranslateSprite;

/// Shows which placed objects belong to an item: each swells and brightens for a tenth of a second, then shrinks back
/// and dims, and gets its own look back. Objects that flash at once share the flash and brighten together.
class PotObjectEmitter final : public Object {
public:
    static constexpr std::string_view AdditiveShaderName = "Sprites/Additive";
    static constexpr std::string_view DefaultShaderName = "Sprites/Default";

    /// Starts the effect and returns at once.
    void Emit(Weak<Node> target, float scale);
    /// Forgets the materials; the next effect makes new ones.
    void Clear();

    const Ref<Engine::Material>& Material();
    const Ref<Engine::Material>& SpriteDefaultMaterial();

private:
    using Remembered = std::vector<std::pair<Ref<Engine::SpriteRenderer>, Ref<Engine::Material>>>;
    struct Swapped {
        Remembered materials;
        std::vector<Ref<Engine::SpriteMesh>> meshes;
        /// Key-coloured sprites keep their own look and flash through their tint instead.
        std::vector<Ref<ColorTranslateSprite>> sprites;
    };

    Task<> Play(Weak<Node> target, float scale);
    Task<Swapped> ReplaceMaterialRecursively(Weak<Node> target);
    Task<> SetMaterialAdditiveColor(Weak<Node> target, float value, std::vector<Ref<Engine::SpriteMesh>> meshes,
                                    std::vector<Ref<ColorTranslateSprite>> sprites);
    Task<> RestoreMaterialRecursively(Weak<Node> target, Swapped swapped);

    Ref<Engine::Material> material;
    Ref<Engine::Material> spriteDefaultMaterial;
};

} // namespace Verant::Pomlet
