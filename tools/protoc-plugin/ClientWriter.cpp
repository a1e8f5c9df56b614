#include "ClientWriter.h"

#include <google/protobuf/compiler/cpp/names.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/printer.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/stubs/strutil.h>

#include <map>

namespace ProtocPlugin {

namespace {

namespace protobuf = google::protobuf;
using protobuf::io::Printer;

const char* KindName(const protobuf::MethodDescriptor& method)
{
    if (method.client_streaming())
        return method.server_streaming() ? "Duplex" : "ClientStreaming";
    return method.server_streaming() ? "ServerStreaming" : "Unary";
}

std::map<std::string, std::string> Variables(const protobuf::MethodDescriptor& method)
{
    const std::string request = protobuf::compiler::cpp::QualifiedClassName(method.input_type());
    const std::string reply = protobuf::compiler::cpp::QualifiedClassName(method.output_type());
    const bool takesRequest = !method.client_streaming();
    return {
        {"service", method.service()->name()},
        {"method", method.name()},
        {"path", "/" + method.service()->full_name() + "/" + method.name()},
        {"kind", KindName(method)},
        {"request", request},
        {"reply", reply},
        {"callTypes", takesRequest ? reply : request + ", " + reply},
        {"parameter", takesRequest ? "const " + request + "& request" : ""},
        {"argument", takesRequest ? "&request" : "nullptr"},
    };
}

void WriteDescriptors(Printer& out, const protobuf::ServiceDescriptor& service)
{
    out.Print("namespace $service$ {\n", "service", service.name());
    for (int i = 0; i < service.method_count(); ++i) {
        out.Print(Variables(*service.method(i)),
                  "inline constexpr ::Engine::$kind$Method<$request$, $reply$> $method${\"$path$\"};\n");
    }
    out.Print("}\n\n");
}

void WriteClient(Printer& out, const protobuf::ServiceDescriptor& service)
{
    out.Print("class $service$Client {\n"
              "public:\n"
              "    explicit $service$Client(::Engine::CallInvoker& callInvoker) : invoker(callInvoker) {}\n\n",
              "service", service.name());
    for (int i = 0; i < service.method_count(); ++i) {
        out.Print(Variables(*service.method(i)),
                  "    ::Engine::$kind$Call<$callTypes$> $method$($parameter$) const\n"
                  "    {\n"
                  "        return {invoker.Start({$service$::$method$, $argument$, &$reply$::default_instance()})};\n"
                  "    }\n\n");
    }
    out.Print("private:\n"
              "    ::Engine::CallInvoker& invoker;\n"
              "};\n\n");
}

void WriteFile(Printer& out, const protobuf::FileDescriptor& file)
{
    out.Print("// Generated from $source$. Do not edit.\n"
              "#pragma once\n\n"
              "#include \"$stem$.pb.h\"\n"
              "#include \"engine/net/CallInvoker.h\"\n\n"
              "namespace $package$ {\n\n",
              "source", file.name(), "stem", OutputStem(file), "package",
              protobuf::StringReplace(file.package(), ".", "::", true));
    for (int i = 0; i < file.service_count(); ++i) {
        WriteDescriptors(out, *file.service(i));
        WriteClient(out, *file.service(i));
    }
    out.Print("}\n");
}

} // namespace

std::string WriteClientHeader(const protobuf::FileDescriptor& file)
{
    std::string text;
    {
        protobuf::io::StringOutputStream stream(&text);
        Printer out(&stream, '$');
        if (file.service_count() > 0)
            WriteFile(out, file);
    }
    return text;
}

std::string OutputStem(const protobuf::FileDescriptor& file)
{
    return protobuf::StripSuffixString(file.name(), ".proto");
}

} // namespace ProtocPlugin
