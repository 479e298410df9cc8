// Opening addresses (web, ftp, mail) with the desktop: the seam under ShellExecuteA.
#pragma once

#include <memory>
#include <vector>

#include "SysUtils.h"

class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    virtual void Open(const String& address) = 0;
};

// Hands an address with a scheme to the desktop's handler for it. Addresses of local files are not
// opened this way: a web link never runs or opens something on this machine.
class DesktopAddressOpener : public AddressOpener {
public:
    void Open(const String& address) override;
};

// Opens nothing; keeps every address it was given.
class RecordingAddressOpener : public AddressOpener {
public:
    std::vector<String> opened;
    void Open(const String& address) override { opened.push_back(address); }
};

// The opener in use; the desktop one unless a test set another. Setting nullptr restores it.
AddressOpener& CurrentAddressOpener();
void SetAddressOpener(std::unique_ptr<AddressOpener> opener);

// Hands a local file (host path) to the desktop's viewer for its type. False when no viewer took it.
bool OpenFileOnDesktop(const String& hostPath);
