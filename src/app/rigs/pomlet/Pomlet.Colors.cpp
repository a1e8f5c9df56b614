/*
 * Recolours the creature by giving its meshes a source and a target colour triple, and swaps the
 * shader of its shadow mesh. Colours arrive as a protobuf message, become a BodyColors triple in
 * ToColorArray, and pass through the optional rules in bodyColorExtend before SetColor hands them
 * to each mesh. The source colours and blend factors are shared state that must be set before
 * SetColor runs.
 */
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/color/ColorTranslateSprite.h"
#include "common/common_pomlet.pb.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteMesh.h"

namespace Verant::Pomlet {

namespace {

Color FromProto(const common::ProtoColor& color)
{
    // Only the low eight bits of a channel count, so 255 stays 255 but 256 becomes 0.
    const auto byte = [](std::uint32_t channel) { return static_cast<int>(channel & 255); };
    return Color::FromBytes(byte(color.red()), byte(color.green()), byte(color.blue()), byte(color.alpha()));
}

/// Meshes that keep their own colours: marked parts and the shadow.
bool KeepsOwnColors(const std::string& name)
{
    return name.ends_with("1_2") || name.ends_with("1_3") || name.ends_with("#F") || name == "m_SDW";
}

} // namespace

BodyColors Pomlet::ToColorArray(const common::PomletColor& color)
{
    return {FromProto(color.base_color()), FromProto(color.sub_color_1()), FromProto(color.sub_color_2())};
}

void Pomlet::SetColor(const BodyColors& colors)
{
    const Ref<PomletBodyColorExtend> rules = bodyColorExtend.Lock();
    // SetupComponent fetches the rules; while there are none, the colours are used as given.
    currentColor = rules ? rules->GetHsvColor(defaultColor, colors) : colors;
    const Ref<Node> meshes = FindChildNode(GetNode(), AvatarDef::MeshRoot, false);
    if (!meshes)
        return;
    // Inactive meshes are included because the side hidden by the current flip must have the right
    // colours when it is shown later.
    for (const Ref<SpriteMesh>& mesh : meshes->GetAllInChildren<SpriteMesh>(Search::IncludeInactive)) {
        if (KeepsOwnColors(mesh->Name()))
            continue;
        // The component is added on the first call and reused afterwards, so recolouring
        // repeatedly does not stack components.
        ColorTranslateParams& params = mesh->GetNode().GetOrAdd<ColorTranslateMesh>()->params;
        params.colorTransActive = true;
        params.multiTexActive0 = params.multiTexActive1 = params.multiTexActive2 = params.multiTexActiveE = false;
        params.srcColor1 = srcColor[0];
        params.srcColor2 = srcColor[1];
        params.srcColor3 = srcColor[2];
        params.dstColor1 = currentColor[0];
        params.dstColor2 = currentColor[1];
        params.dstColor3 = currentColor[2];
        params.blendSrcColor = blendSrcColor;
        params.blendDstColor = blendDstColor;
        params.blendSrcAlpha = blendSrcAlpha;
        params.blendDstAlpha = blendDstAlpha;
        // Refresh comes last, once every parameter of this mesh has been written.
        mesh->Get<ColorTranslateMesh>()->Refresh();
    }
}

std::vector<int> Pomlet::GetHsvIndices() const
{
    const Ref<PomletBodyColorExtend> rules = bodyColorExtend.Lock();
    return rules ? rules->GetHsvIndices() : std::vector<int>{};
}

void Pomlet::SetShaderForRenderTexture()
{
    const Ref<Node> meshes = FindChildNode(GetNode(), AvatarDef::MeshRoot, false);
    if (!meshes)
        return;
    for (const Ref<SpriteMesh>& mesh : meshes->GetAllInChildren<SpriteMesh>(Search::IncludeInactive)) {
        if (mesh->Name() == "m_SDW") {
            // The key-colour shader is what the rig's own name for it stands for here.
            if (const Ref<Material>& material = mesh->GetMaterial())
                material->SetShader(Shader::KeyColorName);
            else
                mesh->SetMaterial(Make<Material>(Shader::KeyColorName));
            // Only the first shadow mesh found is changed.
            return;
        }
    }
}

} // namespace Verant::Pomlet
