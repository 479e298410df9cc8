// Files of the host system by path, whatever the path's length, and the running executable's own path.
#pragma once

#include <string>

// Opens the file at an absolute or relative path with open(2)'s flags (and mode, for a file created),
// close-on-exec. A path the system refuses as too long in one piece is opened folder by folder. Returns
// the descriptor, or -1 with errno set.
int OpenHostPath(const std::string& path, int flags, unsigned mode = 0);

// The real path of the running executable, read from the proc file system's folder of the process
// (its link "exe", or where the link cannot be read, as with a path of PATH_MAX bytes or more, the line
// of its mappings "maps" that maps the same file). Empty when it cannot be found.
std::string ExecutablePathFrom(const std::string& procSelf);

// The folder that stands for the running process in the proc file system: "/proc/self" unless a test
// put another in. Returns the one in use before.
std::string SetProcSelfFolder(std::string folder);
const std::string& ProcSelfFolder();
