// Erased flash reads as 0xFF everywhere.
#include "sim/FlashMemory.h"

namespace dalvo::sim {

FlashMemory::FlashMemory() : blocks_(BlockCount) {
  for (Block& b : blocks_) b.fill(0xFF);
}

}  // namespace dalvo::sim
