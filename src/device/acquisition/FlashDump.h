// The flash dump: all 4096 blocks of the instrument's memory, in order, into Flash.bin in the
// program folder.
#pragma once
#include "device/acquisition/AcquisitionSupport.h"

namespace dalvo {

inline constexpr int FlashBlockCount = 4096;

void DumpFlash(AcquisitionServices& services, AcquisitionState& state);

}  // namespace dalvo
