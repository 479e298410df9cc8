// One replaceable piece of the program's outer edge (help viewer, process launcher, address opener):
// the default one is made at first use; a test puts its own in place and later gives back the one it
// replaced (nullptr brings the default back).
#pragma once

#include <memory>
#include <utility>

template <class Interface, class Default> class EdgeSlot {
public:
    Interface& Current() {
        if (!installed_) installed_ = std::make_unique<Default>();
        return *installed_;
    }
    // Returns the piece that was in place (nullptr when the default was not made yet).
    std::unique_ptr<Interface> Set(std::unique_ptr<Interface> piece) {
        std::swap(installed_, piece);
        return piece;
    }

private:
    std::unique_ptr<Interface> installed_;
};
