// The DXF writer's images, wipeouts and paper-space viewports.
#include "kit/dxf/DxfWriter_p.h"

namespace kitdxf::writing {

void Writer::writeImage(const OdDbRasterImage& im, bool paper) {
  const bool wipeout = OdDbWipeout::cast(&im).get() != nullptr;
  entityHead(im, wipeout ? "WIPEOUT" : "IMAGE", paper);
  m_out.raw(100, wipeout ? "AcDbWipeout" : "AcDbRasterImage");
  m_out.integer(90, 0);
  OdGePoint3d origin;
  OdGeVector3d u, v;
  im.getOrientation(origin, u, v);
  const OdGeVector2d size = im.imageSize(true);
  m_out.point(10, origin);
  m_out.vec(11, size.x > 0 ? u / size.x : u);
  m_out.vec(12, size.y > 0 ? v / size.y : v);
  m_out.point2(13, OdGePoint2d(size.x, size.y));
  if (!im.imageDefId().isNull() && !im.imageDefId().isErased())
    m_out.handle(340, im.imageDefId());
  else
    m_out.handle(340, std::uint64_t(0));
  int display = 0;
  for (auto option : {OdDbRasterImage::kShow, OdDbRasterImage::kShowUnAligned, OdDbRasterImage::kClip,
                      OdDbRasterImage::kTransparent}) {
    if (im.isSetDisplayOpt(option)) display |= option;
  }
  m_out.integer(70, display);
  m_out.integer(280, im.isSetDisplayOpt(OdDbRasterImage::kClip) ? 1 : 0);
  m_out.integer(281, im.brightness());
  m_out.integer(282, im.contrast());
  m_out.integer(283, im.fade());
  const OdGePoint2dArray& clip = im.clipBoundary();
  if (im.clipBoundaryType() == OdDbRasterImage::kInvalid || clip.size() < 2) {
    // No boundary of its own: the frame of the whole image.
    m_out.integer(71, 1);
    m_out.integer(91, 2);
    m_out.point2(14, OdGePoint2d(-0.5, -0.5));
    m_out.point2(14, OdGePoint2d(size.x - 0.5, size.y - 0.5));
  } else {
    m_out.integer(71, im.clipBoundaryType());
    m_out.integer(91, static_cast<std::int64_t>(clip.size()));
    for (const OdGePoint2d& p : clip) m_out.point2(14, p);
  }
  if (m_version >= OdDb::vAC1024) m_out.integer(290, im.isClipInverted() ? 1 : 0);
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
