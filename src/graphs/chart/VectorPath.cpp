// The processor is asked at run time, so one program serves machines with and without AVX2.
#include "graphs/chart/VectorPath.h"

namespace dalvo::chart {

bool canRun(VectorPath path) {
  if (path == VectorPath::Sse2) return true;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
#else
  return false;
#endif
}

VectorPath bestVectorPath() { return canRun(VectorPath::Avx2) ? VectorPath::Avx2 : VectorPath::Sse2; }

}  // namespace dalvo::chart
