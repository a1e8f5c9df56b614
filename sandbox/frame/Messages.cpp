/*
 * Serialises messages to repeatable bytes, and repairs serialised ones whose text is not UTF-8.
 * The repair parses the bytes as bare numbered fields, looks each up in the message's descriptor,
 * empties the malformed texts at every depth, and writes the fields out again.
 */
#include "sandbox/frame/Messages.h"

#include "engine/core/Unicode.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/unknown_field_set.h>

namespace Sandbox {

std::string DeterministicBytes(const Message& message)
{
    std::string bytes;
    {
        // The streams live in a block of their own because their destructors hand over the last
        // bytes and trim the string, which must happen before it is returned.
        google::protobuf::io::StringOutputStream output(&bytes);
        google::protobuf::io::CodedOutputStream coded(&output);
        coded.SetSerializationDeterministic(true);
        message.SerializeToCodedStream(&coded);
    }
    return bytes;
}

namespace {

/// Empties the texts of the fields that are not UTF-8, read without the schema's check; false when a field that holds
/// a message does not parse.
bool EmptyMalformedTexts(const google::protobuf::Descriptor& type, google::protobuf::UnknownFieldSet& fields)
{
    using google::protobuf::FieldDescriptor;
    for (int index = 0; index < fields.field_count(); ++index) {
        auto& field = *fields.mutable_field(index);
        // Fields that the type does not know stay as they are, as do plain numbers.
        const FieldDescriptor* described = type.FindFieldByNumber(field.number());
        if (!described || field.type() != google::protobuf::UnknownField::TYPE_LENGTH_DELIMITED)
            continue;
        if (described->type() == FieldDescriptor::TYPE_STRING && !Engine::IsValidUtf8(field.length_delimited())) {
            field.mutable_length_delimited()->clear();
        } else if (described->type() == FieldDescriptor::TYPE_MESSAGE) {
            // A nested message is repaired first and then written back over its field, so the
            // field's length follows the new content.
            google::protobuf::UnknownFieldSet inner;
            if (!inner.ParseFromString(field.length_delimited()) ||
                !EmptyMalformedTexts(*described->message_type(), inner))
                return false;
            inner.SerializeToString(field.mutable_length_delimited());
        }
    }
    return true;
}

} // namespace

std::optional<std::string> WithMalformedTextsEmptied(const google::protobuf::Descriptor& type, const std::string& bytes)
{
    google::protobuf::UnknownFieldSet fields;
    if (!fields.ParseFromString(bytes) || !EmptyMalformedTexts(type, fields))
        return std::nullopt;
    std::string emptied;
    fields.SerializeToString(&emptied);
    return emptied;
}

} // namespace Sandbox
