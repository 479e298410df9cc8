// A library that the stand-in module needs and that nothing can find: it lies in a folder of its own.
extern "C" int quorvane_absent_value() { return 7; }
