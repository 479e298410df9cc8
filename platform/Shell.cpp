#include "Shell.h"

namespace {

std::unique_ptr<AddressOpener>& Installed() {
    static std::unique_ptr<AddressOpener> opener;
    return opener;
}

} // namespace

AddressOpener& CurrentAddressOpener() {
    auto& opener = Installed();
    if (!opener) opener = std::make_unique<DesktopAddressOpener>();
    return *opener;
}

void SetAddressOpener(std::unique_ptr<AddressOpener> opener) {
    Installed() = std::move(opener);
}
