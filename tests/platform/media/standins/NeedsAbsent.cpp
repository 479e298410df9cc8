// A stand-in for the music module whose library cannot be found when it is loaded.
extern "C" int quorvane_absent_value();

extern "C" void* quorvane_fluid_new_device() {
    return reinterpret_cast<void*>(static_cast<long>(quorvane_absent_value()));
}
