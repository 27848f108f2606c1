// Which build of the series' hot loops runs: the 256-bit one where the processor has AVX2, the
// 128-bit one (every x86-64 has it) otherwise. Both give the same results bit for bit.
#pragma once

namespace dalvo::chart {

enum class VectorPath { Sse2, Avx2 };

// The widest path this processor runs, asked once.
VectorPath bestVectorPath();
bool canRun(VectorPath path);

}  // namespace dalvo::chart
