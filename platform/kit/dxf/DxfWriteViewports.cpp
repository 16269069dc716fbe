// The DXF writer's images, wipeouts and paper-space viewports, through their rows (DxfImages_p.h,
// DxfViewports_p.h).
#include "kit/dxf/DxfImages_p.h"
#include "kit/dxf/DxfViewports_p.h"
#include "kit/dxf/DxfWriter_p.h"

namespace kitdxf::writing {

void Writer::writeImage(const OdDbRasterImage& im, bool paper) {
  // A wipeout is a raster image by class, so it is tested first; otherwise it would go out as an
  // ordinary image. Both kinds share the DxfImageData type but have their own rows.
  if (OdDbWipeout::cast(&im).get()) {
    entityHead(im, DxfWipeout::kName, paper);
    writeDxfGroups<DxfImageData>(m_out, DxfWipeout::kGroups, DxfWipeout::capture(im), m_version);
    return;
  }
  entityHead(im, DxfImage::kName, paper);
  writeDxfGroups<DxfImageData>(m_out, DxfImage::kGroups, DxfImage::capture(im), m_version);
}

// Writes the entity head and then the viewport's rows.
void Writer::writeViewport(const OdDbViewport& v, bool paper) {
  entityHead(v, DxfViewport::kName, paper);
  writeDxfGroups<DxfViewportData>(m_out, DxfViewport::kGroups, DxfViewport::capture(v), m_version);
}

}  // namespace kitdxf::writing
