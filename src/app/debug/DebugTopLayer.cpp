/*
 * Fills a scroll view with copies of one button template, one copy for each key, and hands the
 * text of the tapped button to the caller's callback. Setup may run again: it clears the old
 * buttons first.
 */
#include "app/debug/DebugTopLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DebugTopLayer);

void DebugTopLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(buttonTemplate, scrollRect);
}

void DebugTopLayer::Setup(const std::vector<std::string>& keys, Callback<void(const std::string&)> onSelect)
{
    const Ref<Node> content(scrollRect->Content()->GetNode());
    // Whatever lies in the content node goes, so nothing that must survive, the template included,
    // may be kept there.
    content->DestroyChildren();
    for (const std::string& key : keys) {
        const Ref<Q7Button> button = Instantiate(buttonTemplate, content);
        button->GetNode().SetActive(true);
        const Ref<Text> label = button->GetNode().FindDescendant("Text")->Get<Text>();
        label->SetText(key);
        // The key is read when tapped, so a label that changed meanwhile reports what it shows.
        button->OnClick(this, [label, onSelect] {
            // The label may be destroyed before a tap is handled; then the tap reports nothing.
            if (label)
                onSelect(label->GetText());
        });
    }
}

} // namespace Verant::Pomlet
