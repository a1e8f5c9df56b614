/*
 * Builds a detached node tree from a parsed document in phases whose order matters. The recursive
 * BuildNode makes nodes and components, while field values and ids are merely recorded, in
 * `assignments` and `idUses`. Build then binds ids, settles which component each setting reaches,
 * parses the values into the fields, copies shared values to components that attributes added,
 * checks required fields and calls OnBuilt. The recorded entries hold raw pointers to nodes,
 * scopes and field addresses, so these have to stay in place until the last phase is done.
 */
#include "engine/scene/TemplateBuilder.h"

#include "engine/assets/AssetSource.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Strings.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <ranges>

namespace Engine {

namespace {

constexpr std::string_view ExtraComponentPrefix = "With.";
// Both limits stop a file that contains itself, directly or through others, which would recurse
// without end. Depth counts nested BuildNode calls; the node count covers the whole build.
constexpr int DeepestNode = 100;
constexpr std::size_t MostNodes = 20'000;

// Case decides what a child element is: `<width>` is a field, `<With.Text>` an extra component,
// and any other, such as `<Slot>`, counts as a node. The name must not be empty, since front() is
// read unchecked.
bool IsFieldElement(const XmlElement& element)
{
    return element.name.front() >= 'a' && element.name.front() <= 'z';
}

bool IsNodeElement(const XmlElement& element)
{
    return !IsFieldElement(element) && !element.name.starts_with(ExtraComponentPrefix);
}

// Returns a copy, because the pointer from Find belongs to the local Fields. The copy's address
// still points at the component's own field.
std::optional<Field> FindField(Component& component, std::string_view name)
{
    const Fields fields = Fields::Of(component);
    const Field* field = fields.Find(name);
    return field ? std::optional(*field) : std::nullopt;
}

/// A field and the component that it belongs to.
struct FoundField {
    Component* component;
    Field field;
};

/// The first field of that name among the node's components, the preferred ones' before the rest.
std::optional<FoundField> FindField(Node& node, const std::vector<Component*>& preferred, std::string_view name)
{
    for (Component* component : preferred) {
        if (auto field = FindField(*component, name))
            return FoundField{component, *field};
    }
    for (const auto& component : node.Components()) {
        if (auto field = FindField(*component, name))
            return FoundField{component.Get(), *field};
    }
    return std::nullopt;
}

std::string_view TagOf(const Component& component)
{
    const ComponentType* type = ComponentType::Find(component);
    return type ? type->tag : "a component";
}

template<typename T>
T Parsed(std::string_view text, T value = {})
{
    ParseField(text, value);
    return value;
}

/// Tells whether the name is one of the node's own attributes.
bool SetNodeAttribute(Node& node, std::string_view name, const std::string& value)
{
    // A rotation without a space is one angle about z: "90" gives (0, 0, 90), while "10 20 30" is
    // parsed as all three angles.
    if (name == "name")
        node.SetName(value);
    else if (name == "active")
        node.SetActive(Parsed<bool>(value));
    else if (name == "layer")
        node.SetLayerRecursively(RenderLayer(value));
    else if (name == "position")
        node.SetLocalPosition(Parsed(value, Vec3(0)));
    else if (name == "scale")
        node.SetLocalScale(Parsed(value, Vec3(1)));
    else if (name == "rotation")
        node.SetLocalEuler(Contains(value, " ") ? Parsed(value, Vec3(0)) : Vec3(0, 0, Parsed<float>(value)));
    else
        return false;
    return true;
}

/// Gives what the function throws a place and a field's name.
void Blaming(TemplateLine where, std::string_view field, FunctionRef<void()> function)
{
    // Catches Error alone; other exceptions pass through unchanged. Fail does not return, so after
    // this call the function has run to its end.
    try {
        function();
    } catch (const Error& error) {
        where.Fail(Format("\"{0}\": {1}", field, error.what()));
    }
}

} // namespace

// Given to a field type's Parse to resolve references. It holds references to its arguments and is
// made afresh for each parsed text, with the scope in which that text was written.
class TemplateBuilder::Context final : public FieldContext {
public:
    Context(AssetSource& source, const Scope& scope, Node& node) : source(source), scope(scope), node(node) {}

    AssetSource& Source() const override { return source; }

    // "#self" is the node being filled and "#root" the root of the current use of the file. For
    // "#panel/title", the id "panel" is looked up first and "title" is then sought below it.
    // Without the '#', the reference names a template asset and yields its prototype.
    Node& FindNode(std::string_view reference) const override
    {
        if (!reference.starts_with('#'))
            return source.Load<Template>(reference)->Prototype();
        const std::string_view id = reference.substr(1);
        if (id == "self" || id == "root")
            return id == "self" ? node : *scope.root;
        const auto slash = id.find('/');
        Ref<Node> found = FindNearest(id.substr(0, slash));
        if (found && slash != id.npos)
            found = found->FindDescendant(id.substr(slash + 1));
        if (!found)
            throw Error("there is no node \"{0}\"", reference);
        return *found;
    }

private:
    // Declared ids win over whatever FindDescendant finds for the same text. Each use of a file
    // has its own id map, so using one file twice causes no clash.
    Ref<Node> FindNearest(std::string_view id) const
    {
        const auto found = scope.ids.find(id);
        return found != scope.ids.end() ? found->second : scope.root->FindDescendant(id);
    }

    AssetSource& source;
    const Scope& scope;
    Node& node;
};

// The member lists are not cleared here, so each document needs a builder of its own.
Ref<Node> TemplateBuilder::Build(const TemplateDocument& document)
{
    const Ref<Node> root = Node::CreateDetached();
    // Any exception before Dismiss, even one from OnBuilt, destroys the half-built tree.
    ScopeGuard discard([&] { root->DestroyImmediately(); });

    // Settings keep pointers to their scope. A deque leaves existing elements in place when it
    // grows at the end, so later files can be opened without breaking those pointers.
    Scope& scope = scopes.emplace_back(Scope{&document, root.Get()});
    DeclareParameters(scope, nullptr);
    BuildNode(document.root, scope, *root);
    // Every id gets its first chance before any gets a second one. Otherwise an id from deeper
    // down could fill a required field that another id would claim as its nearest.
    for (const bool isSecondChance : {false, true}) {
        for (const IdUse& use : idUses)
            BindId(use, isSecondChance);
    }
    SettleReach();
    // Entries run in the order of recording, so of two plain values for one field the later stays.
    // Ids are bound already, so an attribute that names a node is parsed over the link that an id
    // made.
    for (const Assignment& assignment : assignments)
        Assign(assignment.field.address, *assignment.field.type, assignment.setting, assignment.element,
               *assignment.node);
    // This copies final values, so it has to follow the assignments, and it precedes the check so
    // that copied values count as filled. OnBuilt comes last and finds the fields of the whole
    // tree set.
    ShareWithAddedComponents();
    root->Visit([this](Node& node) { CheckRequiredFields(node); });
    for (const Ref<Component>& component : root->GetAllInChildren<Component>(Search::IncludeInactive))
        Blaming(origins.at(&component->GetNode()).where, component->Name(), [&] { component->OnBuilt(); });

    discard.Dismiss();
    return root;
}

// The node exists already and is filled in place. Of the layers, the first is the element as
// written and the last the root of the innermost file.
void TemplateBuilder::BuildNode(const XmlElement& element, Scope& scope, Node& node)
{
    const TemplateLine where{scope.document, element.line};
    // Registered before the limit check, so the node itself counts: the 20,000th passes and the
    // next fails. The tag is a view into the element's name, so the document must outlive the
    // build.
    origins.emplace(&node, Origin{where, element.name});
    if (++depth > DeepestNode || origins.size() > MostNodes)
        where.Fail("the template is too large, or contains itself");
    const ScopeGuard leave([this] { --depth; });

    const std::vector<Layer> layers = ReadLayers(element, scope, node);
    // Compared by address, so just the top element of the document gets the document's name. An
    // element that uses another file is named after its tag. A `name` or `id` applied below
    // replaces either.
    const bool isRoot = &element == &scope.document->root;
    node.SetName(isRoot ? scope.document->Name() : element.name);
    std::vector<Component*> preferred;
    AddComponents(layers, node, preferred);

    // The outermost layer speaks last, so it overrides the files that it builds on.
    const auto innermostFirst = layers | std::views::reverse;
    // Shared settings that find no taker wait here until every layer has been applied. The pointer
    // is cleared before the replay, so a setting that still finds none is dropped instead of being
    // pushed into the vector being walked.
    std::vector<Setting> waitingShared;
    waitingSharedSettings = &waitingShared;
    // The defaults of all layers go before the settings of any, so an outer default cannot
    // override what an inner file says outright.
    for (const Layer& layer : innermostFirst) {
        for (const Setting& setting : layer.defaults)
            Apply(setting, node, preferred);
    }
    // Within a layer the details go first. An attribute thus overrides a child element for the
    // same field, and a `<With.Tag>` has claimed its shared fields before the layer's attributes
    // spread theirs.
    for (const Layer& layer : innermostFirst) {
        ApplyDetails(*layer.element, *layer.scope, node, preferred);
        for (const Setting& setting : layer.settings)
            Apply(setting, node, preferred);
    }
    waitingSharedSettings = nullptr;
    for (const Setting& setting : waitingShared)
        Apply(setting, node, preferred);

    // The innermost file is built first, which fills its slots from the layers around it. The loop
    // then goes outwards, because each step needs the finished seenSlots of the file one layer
    // further in. With three layers, index is 1 and then 0; with one, the loop does not run.
    BuildChildren(*layers.back().element, *layers.back().scope, node, nullptr);
    for (auto index = layers.size() - 1; index-- > 0;)
        BuildUnslottedChildren(layers[index], *layers[index + 1].scope, node);
}

void TemplateBuilder::AddComponents(const std::vector<Layer>& layers, Node& node, std::vector<Component*>& added)
{
    // Where one layer's tag derives from another's, a single component serves both.
    std::vector<std::pair<const ComponentType*, Ref<Component>>> wanted;
    for (const Layer& layer : layers) {
        if (layer.element->name == "Node")
            continue;
        const ComponentType* type = ComponentType::Find(layer.element->name);
        if (!type) {
            const TemplateLine where{layer.scope->document, layer.element->line};
            where.Fail(Format("there is no component <{0}>", layer.element->name));
        }
        // With a tag Base outside and Derived inside, Base is created first and then erased when
        // Derived arrives. The other way round, Derived is an instance of Base already and nothing
        // is created.
        if (std::ranges::any_of(wanted, [type](const auto& other) { return type->isInstance(*other.second); }))
            continue;
        const Ref<Component> component = type->create();
        std::erase_if(wanted, [&](const auto& other) { return other.first->isInstance(*component); });
        wanted.emplace_back(type, component);
    }
    // A frame's components come first, so that those of its user find them and add no second ones.
    for (const auto& [type, component] : wanted | std::views::reverse) {
        // Searched anew for each type, since attaching an earlier component may have brought this
        // one along. Inserting at the front undoes the reversed walk: for outer A and inner B, B
        // is attached first, yet `added` ends as A, B, so the outermost tag's fields are
        // preferred.
        const auto present = std::ranges::find(node.Components(), type,
                                               [](const Ref<Component>& other) { return ComponentType::Find(*other); });
        const bool isNew = present == node.Components().end();
        added.insert(added.begin(), isNew ? component.Get() : present->Get());
        if (isNew)
            node.Attach(component);
    }
}

Component& TemplateBuilder::AddComponent(Node& node, std::string_view tag, TemplateLine where)
{
    const ComponentType* type = ComponentType::Find(tag);
    if (!type)
        where.Fail(Format("there is no component <{0}>", tag));
    // A component of a derived type serves as well, so the node gains none when one already fits.
    for (const auto& present : node.Components()) {
        if (type->isInstance(*present))
            return *present;
    }
    const Ref<Component> component = type->create();
    node.Attach(component);
    return *component;
}

// A null slot means that the parent uses no file at this level, so a `slot` attribute is an error.
// An empty name means the unnamed slot; children meant for other slots are then passed over in
// silence.
void TemplateBuilder::BuildChildren(const XmlElement& parent, Scope& scope, Node& node, const std::string* slot)
{
    for (const XmlElement& child : parent.children) {
        if (!IsNodeElement(child) || child.Get("slot") != (slot ? *slot : "") || !IsIncluded(child, scope)) {
            if (!slot && child.Find("slot"))
                TemplateLine{scope.document, child.line}.Fail("its parent uses no frame that could have a slot");
            continue;
        }
        // A Slot makes no node of its own: what fills it is placed directly under the current
        // node.
        if (child.name == "Slot")
            FillSlot(child, scope, node);
        else
            BuildNode(child, scope, *Node::Create({}, node));
    }
}

// The user's children are read in the scope where they are written, though their nodes land here.
// The slot's own children are the fallback when no node was added, which also covers a user whose
// children for this slot were all excluded, and a document without a user.
void TemplateBuilder::FillSlot(const XmlElement& slot, Scope& scope, Node& node)
{
    const std::string name = slot.Get("name");
    scope.seenSlots.push_back(name);
    const int countBefore = node.ChildCount();
    if (scope.user)
        BuildChildren(*scope.user, *scope.userScope, node, &name);
    if (node.ChildCount() == countBefore)
        BuildChildren(slot, scope, node, nullptr);
}

// Slots count only once FillSlot has seen them, so naming a slot that was left out by its
// condition fails too.
void TemplateBuilder::BuildUnslottedChildren(const Layer& layer, const Scope& usedFile, Node& node)
{
    const auto hasSlot = [&](const std::string& name) { return std::ranges::count(usedFile.seenSlots, name) > 0; };
    for (const XmlElement& child : layer.element->children) {
        if (const std::string* name = child.Find("slot"); name && !hasSlot(*name)) {
            const TemplateLine where{layer.scope->document, child.line};
            where.Fail(Format("{0} has no slot \"{1}\"", usedFile.document->path, *name));
        }
    }
    // If the file has an unnamed slot, FillSlot has placed these children already and a second
    // pass would double them. If not, they are added after the file's own children.
    if (const std::string unnamed; !hasSlot(unnamed))
        BuildChildren(*layer.element, *layer.scope, node, &unnamed);
}

void TemplateBuilder::ApplyDetails(const XmlElement& element, Scope& scope, Node& node,
                                   const std::vector<Component*>& preferred)
{
    for (const XmlElement& child : element.children) {
        if (IsNodeElement(child) || !IsIncluded(child, scope))
            continue;
        const TemplateLine where{scope.document, child.line};
        if (IsFieldElement(child)) {
            const auto found = FindField(node, preferred, child.name);
            if (!found)
                where.Fail(Format("<{0}> has no field \"{1}\"", element.name, child.name));
            assignments.push_back({&node,
                                   found->field,
                                   {child.name, child.text, where, &scope},
                                   &child,
                                   found->component,
                                   Reach::Element});
            continue;
        }
        // Dropping the prefix turns "With.Text" into the tag "Text". The component becomes the
        // sole preferred one, so its fields are found before those of the node's other components.
        const std::vector extra{&AddComponent(node, child.name.substr(ExtraComponentPrefix.size()), where)};
        for (const Setting& setting : ReadAttributes(child, scope.document, scope))
            Apply(setting, node, extra, false);
        ApplyDetails(child, scope, node, extra);
    }
}

// A name is tried as an id, a field of a present component, an attribute of the node and last as a
// field whose component can be added for it. A component's field therefore hides a node attribute
// of the same name.
void TemplateBuilder::Apply(const Setting& setting, Node& node, const std::vector<Component*>& preferred,
                            bool isForElement)
{
    // The first node to claim an id in a scope keeps it for references, while every use is still
    // recorded for BindId. Inner layers come first, so the node ends up named after the outermost
    // id.
    if (setting.name == "id") {
        node.SetName(setting.value);
        setting.scope->ids.emplace(setting.value, &node);
        idUses.push_back({&node, setting});
        return;
    }
    auto found = FindField(node, preferred, setting.name);
    bool isApplied = false;
    Blaming(setting.where, setting.name, [&] {
        // No component found has a field called "enabled", so it switches the preferred component,
        // which for an element is that of the outermost tag.
        if (!found && setting.name == "enabled" && !preferred.empty()) {
            preferred.front()->SetEnabled(Parsed<bool>(setting.value));
            isApplied = true;
        } else if (!found) {
            isApplied = SetNodeAttribute(node, setting.name, setting.value);
        }
    });
    if (isApplied)
        return;
    if (const ComponentType* implicit = found ? nullptr : ComponentType::FindImplicit(setting.name)) {
        // AddComponent may return a component that was there before. Listing that one as implicit
        // would let ShareWithAddedComponents overwrite its values.
        const auto countBefore = node.Components().size();
        Component& added = AddComponent(node, implicit->tag, setting.where);
        if (node.Components().size() > countBefore)
            implicitComponents.push_back(&added);
        if (const auto field = FindField(added, setting.name))
            found = FoundField{&added, *field};
    }
    if (!found && isForElement && ComponentType::IsSharedField(setting.name)) {
        // Once the element has all of its parts and still none draws, none takes touches either: nothing to tell.
        if (waitingSharedSettings)
            waitingSharedSettings->push_back(setting);
        return;
    }
    if (!found)
        setting.where.Fail(Format("\"{0}\" has no attribute \"{1}\"", node.Name(), setting.name));
    const Field& field = found->field;
    assignments.push_back(
        {&node, field, setting, nullptr, found->component, isForElement ? Reach::Element : Reach::Component});
    if (!field.isShared)
        return;
    if (!isForElement) {
        ownSharedFields.insert(field.address);
        return;
    }
    // The rest of the element hears it too, but a <With.Tag> that said its own keeps it.
    for (const auto& component : node.Components()) {
        // These entries keep the default Reach::Component, so SettleReach leaves them alone.
        const auto other = FindField(*component, setting.name);
        if (other && other->address != field.address && !ownSharedFields.contains(other->address))
            assignments.push_back({&node, *other, setting, nullptr, component.Get()});
    }
}

/// A component that an attribute added takes the element's own value of each shared field, said or not: a text's
/// background refuses touches as the text does.
void TemplateBuilder::ShareWithAddedComponents() const
{
    struct : CopyMap {
        Object* CopyOf(const Object*) const override { return nullptr; }
    } const noCopies;
    const auto isAdded = [this](const Component* component) {
        return std::ranges::find(implicitComponents, component) != implicitComponents.end();
    };
    for (Component* added : implicitComponents) {
        // Naming the Fields keeps it alive for the whole loop. As a temporary inside the range
        // expression it would be destroyed before the first pass in C++20.
        for (const Fields fields = Fields::Of(*added); const Field& field : fields.All()) {
            if (!field.isShared || ownSharedFields.contains(field.address))
                continue;
            // The first component that was not itself added by an attribute supplies the value. If
            // none has the field, the added component keeps what it has.
            for (const auto& component : added->GetNode().Components()) {
                if (isAdded(component.Get()))
                    continue;
                if (const auto own = FindField(*component, field.name)) {
                    field.type->Copy(field.address, own->address, noCopies);
                    break;
                }
            }
        }
    }
}

void TemplateBuilder::BindId(const IdUse& use, bool isSecondChance)
{
    // The nearest field of that name gets the node. Afterwards those further up that must be filled may share it.
    const Node* beyond = use.id.scope->root->ParentPointer();
    // The search starts at the parent, except for an id on the scope's root, which may fill a
    // field of that root itself. It ends at the root, so an id does not leak into the file's user.
    Node* const nearest = use.node == use.id.scope->root ? use.node : use.node->ParentPointer();
    for (Node* node = nearest; node != beyond; node = node->ParentPointer()) {
        const auto found = FindField(*node, {}, use.id.value);
        const Field* field = found ? &found->field : nullptr;
        if (!field || !field->type->IsLink())
            continue;
        // This pass walks all the way up and fills just required links that are still empty. A
        // result that does not fit is no error here; CheckRequiredFields reports a field that
        // stays empty.
        if (isSecondChance) {
            if (field->isRequired && field->type->IsEmptyHandle(field->address))
                field->type->Link(field->address, *use.node);
            continue;
        }
        if (!field->type->Link(field->address, *use.node)) {
            use.id.where.Fail(
                Format("the field \"{0}\" of \"{1}\" wants another type of component", field->name, node->Name()));
        }
        return;
    }
}

// Fills one value and calls itself for the members of a record, so records may nest to any depth.
// The element is null for a value given as an attribute, which is parsed directly.
void TemplateBuilder::Assign(void* address, const FieldType& type, const Setting& setting, const XmlElement* element,
                             Node& node)
{
    const auto parse = [&](void* target, const FieldType& targetType, const Setting& text) {
        Blaming(text.where, setting.name,
                [&] { targetType.Parse(target, text.value, Context(source, *text.scope, node)); });
    };
    if (!element)
        return parse(address, type, setting);

    const auto [item, itemType] = type.NextItem(address);
    const auto attributes = ReadAttributes(*element, setting.where.document, *setting.scope);
    Fields members;
    // For a value that is no record, an attribute stands in for the text: `<size>3</size>` and
    // `<size value="3"/>` both parse "3".
    if (!itemType->DescribeRecord(item, members))
        return parse(item, *itemType, attributes.empty() ? setting : attributes.front());

    const auto assignMember = [&](const Setting& given, const XmlElement* child) {
        const Field* member = members.Find(given.name);
        if (!member)
            given.where.Fail(Format("<{0}> has no member \"{1}\"", element->name, given.name));
        Assign(member->address, *member->type, given, child, node);
    };
    // Attributes go before children, so a member given both ways is parsed from the child last.
    for (const Setting& attribute : attributes)
        assignMember(attribute, nullptr);
    for (const XmlElement& child : element->children)
        assignMember({child.name, child.text, {setting.where.document, child.line}, setting.scope}, &child);
    // CheckRequiredFields looks at the fields of components and not inside records, so required
    // members are checked here.
    for (const Field& member : members.All()) {
        if (member.isRequired && member.type->IsEmptyHandle(member.address))
            setting.where.Fail(Format("the member \"{0}\" of <{1}> is not filled", member.name, element->name));
    }
}

void TemplateBuilder::CheckRequiredFields(Node& node) const
{
    // A node that BuildNode did not make has no line to blame and is skipped.
    const auto origin = origins.find(&node);
    if (origin == origins.end())
        return;
    for (const auto& component : node.Components()) {
        for (const Fields fields = Fields::Of(*component); const Field& field : fields.All()) {
            if (field.isRequired && field.type->IsEmptyHandle(field.address))
                origin->second.where.Fail(
                    Format("the field \"{0}\" of \"{1}\" is not filled", field.name, node.Name()));
        }
    }
}

/// Settles the one component that each setting for an element reaches, now that the element has all of its components:
/// a later attribute or a `<With.Tag>` may have added one. Of the components with a field of the setting's name, those
/// that give way count only when all of them do. A shared field reaches them all, so each of them must share it.
void TemplateBuilder::SettleReach()
{
    for (Assignment& assignment : assignments) {
        if (assignment.reach != Reach::Element)
            continue;
        std::vector<FoundField> candidates;
        for (const auto& component : assignment.node->Components()) {
            if (const auto field = FindField(*component, assignment.field.name))
                candidates.push_back({component.Get(), *field});
        }
        if (candidates.empty())
            continue;
        // Apply has already spread a shared setting over the components. An unshared field of the
        // same name would make the meaning unclear, so it is refused.
        if (assignment.field.isShared) {
            const auto unshared =
                std::ranges::find(candidates, false, [](const auto& found) { return found.field.isShared; });
            if (unshared != candidates.end())
                FailUnclear(assignment, *assignment.component, *unshared->component);
            continue;
        }
        // If A's field gives way and B's does not, B takes the setting. If both give way, both
        // remain and the setting is refused below.
        if (std::ranges::any_of(candidates, [](const auto& found) { return !found.field.givesWay; }))
            std::erase_if(candidates, [](const auto& found) { return found.field.givesWay; });
        for (const FoundField& other : candidates) {
            if (other.component != candidates.front().component)
                FailUnclear(assignment, *candidates.front().component, *other.component);
        }
        // This may move the setting to another component than the one Apply found, so it has to
        // happen before any value is parsed.
        assignment.field = candidates.front().field;
        assignment.component = candidates.front().component;
    }
}

// Blames the node's element, and adds the place of the setting when that differs, as it does for
// one written in a file that the element uses.
void TemplateBuilder::FailUnclear(const Assignment& assignment, const Component& one, const Component& other) const
{
    const Origin& origin = origins.at(assignment.node);
    const TemplateLine& said = assignment.setting.where;
    const std::string elsewhere = said.document == origin.where.document && said.line == origin.where.line
                                      ? std::string()
                                      : Format(" (given at {0}:{1})", said.document->path, said.line);
    origin.where.Fail(Format("the attribute \"{0}\" of <{1}> is a field of both {2} and {3}{4}: give it inside "
                             "<With.{2}> or <With.{3}> to say which",
                             assignment.field.name, origin.tag, TagOf(one), TagOf(other), elsewhere));
}

} // namespace Engine
