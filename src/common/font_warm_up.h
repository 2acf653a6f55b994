// Reads the system's font configuration on a thread of its own while the
// application object connects to the display, so that the first text a
// window draws does not wait for it. The configuration loaded is the one
// every later font lookup of the process uses; loading it twice at once is
// safe, the second load is simply dropped.
#pragma once

#include <thread>

namespace quilla {

class FontWarmUp {
public:
    FontWarmUp();
    // Waits for the configuration to be read.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Waits for the configuration to be read; later calls return at once.
    void wait();

private:
    std::thread reader_;
};

}  // namespace quilla
