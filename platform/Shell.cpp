#include "Shell.h"

#include "EdgeSlot.h"

namespace {

EdgeSlot<AddressOpener, DesktopAddressOpener>& Slot() {
    static EdgeSlot<AddressOpener, DesktopAddressOpener> slot;
    return slot;
}

} // namespace

AddressOpener& CurrentAddressOpener() { return Slot().Current(); }

void SetAddressOpener(std::unique_ptr<AddressOpener> opener) { Slot().Set(std::move(opener)); }
