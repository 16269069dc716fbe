// The boundary builder from curves belongs to the dialog half of the plug-in, which is not part of
// the module yet: until it is, building says so and fails.
#include "plugins/edit/BulidHatchForCurves.h"

#include "plugins/edit/KvEditCommandTable.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/runtime/KvCommandLinePrint.h"

BulidHatchForCurves::BulidHatchForCurves() = default;

BulidHatchForCurves::~BulidHatchForCurves() { delete m_pHatch; }

bool BulidHatchForCurves::buildHatch(double /*tolerance*/) {
  Kv::kcutPrompt(KvEditCommandTable::NotBuiltText(u"BulidHatchForCurves").GetString());
  return false;
}

KcDbHatch* BulidHatchForCurves::takeHatch() {
  KcDbHatch* hatch = m_pHatch;
  m_pHatch = nullptr;
  return hatch;
}
