#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

// A component names its template-fed fields once, in its source file:
//
//     REGISTER_COMPONENT(FoodItem);
//
//     void FoodItem::Describe(Fields& fields)
//     {
//         ItemCell::Describe(fields);
//         FIELDS(icon, countLabel, fadeSeconds);
//         OPTIONAL_FIELDS(badge);
//     }
//
// A field is a number, bool, string, vector, rectangle, colour or enumeration; a `Ref` or `Weak` to a node, component
// or asset; a record with a `Describe` of its own; or an optional or vector of these. A handle in `FIELDS` must be
// filled. For another type, overload `void ParseField(std::string_view, T&)` in its namespace.
namespace Engine {

class AssetSource;

/// What the text of a field may refer to.
class FieldContext {
public:
    virtual AssetSource& Source() const = 0;
    /// The node that "#id" names, or the root of the template at a resource path.
    virtual Node& FindNode(std::string_view reference) const = 0;

protected:
    ~FieldContext() = default;
};

/// Tells what stands for an object of the original in a deep copy.
class CopyMap {
public:
    /// The object's copy; null when it lies outside what is copied.
    virtual Object* CopyOf(const Object* original) const = 0;

protected:
    ~CopyMap() = default;
};

class FieldType;

/// A place that an element of a template fills, and what it holds.
struct FieldSlot {
    void* address;
    const FieldType* type;
};

/// What templates, copies and clips can do with fields of one type. What does not fit the type throws an `Error`.
class FieldType {
public:
    virtual void Parse(void* field, std::string_view text, const FieldContext& context) const = 0;
    virtual void Copy(void* field, const void* original, const CopyMap& copies) const = 0;

    /// Whether a node's id can fill it.
    virtual bool IsLink() const { return false; }
    /// Points it at the node or its component, and tells whether the node had what it takes.
    virtual bool Link(void*, Node&) const { return false; }
    /// Whether it is a handle that points at nothing.
    virtual bool IsEmptyHandle(const void*) const { return false; }
    /// For a list, adds an item; for anything else, the field itself. It is what an element of a template fills.
    virtual FieldSlot NextItem(void* field) const { return {field, this}; }
    /// Names the members of a record, and tells whether it is one.
    virtual bool DescribeRecord(void*, Fields&) const { return false; }
    /// Sets a number, a bool or an enumeration, and tells whether it is one.
    virtual bool SetNumber(void*, double) const { return false; }

protected:
    ~FieldType() = default;
};

template<typename T>
const FieldType& FieldTypeOf();

/// One described field of one object.
struct Field {
    std::string_view name;
    void* address;
    const FieldType* type;
    bool isRequired;
    /// Whether a template's attribute gives it to every component of its element, see `Fields::ShareAcrossElement`.
    bool isShared = false;
    /// Whether a template's attribute leaves it to another component of the element, see `Fields::GiveWay`.
    bool givesWay = false;

    /// The field if it is exactly a `T`, else null.
    template<typename T>
    T* As() const
    {
        return type == &FieldTypeOf<T>() ? static_cast<T*>(address) : nullptr;
    }
};

/// Collects the fields that a `Describe` names.
class Fields {
public:
    enum class Need { Required, Optional };

    // Out of line, so that the includers need not instantiate the list.
    Fields();
    Fields(Fields&& other) noexcept;
    Fields& operator=(Fields&& other) noexcept;
    ~Fields();

    template<typename Described>
    static Fields Of(Described& described)
    {
        Fields fields;
        described.Describe(fields);
        return fields;
    }

    /// Adds members under the comma-separated names, which must be a literal.
    template<typename... Members>
    void Add(Need need, std::string_view names, Members&... members)
    {
        (Append(need, names, &members, FieldTypeOf<Members>()), ...);
    }

    /// Adds a member under another name than its own.
    template<typename Member>
    void Add(std::string_view name, Member& member, Need need = Need::Required)
    {
        Add(need, name, member);
    }

    /// Marks a field described above as one that belongs to the whole element of a template: its attribute reaches
    /// every component of the element that has a field of that name, and a component that another attribute adds
    /// takes the element's value. Its name is registered with `REGISTER_SHARED_FIELD`. Any other attribute reaches the
    /// one component of the element that has it; where two have it, the template is refused.
    void ShareAcrossElement(std::string_view name);
    /// Marks a field described above as one that a template's attribute reaches only when no other component of the
    /// element has a field of that name: a grid's `padding` is the grid's own, not its rectangle's.
    void GiveWay(std::string_view name);

    const std::vector<Field>& All() const { return fields; }
    const Field* Find(std::string_view name) const;
    /// Takes over the values of the same fields of another object.
    void CopyFrom(const Fields& original, const CopyMap& copies) const;

private:
    void Append(Need need, std::string_view& names, void* address, const FieldType& type);

    std::vector<Field> fields;
};

void ParseField(std::string_view text, bool& value);
void ParseField(std::string_view text, int& value);
void ParseField(std::string_view text, std::int64_t& value);
void ParseField(std::string_view text, std::uint32_t& value);
void ParseField(std::string_view text, float& value);
void ParseField(std::string_view text, double& value);
/// "\n" stands for a line break.
void ParseField(std::string_view text, std::string& value);
/// "x y", or one number for both.
void ParseField(std::string_view text, Vec2& value);
void ParseField(std::string_view text, Vec2Int& value);
/// "x y z", "x y" with z left as it is, or one number for all.
void ParseField(std::string_view text, Vec3& value);
/// Four numbers, two that are repeated, or one for all.
void ParseField(std::string_view text, Vec4& value);
/// "x y width height".
void ParseField(std::string_view text, Rect& value);
/// What `Color::Parse` reads, with an optional opacity: "#C19C54/0.5".
void ParseField(std::string_view text, Color& value);

namespace Detail {

/// Names match in any case and with dashes: "top-left" is `TopLeft`.
int ParseEnumField(std::string_view text, const EnumTable& table);
/// Items are separated by commas if there are any, else by white space.
std::vector<std::string> SplitListField(std::string_view text);
/// The asset at the path, from the context's source. Out of line, so that the includers need not know the sources.
Ref<Asset> LoadFieldAsset(const FieldContext& context, std::type_index type, std::string_view path);
[[noreturn]] void ThrowNotText();
[[noreturn]] void ThrowWrongNode(const Node& node);

template<typename T>
concept Record = requires(T& record, Fields& fields) { record.Describe(fields); };

template<typename T>
struct FieldTypeFor final : FieldType {
    void Parse(void* field, std::string_view text, const FieldContext&) const override
    {
        T& value = *static_cast<T*>(field);
        if constexpr (requires { ParseField(text, value); })
            ParseField(text, value);
        else if constexpr (std::is_enum_v<T>)
            value = static_cast<T>(ParseEnumField(text, EnumTableOf<T>()));
        else if constexpr (Record<T>)
            ThrowNotText();
        else
            static_assert(false, "This type cannot be a field: give it a ParseField overload or a Describe.");
    }

    void Copy(void* field, const void* original, const CopyMap& copies) const override
    {
        T& value = *static_cast<T*>(field);
        value = *static_cast<const T*>(original);
        if constexpr (Record<T>)
            Fields::Of(value).CopyFrom(Fields::Of(*static_cast<T*>(const_cast<void*>(original))), copies);
    }

    bool DescribeRecord(void* field, Fields& fields) const override
    {
        if constexpr (Record<T>)
            static_cast<T*>(field)->Describe(fields);
        return Record<T>;
    }

    bool SetNumber(void* field, double number) const override
    {
        if constexpr (std::is_floating_point_v<T>)
            *static_cast<T*>(field) = static_cast<T>(number);
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            *static_cast<T*>(field) = static_cast<T>(RoundToInt(number));
        return std::is_arithmetic_v<T> || std::is_enum_v<T>;
    }
};

template<typename Handle, typename Target>
struct HandleFieldType : FieldType {
    static constexpr bool IsAsset = std::is_base_of_v<Asset, Target>;

    void Parse(void* field, std::string_view text, const FieldContext& context) const override
    {
        if (text.empty())
            *static_cast<Handle*>(field) = nullptr;
        else if constexpr (IsAsset)
            *static_cast<Handle*>(field) = static_cast<Target*>(LoadFieldAsset(context, typeid(Target), text).Get());
        else if (Node& node = context.FindNode(text); !Link(field, node))
            ThrowWrongNode(node);
    }

    void Copy(void* field, const void* original, const CopyMap& copies) const override
    {
        const Handle& from = *static_cast<const Handle*>(original);
        Object* copy = copies.CopyOf(from.Holder());
        *static_cast<Handle*>(field) = copy ? Handle(dynamic_cast<Target*>(copy), copy) : from;
    }

    bool IsLink() const override { return !IsAsset; }

    bool Link(void* field, Node& node) const override
    {
        if constexpr (std::is_same_v<Target, Node>)
            *static_cast<Handle*>(field) = &node;
        else if constexpr (!IsAsset)
            *static_cast<Handle*>(field) = node.Get<Target>();
        return !IsEmptyHandle(field);
    }

    bool IsEmptyHandle(const void* field) const override { return !*static_cast<const Handle*>(field); }
};

template<typename Target>
struct FieldTypeFor<Ref<Target>> final : HandleFieldType<Ref<Target>, Target> {};

template<typename Target>
struct FieldTypeFor<Weak<Target>> final : HandleFieldType<Weak<Target>, Target> {};

template<typename Item>
struct FieldTypeFor<std::vector<Item>> final : FieldType {
    using List = std::vector<Item>;

    void Parse(void* field, std::string_view text, const FieldContext& context) const override
    {
        static_cast<List*>(field)->clear();
        for (const std::string& item : SplitListField(text))
            FieldTypeOf<Item>().Parse(NextItem(field).address, item, context);
    }

    void Copy(void* field, const void* original, const CopyMap& copies) const override
    {
        static_cast<List*>(field)->clear();
        for (const Item& item : *static_cast<const List*>(original))
            FieldTypeOf<Item>().Copy(NextItem(field).address, &item, copies);
    }

    bool IsLink() const override { return FieldTypeOf<Item>().IsLink(); }
    bool Link(void* field, Node& node) const override
    {
        return FieldTypeOf<Item>().Link(NextItem(field).address, node);
    }

    FieldSlot NextItem(void* field) const override
    {
        return {&static_cast<List*>(field)->emplace_back(), &FieldTypeOf<Item>()};
    }
};

template<typename Value>
struct FieldTypeFor<std::optional<Value>> final : FieldType {
    using Optional = std::optional<Value>;

    void Parse(void* field, std::string_view text, const FieldContext& context) const override
    {
        FieldTypeOf<Value>().Parse(NextItem(field).address, text, context);
    }

    void Copy(void* field, const void* original, const CopyMap& copies) const override
    {
        static_cast<Optional*>(field)->reset();
        if (const Optional& from = *static_cast<const Optional*>(original))
            FieldTypeOf<Value>().Copy(NextItem(field).address, &*from, copies);
    }

    FieldSlot NextItem(void* field) const override
    {
        return {&(*static_cast<Optional*>(field) = Value()).value(), &FieldTypeOf<Value>()};
    }
};

} // namespace Detail

template<typename T>
const FieldType& FieldTypeOf()
{
    static constexpr Detail::FieldTypeFor<T> type;
    return type;
}

/// A kind of component that templates can name and deep copies can make.
struct ComponentType {
    std::string_view tag;
    std::type_index type;
    Ref<Component> (*create)();
    bool (*isInstance)(const Component&);
    /// Whether using one of its fields as an attribute is enough to add it to a node.
    bool isImplicit;

    static const ComponentType* Find(std::string_view tag);
    static const ComponentType* Find(const Component& component);
    /// The implicit type that has a field of this name.
    static const ComponentType* FindImplicit(std::string_view fieldName);
    /// Whether some component shares a field of this name across its element (see `Fields::ShareAcrossElement`).
    static bool IsSharedField(std::string_view fieldName);
    /// Makes a field name known as one that a component shares across its element before any such component is made,
    /// so that asking never makes a sample of every kind of component.
    static bool RegisterSharedField(std::string_view fieldName);

    template<typename T>
    static bool Register(std::string_view tag, bool isImplicit)
    {
        return Add({tag, typeid(T), []() -> Ref<Component> { return Make<T>(); },
                    [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
                    isImplicit});
    }

private:
    static bool Add(const ComponentType& type);
};

} // namespace Engine

#define FIELDS(...) fields.Add(::Engine::Fields::Need::Required, #__VA_ARGS__, __VA_ARGS__)
#define OPTIONAL_FIELDS(...) fields.Add(::Engine::Fields::Need::Optional, #__VA_ARGS__, __VA_ARGS__)

#define ENGINE_REGISTER_COMPONENT(Type, tag, isImplicit)                                                               \
    [[maybe_unused]] static const bool ENGINE_UNIQUE_NAME(componentType, __COUNTER__) =                                \
        ::Engine::ComponentType::Register<Type>(tag, isImplicit)

/// Makes a component known to templates, under the name of its class, and to deep copies.
#define REGISTER_COMPONENT(Type) ENGINE_REGISTER_COMPONENT(Type, #Type, false)
#define REGISTER_COMPONENT_AS(Type, tag) ENGINE_REGISTER_COMPONENT(Type, tag, false)
/// The same for a component that any element gets by using one of its fields as an attribute.
#define REGISTER_IMPLICIT_COMPONENT(Type) ENGINE_REGISTER_COMPONENT(Type, #Type, true)
/// Makes a field name known as shared across its element (see `Fields::ShareAcrossElement`, which refuses a name that
/// is not).
#define REGISTER_SHARED_FIELD(name)                                                                                    \
    [[maybe_unused]] static const bool ENGINE_UNIQUE_NAME(sharedField, __COUNTER__) =                                  \
        ::Engine::ComponentType::RegisterSharedField(name)
