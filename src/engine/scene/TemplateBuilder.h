#pragma once

#include "engine/scene/Fields.h"
#include "engine/scene/TemplateDocument.h"

#include <deque>
#include <map>
#include <set>

namespace Engine {

/// Turns a template's text into its original tree of nodes. It makes all nodes and components first, then binds the
/// ids, then fills the attributes, so that a field may name any node of its file.
class TemplateBuilder {
public:
    explicit TemplateBuilder(AssetSource& source) : source(source) {}

    /// Throws an `AssetError` that names the file and the line.
    Ref<Node> Build(const TemplateDocument& document);

private:
    struct Scope;
    class Context;

    /// An attribute with its parameters and constants filled in.
    struct Setting {
        std::string name;
        std::string value;
        TemplateLine where;
        const Scope* scope;
    };

    /// One use of one file. Ids, parameters and slots belong to it.
    struct Scope {
        const TemplateDocument* document;
        Node* root;
        std::map<std::string, Setting, std::less<>> parameters = {};
        mutable std::map<std::string, Node*, std::less<>> ids = {};
        /// The element that uses the file, whose children fill the slots, and the scope that element is written in.
        const XmlElement* user = nullptr;
        Scope* userScope = nullptr;
        std::vector<std::string> seenSlots = {};
    };

    /// One of the elements that make up a node: the one written in place, the root of the file that it uses, and so on.
    struct Layer {
        const XmlElement* element;
        Scope* scope;
        std::vector<Setting> defaults = {};
        std::vector<Setting> settings = {};
    };

    /// Whom a setting speaks to. An attribute of an element, or a field given as its child, speaks to the element: it
    /// reaches the one component of the element that has a field of its name, or, for a shared field, every one that
    /// has it. Two components with a field of that name, unshared, make it unclear and are refused. A `<With.Tag>`'s
    /// attributes, and the element's value that a shared field hands on, speak to one component that is named.
    enum class Reach { Element, Component };

    struct Assignment {
        Node* node;
        Field field;
        Setting setting;
        /// Set when the field is given as an element and not as an attribute.
        const XmlElement* element = nullptr;
        /// The component whose field it is.
        const Component* component = nullptr;
        Reach reach = Reach::Component;
    };

    /// Where a node's element stands, and its tag.
    struct Origin {
        TemplateLine where;
        std::string_view tag;
    };

    struct IdUse {
        Node* node;
        Setting id;
    };

    // Reading elements (TemplateBuilder.Reading.cpp)
    std::vector<Layer> ReadLayers(const XmlElement& element, Scope& scope, Node& node);
    Layer ReadLayer(const XmlElement& element, Scope& scope) const;
    void ReadStyle(const Setting& names, std::string_view tag, std::vector<Setting>& into, int styleDepth) const;
    Scope& OpenFile(const Setting& path, Layer& user, Node& node);
    static void DeclareParameters(Scope& scope, Layer* user);
    static std::vector<Setting> ReadAttributes(const XmlElement& element, const TemplateDocument* document,
                                               const Scope& scope);
    static bool IsIncluded(const XmlElement& element, const Scope& scope);

    // Making nodes
    void BuildNode(const XmlElement& element, Scope& scope, Node& node);
    void AddComponents(const std::vector<Layer>& layers, Node& node, std::vector<Component*>& added);
    Component& AddComponent(Node& node, std::string_view tag, TemplateLine where);
    void BuildChildren(const XmlElement& parent, Scope& scope, Node& node, const std::string* slot);
    void FillSlot(const XmlElement& slot, Scope& scope, Node& node);
    void BuildUnslottedChildren(const Layer& layer, const Scope& usedFile, Node& node);
    void ApplyDetails(const XmlElement& element, Scope& scope, Node& node, const std::vector<Component*>& preferred);
    /// `isForElement` is false for the attributes of a `<With.Tag>`, which speak for that component alone.
    void Apply(const Setting& setting, Node& node, const std::vector<Component*>& preferred, bool isForElement = true);

    // Filling fields
    void BindId(const IdUse& use, bool isSecondChance);
    void Assign(void* address, const FieldType& type, const Setting& setting, const XmlElement* element, Node& node);
    void CheckRequiredFields(Node& node) const;
    void SettleReach();
    /// Refuses a setting that two components of its element could take.
    [[noreturn]] void FailUnclear(const Assignment& assignment, const Component& one, const Component& other) const;
    void ShareWithAddedComponents() const;

    AssetSource& source;
    std::vector<Ref<TemplateDocument>> documents;
    std::deque<Scope> scopes;
    std::vector<Assignment> assignments;
    std::vector<IdUse> idUses;
    std::map<const Node*, Origin> origins;
    /// The components that an attribute added, and the shared fields that a `<With.Tag>` set for its own.
    std::vector<Component*> implicitComponents;
    std::set<const void*> ownSharedFields;
    /// While an element's attributes are applied: its shared settings that none of its components took yet, since a
    /// later attribute may add the part that takes them.
    std::vector<Setting>* waitingSharedSettings = nullptr;
    int depth = 0;
};

} // namespace Engine
