// The DXF writer's images and wipeouts (through their rows, DxfImages_p.h) and paper-space viewports.
#include "kit/dxf/DxfImages_p.h"
#include "kit/dxf/DxfWriter_p.h"

namespace kitdxf::writing {

void Writer::writeImage(const OdDbRasterImage& im, bool paper) {
  if (OdDbWipeout::cast(&im).get()) {
    entityHead(im, DxfWipeout::kName, paper);
    writeDxfGroups<DxfImageData>(m_out, DxfWipeout::kGroups, DxfWipeout::capture(im), m_version);
    return;
  }
  entityHead(im, DxfImage::kName, paper);
  writeDxfGroups<DxfImageData>(m_out, DxfImage::kGroups, DxfImage::capture(im), m_version);
}

void Writer::writeViewport(const OdDbViewport& v, bool paper) {
  entityHead(v, "VIEWPORT", paper);
  m_out.raw(100, "AcDbViewport");
  m_out.point(10, v.centerPoint());
  m_out.real(40, v.width());
  m_out.real(41, v.height());
  m_out.integer(68, v.isOn() ? 1 : 0);
  m_out.integer(69, v.number());
  m_out.point2(12, v.viewCenter());
  m_out.point2(13, v.snapBasePoint());
  m_out.point2(14, OdGePoint2d(v.snapIncrement().x, v.snapIncrement().y));
  m_out.point2(15, OdGePoint2d(v.gridIncrement().x, v.gridIncrement().y));
  m_out.vec(16, v.viewDirection());
  m_out.point(17, v.viewTarget());
  m_out.real(42, v.lensLength());
  m_out.real(43, v.frontClipDistance());
  m_out.real(44, v.backClipDistance());
  m_out.real(45, v.viewHeight());
  m_out.real(50, v.snapAngle() * kRadToDeg);
  m_out.real(51, v.twistAngle() * kRadToDeg);
  m_out.integer(72, v.circleSides());
  OdDbObjectIdArray frozen;
  v.getFrozenLayerList(frozen);
  for (const OdDbObjectId& layer : frozen) {
    if (!layer.isErased()) m_out.handle(331, layer);
  }
  m_out.integer(90, static_cast<std::int64_t>(kitdxf::viewportFlags(v)));
  if (!v.nonRectClipEntityId().isNull() && !v.nonRectClipEntityId().isErased())
    m_out.handle(340, v.nonRectClipEntityId());
  m_out.text(1, v.plotStyleSheet());
  m_out.integer(281, v.renderMode());
  m_out.integer(71, 1);
  m_out.integer(74, v.isUcsIconAtOrigin() ? 1 : 0);
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  v.getUcs(origin, xAxis, yAxis);
  m_out.point(110, origin);
  m_out.vec(111, xAxis);
  m_out.vec(112, yAxis);
  if (!v.ucsName().isNull() && !v.ucsName().isErased()) m_out.handle(345, v.ucsName());
  if (!v.baseUcsName().isNull() && !v.baseUcsName().isErased()) m_out.handle(346, v.baseUcsName());
  m_out.integer(79, 0);
  m_out.real(146, 0.0);
  if (m_version >= OdDb::vAC1018) {
    m_out.integer(170, 0);
    m_out.integer(61, 5);
    m_out.real(141, v.brightness());
    m_out.real(142, v.contrast());
  }
}

}  // namespace kitdxf::writing
