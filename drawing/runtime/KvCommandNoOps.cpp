// The definitions of what KvCommandNoOps.h declares (described there).
#include "drawing/runtime/KvCommandNoOps.h"

namespace Kv {

int kcedRetVoid() { return KvRb::kRtNorm; }
int kcedRetInt(int) { return KvRb::kRtNorm; }
int kcedRetList(const resbuf*) { return KvRb::kRtNorm; }
int kcedRetName(const std::int32_t[2], int) { return KvRb::kRtNorm; }
int kcedRetNil() { return KvRb::kRtNorm; }
int kcedRetPoint(const double[3]) { return KvRb::kRtNorm; }
int kcedRetReal(double) { return KvRb::kRtNorm; }
int kcedRetStr(const XCHAR*) { return KvRb::kRtNorm; }
int kcedRetT() { return KvRb::kRtNorm; }
int kcedRetVal(const resbuf*) { return KvRb::kRtNorm; }
int kcdbRegApp(const XCHAR*) { return KvRb::kRtNorm; }
int kcedRedraw(const std::int32_t[2], int) { return KvRb::kRtNorm; }

}  // namespace Kv
