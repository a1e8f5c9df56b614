#include "support/game/ScreenTest.h"

#include "app/localization/LocalizeManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet {

namespace {

using TemplateGallery = ScreenTest;

constexpr const char* Languages[] = {"ja", "en", "zh-TW"};

/// "UI/Pomlet/System/PopupLayer" as a file name.
std::string PictureName(std::string_view path, std::string_view language)
{
    std::string name(path.substr(path.find('/') + 1));
    std::ranges::replace(name, '/', '.');
    return name + "-" + std::string(language);
}

bool HasTemplate(SubLayerType type)
{
    const std::string_view path = ToResourcePath(type);
    return !path.empty() && Resources::BuiltIn().Contains(std::string(path) + ".xml");
}

} // namespace

// Every template reads without a mistake, and every screen opens, bare, in each language. Its pictures are in
// build/screenshots/TemplateGallery: look at them after changing a screen.
TEST_F(TemplateGallery, EveryScreenOpensInEveryLanguage)
{
    for (const std::string& file : Resources::BuiltIn().List("UI")) {
        if (file.ends_with(".xml") && !file.starts_with("UI/Theme/")) {
            SCOPED_TRACE(file);
            EXPECT_NO_THROW(Resources::Load<Template>(file));
        }
    }

    for (const char* language : Languages) {
        LocalizeManager::Instance().SetCurrentLang(language);
        for (int index = 1; index < SubLayerTypeCount; ++index) {
            const auto type = static_cast<SubLayerType>(index);
            if (!HasTemplate(type))
                continue;
            SCOPED_TRACE(EnumName(type));
            Await(layers->AddLayerOverlappingAsync(LayerType::Front, type));
            Advance(1);
            Screenshot(PictureName(ToResourcePath(type), language));
            Await(layers->ClearLayerAsync(LayerType::Front));
            Step(2);
        }
    }
}

} // namespace Verant::Pomlet
