/*
 * Puts the art for the current language on the node's sprite mesh when the component starts;
 * nothing here reacts to a later change of language.
 */
#include "app/localization/components/TranslateSpriteMeshInstance.h"

#include "app/localization/components/LanguageChoice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TranslateSpriteMeshInstance);

void TranslateSpriteMeshInstance::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(jaSpriteMesh, enSpriteMesh, zhtwSpriteMesh);
}

void TranslateSpriteMeshInstance::OnStart()
{
    const auto mesh = GetNode().Get<SpriteMesh>();
    const Ref<Sprite>& sprite = ByLanguage(jaSpriteMesh, enSpriteMesh, zhtwSpriteMesh);
    // Without a mesh, or without art for the language, the mesh keeps what it had.
    if (mesh && sprite)
        mesh->SetSprite(sprite);
}

} // namespace Verant::Pomlet
