// Fuzz entry for hatch-pattern files: the bytes become a .pat file that the reader lists (every
// pattern into a hatch of its own), then the first listed pattern is loaded again by name.
#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KvHatchPatternFile.h"
#include "drawing/database/fuzz/FuzzScratchFile.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    ArxBuiltInClasses::registerAll();
    return true;
  }();
  (void)registered;
  static const FuzzScratchFile scratch(u"KvPatFuzz");
  if (!scratch.write(data, size)) {
    return 0;
  }
  std::vector<CString> names;
  std::vector<CString> descriptions;
  std::vector<KcDbHatch*> hatches;
  Kv::GetPatternName(scratch.name(), names, descriptions, hatches);
  for (KcDbHatch* hatch : hatches) {
    for (int i = 0; i < hatch->numPatternDefinitions(); ++i) {
      double a = 0, bx = 0, by = 0, ox = 0, oy = 0;
      KcArray<double> dashes;
      hatch->getPatternDefinitionAt(i, a, bx, by, ox, oy, dashes);
    }
    delete hatch;
  }
  if (!names.empty()) {
    KcDbHatch hatch;
    Kv::GetPatternDefinition(scratch.name(), names.front(), &hatch);
  }
  return 0;
}
