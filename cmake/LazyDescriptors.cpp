// What a program that holds the messages in itself links in their static registration's place (pomlet_link_messages
// in cmake/modules/Protocol.cmake).
//
// Each message file registers its description with protobuf's pool of generated files as the program loads, which
// parses and indexes every file's description, some 2 ms and 1.3 MB before the game's entry. Protobuf adds a file's
// description, and those of the files it imports, the first time anything asks for one of its descriptors (a message's
// reflection, an enumeration's names, a text format), so a program that never looks a type up by its name alone, as
// the game does not, loses nothing by leaving the registration to that first request. The link points each file's
// registration at this function, which does nothing.

namespace google::protobuf::internal {
struct DescriptorTable;
} // namespace google::protobuf::internal

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's name for what replaces the registration.
extern "C" void __wrap__ZN6google8protobuf8internal20AddDescriptorsRunnerC1EPKNS1_15DescriptorTableE(
    void* /*runner*/, const google::protobuf::internal::DescriptorTable* /*table*/)
{}
