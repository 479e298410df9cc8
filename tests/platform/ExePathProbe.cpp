// Prints the path the program finds for its own executable, and whether the music file beside it is
// found there.
#include <cstdio>

#include "platform/HostFiles.h"
#include "platform/SysUtils.h"

int main() {
    const String exe = ExecutablePathFrom("/proc/self");
    std::printf("%s\n%s\n", exe.c_str(),
                FileExists(ExtractFilePath(exe) + "Morvelan.mid") ? "Music file found" : "No music file");
    return 0;
}
