/*
 * Moves each listed node to the sibling position set for the current language, once, when the
 * component starts.
 */
#include "app/localization/components/TranslateSiblingIndex.h"

#include "app/localization/components/LanguageChoice.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TranslateSiblingIndex);

void LangSiblingIndexInfo::Describe(Fields& fields)
{
    FIELDS(trans, jaIndex, enIndex, zhtwIndex);
}

void TranslateSiblingIndex::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(siblingIndexList);
}

void TranslateSiblingIndex::OnStart()
{
    // With jaIndex 1 and enIndex 0 a node goes to 1 in Japanese and to 0 in English; entries
    // without a node are skipped.
    for (const LangSiblingIndexInfo& info : siblingIndexList) {
        if (info.trans)
            info.trans->SetSiblingIndex(ByLanguage(info.jaIndex, info.enIndex, info.zhtwIndex));
    }
}

} // namespace Verant::Pomlet
