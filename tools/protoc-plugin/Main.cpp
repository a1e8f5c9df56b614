// protoc-gen-pomlet: writes protoc's own C++ messages and our typed clients for the files it is given.

#include "ClientWriter.h"

#include <google/protobuf/compiler/code_generator.h>
#include <google/protobuf/compiler/cpp/generator.h>
#include <google/protobuf/compiler/plugin.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/stubs/strutil.h>

#include <map>
#include <memory>
#include <string>

namespace ProtocPlugin {

namespace {

namespace protobuf = google::protobuf;
using protobuf::compiler::GeneratorContext;

/// Packages that are part of wire paths but cannot be global namespaces: a keyword and a C library function.
/// Their namespaces get a trailing underscore.
constexpr const char* ReservedPackages[] = {"friend", "system"};

std::string RenameReservedPackages(std::string code)
{
    for (const char* package : ReservedPackages) {
        code = protobuf::StringReplace(code, protobuf::StrCat("namespace ", package, " {"),
                                       protobuf::StrCat("namespace ", package, "_ {"), true);
        code = protobuf::StringReplace(code, protobuf::StrCat("::", package, "::"),
                                       protobuf::StrCat("::", package, "_::"), true);
    }
    return code;
}

/// Keeps generated files in memory, so that they can be edited before protoc gets them.
struct CapturedFiles : GeneratorContext {
    protobuf::io::ZeroCopyOutputStream* Open(const std::string& name) override
    {
        return new protobuf::io::StringOutputStream(&texts[name]);
    }

    std::map<std::string, std::string> texts;
};

class Generator : public protobuf::compiler::CodeGenerator {
public:
    bool Generate(const protobuf::FileDescriptor* file, const std::string& parameter, GeneratorContext* context,
                  std::string* error) const override
    {
        CapturedFiles files;
        if (!messageGenerator.Generate(file, parameter, &files, error))
            return false;
        files.texts[OutputStem(*file) + ".client.h"] = WriteClientHeader(*file);

        for (const auto& [name, text] : files.texts) {
            const std::unique_ptr<protobuf::io::ZeroCopyOutputStream> stream(context->Open(name));
            protobuf::io::CodedOutputStream(stream.get()).WriteString(RenameReservedPackages(text));
        }
        return true;
    }

    std::uint64_t GetSupportedFeatures() const override { return messageGenerator.GetSupportedFeatures(); }

private:
    protobuf::compiler::cpp::CppGenerator messageGenerator;
};

} // namespace

} // namespace ProtocPlugin

int main(int argc, char* argv[])
{
    const ProtocPlugin::Generator generator;
    return google::protobuf::compiler::PluginMain(argc, argv, &generator);
}
