// The DXF writer's hatches: the head and the class's rows (DxfHatch_p.h).
#include "kit/dxf/DxfHatch_p.h"
#include "kit/dxf/DxfWriter_p.h"

namespace kitdxf::writing {

void Writer::hatchEntity(const OdDbHatch& h, bool paper) {
  entityHead(h, DxfHatch::kName, paper);
  writeDxfGroups<DxfHatchData>(m_out, DxfHatch::kGroups, DxfHatch::capture(h), m_version);
}

}  // namespace kitdxf::writing
