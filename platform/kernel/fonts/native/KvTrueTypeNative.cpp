// Native substitutes of the TrueType text parts: widths by fixed ratios of the size, and texts
// stroked with the default shape fonts.
#include "kernel/core/GraphUnitOpt.h"
#include "kernel/fonts/KvShxFilesManage.h"

#include "kernel/core/KvKernelKv.h"

#include "afx/core/afxcodepage.h"

namespace {

//! Advance of a single-byte and of a double-byte character, in text sizes.
constexpr double kSingleRatio = 0.6;
constexpr double kDoubleRatio = 1.0;

}  // namespace

double KvShxFilesManage::ComputeTrueTypeTextWidth(const char* text, PCXSTR, bool, int, int, double size, double wf) {
  if (!text) {
    return 0.0;
  }
  double width = 0.0;
  for (const char* p = text; *p;) {
    const int n = GetCharCode(p);
    width += (n == 2 ? kDoubleRatio : kSingleRatio) * size * wf;
    p += n;
  }
  return width;
}

void GraphUnitOpt::TrueTypeText(const KcGePoint2d& pos, const CString& str, int h, int v, const CString&, bool, int,
                                int, double obl, double height, double rot, double wf, bool upside, bool backward,
                                bool vertical, const KcGeMatrix2d* matrix, bool) {
  ShxTextEx(pos, str, h, v, KvShxFilesManage::kInvalidShxId, KvShxFilesManage::kInvalidShxId, height, rot, wf, obl,
            upside, backward, vertical, matrix);
}
