#pragma once
// Folders of the host, named by host paths (not DOS names): the pilot's own
// data folder is made, filled and entered with these before a program
// looks at any DOS name.

#include <string>

namespace dos {

// The user's data folder of the XDG base directories: XDG_DATA_HOME when it
// is an absolute path, else HOME (or the password entry's home) followed by
// "/.local/share". Empty when no home can be told.
std::string userDataHome();

// Makes the folder and any missing parents (new ones only for the user,
// 0700). False with the host's error number when it cannot be made or a
// part of it is not a folder.
bool makeFolders(const std::string& path, int& error);

// Copies every regular file of `from` that `to` does not hold yet into `to`,
// each written whole under a temporary name and linked into place, so that
// a file of the same name that appears meanwhile is never overwritten and
// no half-copied file is ever seen under its own name. Folders and other
// entries of `from` are left out; a missing `from` copies nothing. False
// with the host's error number on the first failure.
bool copyMissingFiles(const std::string& from, const std::string& to, int& error);

// Whether a file (of any kind) is at the host path.
bool hostFileExists(const std::string& path);

// When the environment variable holds a relative path, makes it absolute
// from the current directory, so that it keeps naming the same file after
// a change of directory.
void anchorEnvironmentPath(const char* name);

// Makes the folder the current directory; false with the error number.
bool changeDirectory(const std::string& path, int& error);

}  // namespace dos
