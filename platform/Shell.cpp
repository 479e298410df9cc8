/*
 * Keeps the process's one address opener in a function-local slot, built on first use, which
 * getter and setter share.
 */
#include "platform/Shell.h"

#include "platform/EdgeSlot.h"

namespace {

EdgeSlot<AddressOpener, DesktopAddressOpener>& Slot() {
    static EdgeSlot<AddressOpener, DesktopAddressOpener> slot;
    return slot;
}

} // namespace

AddressOpener& CurrentAddressOpener() { return Slot().Current(); }

std::unique_ptr<AddressOpener> SetAddressOpener(std::unique_ptr<AddressOpener> opener) {
    return Slot().Set(std::move(opener));
}
