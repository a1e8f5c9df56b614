/*
 * Builds a column of debug widgets by copying templates into a scroll view, one node for each key.
 * The Add methods go through AddContent, which finds or copies the node, and then call Setup on
 * the widget they get back, so adding under a known key refreshes that widget instead of making a
 * second one. The map `contents` is the record of what is there: AddNode fills it, and the Remove
 * methods destroy the nodes and drop their entries. Update fits the panel's height to the column.
 */
#include "framework/develop/DebugContentHandler.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"

namespace Trellis::Develop {

REGISTER_COMPONENT(DebugContentHandler);

void DebugContentHandler::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    // The Add methods dereference their template and the scroll view without a check, so these
    // have to be set before the first widget is added.
    FIELDS(scrollRect, separateTemplate, textTemplate, buttonTemplate, buttonDoubleTemplate, floatKeypadTemplate,
           integerKeypadTemplate, dropdownTemplate, toggleTemplate, floatSliderTemplate, integerSliderTemplate,
           inputFieldTemplate, inputDateTemplate);
}

void DebugContentHandler::SetContentEnable(bool enable)
{
    _contentEnable = enable;
    // Only the scroll view's node is switched off, not this component's own. The entries in
    // `contents` stay, so widgets can be added, read and removed while the panel is folded.
    scrollRect->GetNode().SetActive(enable);
    // Folded, nothing of the column shows: not even its empty card.
    if (const Ref<Graphic> card = GetNode().Get<Graphic>())
        card->SetEnabled(enable);
}

// Returns the node already under the key whatever it was copied from; AddContent has to clear away
// a node of another kind first.
Ref<Node> DebugContentHandler::AddNode(const std::string& key, const Ref<Node>& original)
{
    if (const Ref<Node>* found = contents.Find(key))
        return *found;
    const Ref<Node> copy = Instantiate(original, Ref<Node>(scrollRect->Content()->GetNode()));
    // Folding hides the whole column: a control added meanwhile shows with the others when it unfolds.
    copy->SetActive(true);
    contents.Set(key, copy);
    return copy;
}

template<typename Widget>
Ref<Widget> DebugContentHandler::AddContent(const std::string& key, const Ref<Widget>& original)
{
    // A key that held another kind of widget gets the new kind.
    if (const Ref<Node>* found = contents.Find(key); found && !(*found)->template Get<Widget>())
        RemoveKey({key});
    // Get finds the widget on an old node too, because a node without this kind of widget was
    // removed just above.
    return AddNode(key, Ref<Node>(original->GetNode()))->template Get<Widget>();
}

void DebugContentHandler::AddSeparate(const std::string& key)
{
    AddContent(key, separateTemplate)->Setup(key);
}

// The key is also the text shown, so adding the same key again changes nothing visible. Another
// text needs another key.
void DebugContentHandler::AddText(const std::string& key)
{
    AddContent(key, textTemplate)->Setup(key);
}

// With the default colour, all zeros, the button's graphic keeps the colour it has.
void DebugContentHandler::AddButton(const std::string& key, const std::string& title, Callback<> onClick,
                                    const Color& color)
{
    AddContent(key, buttonTemplate)->Setup(title, std::move(onClick), color);
}

void DebugContentHandler::AddButtonDouble(const std::string& key, const std::string& left, const std::string& right,
                                          Callback<> onLeft, Callback<> onRight)
{
    AddContent(key, buttonDoubleTemplate)->Setup(left, right, std::move(onLeft), std::move(onRight));
}

void DebugContentHandler::AddFloatKeypad(const std::string& key, Callback<void(double)> onRun)
{
    AddContent(key, floatKeypadTemplate)->Setup(std::move(onRun));
}

void DebugContentHandler::AddIntegerKeypad(const std::string& key, Callback<void(std::int64_t)> onRun)
{
    AddContent(key, integerKeypadTemplate)->Setup(std::move(onRun));
}

void DebugContentHandler::AddDropdown(const std::string& key, std::vector<std::string> options,
                                      const std::string& defaultValue, Callback<void(int, std::string)> onChanged)
{
    AddContent(key, dropdownTemplate)->Setup(std::move(options), defaultValue, std::move(onChanged));
}

void DebugContentHandler::AddToggle(const std::string& key, const std::string& title, bool value,
                                    Callback<void(bool)> onChanged)
{
    AddContent(key, toggleTemplate)->Setup(title, value, std::move(onChanged));
}

void DebugContentHandler::AddFloatSlider(const std::string& key, float value, float min, float max,
                                         Callback<void(float)> onChanged)
{
    AddContent(key, floatSliderTemplate)->Setup(value, min, max, std::move(onChanged));
}

void DebugContentHandler::AddIntegerSlider(const std::string& key, int value, int min, int max,
                                           Callback<void(int)> onChanged)
{
    AddContent(key, integerSliderTemplate)->Setup(value, min, max, std::move(onChanged));
}

void DebugContentHandler::AddInputField(const std::string& key, Callback<void(std::string)> onEndEdit)
{
    AddContent(key, inputFieldTemplate)->Setup(key, std::move(onEndEdit));
}

void DebugContentHandler::AddInputDate(const std::string& key, Callback<void(DateTime)> onChanged)
{
    // The time is read at each call, so adding the same key again sets the field back to the
    // present moment.
    AddContent(key, inputDateTemplate)->Setup(std::move(onChanged), DateTime::LocalNow());
}

void DebugContentHandler::RemoveKey(const std::vector<std::string>& keys)
{
    for (const std::string& key : keys) {
        // `found` points into the map, so the node is destroyed before its entry goes. Unknown
        // keys are passed over, as is a key listed twice the second time.
        if (const Ref<Node>* found = contents.Find(key)) {
            (*found)->Destroy();
            contents.Remove(key);
        }
    }
}

void DebugContentHandler::RemoveAll()
{
    for (const auto& [key, widget] : contents)
        widget->Destroy();
    contents.Clear();
}

void DebugContentHandler::Update()
{
    RectTransform& root = scrollRect->Rectangle();
    // Content 250 units high makes the view 250 high; content of 900 stops at 600 and scrolls.
    // Doing this in Update lets the height follow widgets that come, go or change size.
    root.SetHeight(std::min(scrollRect->Content()->Height(), MaxHeight));
}

} // namespace Trellis::Develop
