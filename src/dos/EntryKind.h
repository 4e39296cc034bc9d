#pragma once
// What stands at a name, without following a symbolic link: the database's
// own files must be plain files in its own folder, and a program checks what
// it is about to open, replace or rename before it does.

#include <string_view>

namespace dos {

enum class EntryKind { Missing, Regular, Directory, SymbolicLink, Fifo, Device, Other };

EntryKind entryKind(std::string_view dosName);

// "a directory", "a symbolic link", "a FIFO", "a device", "a socket"; empty
// for a regular file or nothing.
std::string_view entryKindText(EntryKind kind);

}  // namespace dos
