#pragma once

#include "framework/data/SerialValue.h"

namespace Trellis {

/// Bytes are not a valid stream, or a value cannot be written as one.
class SerializationError : public Error {
public:
    using Error::Error;
};

/// Turns one typed value into a self-describing stream in the [MS-NRBF] format, and back. A value reads back only as
/// the type it was written as; any other throws `InvalidCastError`.
class DataSerializer {
public:
    template<typename T>
    static std::string Serialize(const T& value)
    {
        return Write(SerialCodec<StoredAs<T>>::Write(value));
    }

    template<typename T>
    static T Deserialize(std::string_view bytes)
    {
        return SerialCodec<T>::Read(Read(bytes));
    }

    /// The stream as Base64.
    template<typename T>
    static std::string SerializeToString(const T& value)
    {
        return ToText(Serialize(value));
    }

    template<typename T>
    static T DeserializeForString(std::string_view text)
    {
        return Deserialize<T>(FromText(text));
    }

private:
    static std::string Write(const SerialValue& value);
    static SerialValue Read(std::string_view bytes);
    static std::string ToText(std::string_view bytes);
    static std::string FromText(std::string_view text);
};

} // namespace Trellis
