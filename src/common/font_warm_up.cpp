/*
 * Loads the fontconfig configuration on a thread that the constructor starts and wait joins.
 */
#include "common/font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace quilla {

FontWarmUp::FontWarmUp() : reader_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() { wait(); }

void FontWarmUp::wait()
{
    if (reader_.joinable())
        reader_.join();
}

}  // namespace quilla
