/*
 * Switches the nodes of three lists on or off when the component starts, by comparing each list's
 * language code with the current one. Unlike ByLanguage, it does not fall back to English for
 * other languages.
 */
#include "app/localization/components/TranslateObject.h"

#include "app/localization/Languages.h"
#include "app/localization/LocalizeManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TranslateObject);

void TranslateObject::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(jaObjects, enObjects, twObjects);
}

void TranslateObject::OnStart()
{
    const std::string& language = LocalizeManager::Instance().CurrentLang();
    // A node in two groups ends as the later group leaves it.
    const std::pair<const std::vector<Ref<Node>>*, std::string_view> groups[] = {
        {&jaObjects, Q7Define::LanguageJapanese},
        {&enObjects, Q7Define::LanguageEnglish},
        {&twObjects, Q7Define::LanguageChineseTraditional},
    };
    // The groups point at the member lists, so nothing is copied; an empty list is simply passed
    // over.
    for (const auto& [objects, code] : groups) {
        for (const Ref<Node>& object : *objects) {
            if (object)
                object->SetActive(language == code);
        }
    }
}

} // namespace Verant::Pomlet
