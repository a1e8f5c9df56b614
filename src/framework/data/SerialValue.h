#pragma once

#include "engine/core/Error.h"
#include "engine/core/OrderedMap.h"
#include "framework/Prelude.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Trellis {

/// A value as the serializer sees it: a scalar, a text, nothing, or an object with named members.
struct SerialValue {
    /// The scalar kinds have their codes in the stream format.
    enum class Kind { Null = 0, Bool = 1, Int32 = 8, Int64 = 9, Single = 11, UInt64 = 16, Text = 18, Object = 255 };

    Kind kind = Kind::Null;
    std::uint64_t bits = 0;
    /// The text, or an object's class name.
    std::string text;
    /// Its name as a member of an object.
    std::string name;
    std::vector<SerialValue> members;

    /// Throws `InvalidCastError` unless it is of this kind and, for an object, of this class.
    const SerialValue& Expect(Kind wanted, std::string_view className = {}) const;
    const SerialValue& Member(std::string_view memberName) const;
    void AddMember(std::string memberName, SerialValue value);
};

/// A value was read as another type than it was written as.
class InvalidCastError : public Error {
public:
    using Error::Error;
};

/// Maps a type to a `SerialValue` and back. Served are bool, 32-bit and 64-bit integers, float, string, enumerations,
/// optionals, vectors, ordered maps with string keys, and records that list their members:
///
///     void Members(auto&& member) { member("id", id); member("count", count); }
template<typename T>
struct SerialCodec;

namespace Detail {

std::string TypeNameIn(std::string_view function);

template<typename T>
std::string TypeName()
{
    return TypeNameIn(__PRETTY_FUNCTION__);
}

template<typename T, SerialValue::Kind Kind, typename Bits = T>
struct ScalarCodec {
    static std::string Name() { return TypeName<T>(); }
    static SerialValue Write(T value) { return {Kind, static_cast<std::uint64_t>(std::bit_cast<Bits>(value))}; }
    static T Read(const SerialValue& value) { return std::bit_cast<T>(static_cast<Bits>(value.Expect(Kind).bits)); }
};

} // namespace Detail

template<>
struct SerialCodec<bool> : Detail::ScalarCodec<bool, SerialValue::Kind::Bool> {};
template<>
struct SerialCodec<std::int32_t> : Detail::ScalarCodec<std::int32_t, SerialValue::Kind::Int32> {};
template<>
struct SerialCodec<std::int64_t> : Detail::ScalarCodec<std::int64_t, SerialValue::Kind::Int64> {};
template<>
struct SerialCodec<std::uint64_t> : Detail::ScalarCodec<std::uint64_t, SerialValue::Kind::UInt64> {};
template<>
struct SerialCodec<float> : Detail::ScalarCodec<float, SerialValue::Kind::Single, std::uint32_t> {};

template<>
struct SerialCodec<std::string> {
    static std::string Name() { return "Text"; }
    static SerialValue Write(const std::string& value) { return {SerialValue::Kind::Text, 0, value}; }
    static std::string Read(const SerialValue& value) { return value.Expect(SerialValue::Kind::Text).text; }
};

/// Enumerations and records.
template<typename T>
struct SerialCodec {
    static std::string Name() { return Detail::TypeName<T>(); }

    static SerialValue Write(T value)
    {
        SerialValue object{SerialValue::Kind::Object, 0, Name()};
        if constexpr (std::is_enum_v<T>) {
            object.AddMember("value", SerialCodec<std::int32_t>::Write(static_cast<std::int32_t>(value)));
        } else {
            value.Members([&]<typename Member>(const char* name, const Member& member) {
                object.AddMember(name, SerialCodec<Member>::Write(member));
            });
        }
        return object;
    }

    static T Read(const SerialValue& object)
    {
        object.Expect(SerialValue::Kind::Object, Name());
        T value{};
        if constexpr (std::is_enum_v<T>) {
            value = static_cast<T>(SerialCodec<std::int32_t>::Read(object.Member("value")));
        } else {
            value.Members([&]<typename Member>(const char* name, Member& member) {
                member = SerialCodec<Member>::Read(object.Member(name));
            });
        }
        return value;
    }
};

template<typename T>
struct SerialCodec<std::optional<T>> {
    static std::string Name() { return SerialCodec<T>::Name(); }
    static SerialValue Write(const std::optional<T>& value)
    {
        return value ? SerialCodec<T>::Write(*value) : SerialValue();
    }
    static std::optional<T> Read(const SerialValue& value)
    {
        return value.kind == SerialValue::Kind::Null ? std::nullopt : std::optional(SerialCodec<T>::Read(value));
    }
};

template<typename T>
struct SerialCodec<std::vector<T>> {
    static std::string Name() { return "List<" + SerialCodec<T>::Name() + ">"; }

    static SerialValue Write(const std::vector<T>& items)
    {
        SerialValue list{SerialValue::Kind::Object, 0, Name()};
        for (const T& item : items)
            list.AddMember(std::to_string(list.members.size()), SerialCodec<T>::Write(item));
        return list;
    }

    static std::vector<T> Read(const SerialValue& list)
    {
        std::vector<T> items;
        for (const SerialValue& item : list.Expect(SerialValue::Kind::Object, Name()).members)
            items.push_back(SerialCodec<T>::Read(item));
        return items;
    }
};

template<typename T>
struct SerialCodec<OrderedMap<std::string, T>> {
    static std::string Name() { return "Map<" + SerialCodec<T>::Name() + ">"; }

    static SerialValue Write(const OrderedMap<std::string, T>& entries)
    {
        SerialValue map{SerialValue::Kind::Object, 0, Name()};
        for (const auto& [key, value] : entries)
            map.AddMember(key, SerialCodec<T>::Write(value));
        return map;
    }

    static OrderedMap<std::string, T> Read(const SerialValue& map)
    {
        OrderedMap<std::string, T> entries;
        for (const SerialValue& entry : map.Expect(SerialValue::Kind::Object, Name()).members)
            entries.Set(entry.name, SerialCodec<T>::Read(entry));
        return entries;
    }
};

/// A string literal is stored as a string.
template<typename T>
using StoredAs = std::conditional_t<std::is_convertible_v<T, const char*>, std::string, T>;

} // namespace Trellis
