/*
 * Registers two loaders for the same XML files: one parses the text, the other builds a node tree
 * from that parsed document, requested through the same source.
 */
#include "engine/scene/Template.h"

#include "engine/assets/AssetSource.h"
#include "engine/scene/TemplateBuilder.h"

namespace Engine {

namespace {

Ref<TemplateDocument> LoadDocument(const AssetFile& file)
{
    const auto document = Make<TemplateDocument>();
    document->path = file.path;
    document->root = ParseXml(file.ReadBytes(), file.path);
    return document;
}

Ref<Template> LoadTemplate(const AssetFile& file)
{
    return Make<Template>(TemplateBuilder(file.source).Build(*file.source.Load<TemplateDocument>(file.path)));
}

} // namespace

REGISTER_ASSET_LOADER(TemplateDocument, ".xml", LoadDocument);
REGISTER_ASSET_LOADER(Template, ".xml", LoadTemplate);

// Root relies on this never returning, since it has no value to give afterwards.
void Template::ThrowWrongRoot() const
{
    throw AssetError("The root of the template \"{0}\" is not the component that was asked for.", Name());
}

} // namespace Engine
