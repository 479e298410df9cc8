// Opening addresses (web, ftp, mail) with the desktop: the seam under ShellExecuteA.
#pragma once

#include <memory>

#include "platform/SysUtils.h"

class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    virtual void Open(const String& address) = 0;
};

// Hands a web (http, https), ftp or mail address to the desktop's handler for it, and nothing else: a
// link never runs or opens something on this machine (a local file, a Windows drive, another program's
// scheme).
class DesktopAddressOpener : public AddressOpener {
public:
    void Open(const String& address) override;
};

// The opener in use; the desktop one unless a test set another. Setting one returns the one it
// replaces; setting nullptr restores the desktop one.
AddressOpener& CurrentAddressOpener();
std::unique_ptr<AddressOpener> SetAddressOpener(std::unique_ptr<AddressOpener> opener);

// Hands a local file (host path) to the desktop's viewer for its type. False when no viewer took it.
bool OpenFileOnDesktop(const String& hostPath);
