#include "framework/data/DataSerializer.h"

#include "engine/core/Crypto.h"

#include <algorithm>

namespace Trellis {

namespace {

using namespace std::string_view_literals;
using Kind = SerialValue::Kind;

constexpr std::string_view Header = "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"sv;
constexpr std::string_view LibraryName = "PomletIsland";
constexpr int RootId = 1;
constexpr int LibraryId = 2;
constexpr int DeepestNesting = 16;

enum class Record { SystemClass = 4, Class = 5, String = 6, Null = 10, End = 11, Library = 12 };
enum class MemberType { Primitive = 0, Object = 2 };

struct Scalar {
    Kind kind;
    int size;
    std::string_view className;
};

constexpr Scalar Scalars[] = {{Kind::Bool, 1, "Boolean"},
                              {Kind::Int32, 4, "Int32"},
                              {Kind::Int64, 8, "Int64"},
                              {Kind::Single, 4, "Single"},
                              {Kind::UInt64, 8, "UInt64"}};

const Scalar* FindScalar(Kind kind)
{
    const auto found = std::ranges::find(Scalars, kind, &Scalar::kind);
    return found == std::end(Scalars) ? nullptr : found;
}

class StreamWriter {
public:
    std::string Write(const SerialValue& root)
    {
        if (const Scalar* scalar = FindScalar(root.kind)) {
            SerialValue box{Kind::Object, 0, std::string(scalar->className)};
            box.AddMember("value", root);
            WriteClass(Record::SystemClass, box, 0);
        } else {
            if (root.kind == Kind::Object)
                WriteLibrary();
            WriteValue(root, 0);
        }
        Code(Record::End);
        return std::move(bytes);
    }

private:
    void WriteLibrary()
    {
        Code(Record::Library);
        Number(LibraryId, 4);
        Text(LibraryName);
    }

    void WriteValue(const SerialValue& value, int depth)
    {
        if (const Scalar* scalar = FindScalar(value.kind)) {
            Number(value.bits, scalar->size);
        } else if (value.kind == Kind::Object) {
            WriteClass(Record::Class, value, depth);
        } else if (value.kind == Kind::Text) {
            Code(Record::String);
            Number(NextId(), 4);
            Text(value.text);
        } else {
            Code(Record::Null);
        }
    }

    void WriteClass(Record record, const SerialValue& object, int depth)
    {
        if (depth > DeepestNesting)
            throw SerializationError("Failed to serialize. Reason: the value is nested too deeply.");
        Code(record);
        Number(NextId(), 4);
        Text(object.text);
        Number(object.members.size(), 4);
        for (const SerialValue& member : object.members)
            Text(member.name);
        for (const SerialValue& member : object.members)
            Code(FindScalar(member.kind) ? MemberType::Primitive : MemberType::Object);
        for (const SerialValue& member : object.members) {
            if (FindScalar(member.kind))
                Code(member.kind);
        }
        if (record == Record::Class)
            Number(LibraryId, 4);
        for (const SerialValue& member : object.members)
            WriteValue(member, depth + 1);
    }

    std::uint64_t NextId() { return std::exchange(nextId, std::max<std::uint64_t>(nextId, LibraryId) + 1); }
    void Code(auto code) { bytes += static_cast<char>(code); }

    void Number(std::uint64_t value, int size)
    {
        for (int index = 0; index < size; ++index)
            Code(value >> 8 * index);
    }

    void Text(std::string_view text)
    {
        std::size_t size = text.size();
        for (; size >= 0x80; size >>= 7)
            Code(size | 0x80);
        Code(size);
        bytes += text;
    }

    std::string bytes{Header};
    std::uint64_t nextId = RootId;
};

class StreamReader {
public:
    explicit StreamReader(std::string_view stream) : bytes(stream) {}

    SerialValue Read()
    {
        Check(Take(Header.size()) == Header, "the header is wrong");
        SerialValue root = ReadRecord(0);
        Check(Code<Record>() == Record::End && bytes.empty(), "the stream does not end after its value");
        return root;
    }

private:
    SerialValue ReadRecord(int depth)
    {
        Check(depth <= DeepestNesting + 1, "the value is nested too deeply");
        const auto record = Code<Record>();
        if (record == Record::Null)
            return {};
        Number(4); // The object's id; nothing refers to it.
        switch (record) {
        case Record::Library:
            Text();
            return ReadRecord(depth + 1);
        case Record::String:
            return {Kind::Text, 0, Text()};
        case Record::SystemClass:
            return Unbox(ReadClass(record, depth));
        default:
            Check(record == Record::Class, "a record is of an unknown type");
            return ReadClass(record, depth);
        }
    }

    SerialValue ReadClass(Record record, int depth)
    {
        SerialValue object{Kind::Object, 0, Text()};
        for (auto count = Number(4); count > 0; --count)
            object.AddMember(Text(), {});
        std::vector<SerialValue*> primitives;
        for (SerialValue& member : object.members) {
            if (Code<MemberType>() == MemberType::Primitive)
                primitives.push_back(&member);
        }
        for (SerialValue* member : primitives)
            Check(FindScalar(member->kind = Code<Kind>()), "a member is of an unknown type");
        if (record == Record::Class)
            Number(4);
        for (SerialValue& member : object.members)
            ReadMember(member, depth);
        return object;
    }

    void ReadMember(SerialValue& member, int depth)
    {
        if (const Scalar* scalar = FindScalar(member.kind)) {
            member.bits = Number(scalar->size);
            return;
        }
        std::string name = std::move(member.name);
        member = ReadRecord(depth + 1);
        member.name = std::move(name);
    }

    static SerialValue Unbox(const SerialValue& box)
    {
        Check(box.members.size() == 1, "a scalar has no single member");
        return box.members.front();
    }

    template<typename Enum>
    Enum Code()
    {
        return static_cast<Enum>(Number(1));
    }

    std::uint64_t Number(int size)
    {
        std::uint64_t value = 0;
        for (int shift = 0; const char byte : Take(static_cast<std::size_t>(size))) {
            value |= std::uint64_t{static_cast<std::uint8_t>(byte)} << shift;
            shift += 8;
        }
        return value;
    }

    std::string Text()
    {
        constexpr int LongestShift = 28;
        std::size_t size = 0;
        for (int shift = 0;; shift += 7) {
            Check(shift <= LongestShift, "a length is too long");
            const std::uint64_t group = Number(1);
            size |= (group & 0x7F) << shift;
            if (group < 0x80)
                return std::string(Take(size));
        }
    }

    std::string_view Take(std::size_t size)
    {
        Check(size <= bytes.size(), "the stream ends too early");
        return std::exchange(bytes, bytes.substr(size)).substr(0, size);
    }

    static void Check(bool holds, std::string_view reason)
    {
        if (!holds)
            throw SerializationError("Failed to deserialize. Reason: {0}.", reason);
    }

    std::string_view bytes;
};

} // namespace

std::string DataSerializer::Write(const SerialValue& value)
{
    if (value.kind == Kind::Null)
        throw Error("An empty value cannot be serialized.");
    return StreamWriter().Write(value);
}

SerialValue DataSerializer::Read(std::string_view bytes)
{
    return StreamReader(bytes).Read();
}

std::string DataSerializer::ToText(std::string_view bytes)
{
    return Crypto::ToBase64(bytes);
}

std::string DataSerializer::FromText(std::string_view text)
{
    if (auto bytes = Crypto::FromBase64(text))
        return std::move(*bytes);
    throw Error("The text is not Base64.");
}

} // namespace Trellis
