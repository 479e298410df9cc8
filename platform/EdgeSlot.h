// One replaceable piece of the program's outer edge (help viewer, process launcher, address opener):
// the default one is made at first use; a test puts its own in place, and nullptr brings the default back.
#pragma once

#include <memory>

template <class Interface, class Default> class EdgeSlot {
public:
    Interface& Current() {
        if (!installed_) installed_ = std::make_unique<Default>();
        return *installed_;
    }
    void Set(std::unique_ptr<Interface> piece) { installed_ = std::move(piece); }

private:
    std::unique_ptr<Interface> installed_;
};
