// The few Windows calls the game makes, on Linux.
//
// The game's code keeps Windows paths ("C:\WINDOWS\calc.exe", "D:\Games\HELP.HLP"); they are translated
// here, at the edge, and nowhere else. The rule, like Wine's:
//   - the Windows folder is "C:\WINDOWS"; the program "C:\WINDOWS\calc.exe" (in any letter case) is the
//     desktop's calculator: the first of gnome-calculator, kcalc, galculator, qalculate-gtk, mate-calc and
//     xcalc found on PATH;
//   - any other absolute path "X:\a\b" lives under the drive folder of its letter:
//     $XDG_DATA_HOME/quorvane/drives/x/a/b (XDG_DATA_HOME defaults to ~/.local/share). "\" and "/" both
//     separate names, "." and ".." are resolved as Windows does (".." never leaves the drive), and each
//     name matches an existing entry without regard to case. A drive's current folder is its root
//     ("C:x" is "C:\x"), and a path that starts with a separator but has no drive letter is on C:.
//     Relative paths, network paths and names holding characters Windows forbids have no place.
#pragma once

#include "platform/Graphics.h"
#include "platform/SysUtils.h"

using HWND = void*;
using HINSTANCE = void*;
using UINT = unsigned;

constexpr int SW_SHOWNORMAL = 1;
constexpr UINT SW_SHOW = 5;

// Help commands.
constexpr unsigned HELP_CONTEXT = 1;
constexpr unsigned HELP_CONTENTS = 3;

// "C:\WINDOWS" with its terminating zero into buffer when it fits in size bytes: returns its length
// without the zero. Otherwise leaves buffer alone and returns the size needed, zero included.
UINT GetWindowsDirectoryA(char* buffer, UINT size);

// Appends source to the zero-terminated text in dest; returns dest. dest must have the room.
char* StrCat(char* dest, const char* source);

// Starts the program of a Windows command line (program path, optionally quoted, then its arguments as
// Windows splits them) on its own; nothing waits for it. Returns 33 once it started, 2 when there is no
// such program, 11 when it cannot be run, 0 when the system lacks the resources.
UINT WinExec(const char* cmdLine, UINT cmdShow);

HWND GetDesktopWindow();

// "open" (or no verb) hands file, an address, to the desktop and returns a value above 32. Other verbs
// return 31 (no association). The window, parameters, folder and show command are not used.
HINSTANCE ShellExecuteA(HWND window, const char* operation, const char* file, const char* parameters,
                        const char* directory, int showCommand);

// The program's own module, whose named resources LoadCursorA reads.
extern HINSTANCE HInstance;

// Names a picture of the program's Qt resources (":/images/hand.xpm") as the resource `name` of the
// program's module, as a unit links its resource file in; an empty path removes the name. Returns the
// path the name had.
String SetModuleResource(const String& name, const String& path);

// A cursor made from the named resource of module: a picture in at most two colours and transparency,
// drawn in black and white, with the hotspot its file gives (the x and y after the four numbers of an
// XPM's values line; 0, 0 when it gives none). Null when the module has no such resource or it cannot
// be read.
HCURSOR LoadCursorA(HINSTANCE module, const char* name);
// Frees a cursor that LoadCursorA made. False for a null handle or a stock cursor, which stays.
bool DestroyCursor(HCURSOR cursor);

// The host path of a Windows path under the rule above (the calculator aside); empty when it has none.
String HostPathOfWindowsPath(const String& windowsPath);
