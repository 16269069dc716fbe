// The DWG reader's paper-space viewports, images and wipeouts, tolerances (by their rows,
// DwgTextEntities_p.h), leaders and multilines.
#include "kit/dwg/DwgReader_p.h"

#include "kit/dwg/DwgAnnotations_p.h"
#include "kit/dwg/DwgLeaders_p.h"
#include "kit/dwg/DwgTextEntities_p.h"

namespace kitdwg::reading {

//! The viewport's values in the order the file stores them (AC1015).
void Reader::viewport(Decoded& d) {
  BitReader& b = d.bits;
  OdDbViewportPtr v = OdDbViewport::createObject();
  const Point3 center = b.read3BD();
  const double width = b.readBD();
  const double height = b.readBD();
  if (m_version < 1015) {
    // Before AC1015 a viewport stores its frame only (the view is in its extended data).
    guard([&] {
      v->setCenterPoint(pt(center));
      v->setWidth(width);
      v->setHeight(height);
    });
    placeEntity(v.get(), d.o);
    m_viewports.push_back({v, d.o.entMode == 1 ? m_paperSpace : d.o.owner});
    return;
  }
  const Point3 target = b.read3BD();
  const Point3 direction = b.read3BD();
  const double twist = b.readBD();
  const double viewHeight = b.readBD();
  const double lens = b.readBD();
  const double front = b.readBD();
  const double back = b.readBD();
  const double snapAngle = b.readBD();
  const Point2 viewCenter = b.read2RD();
  const Point2 snapBase = b.read2RD();
  const Point2 snap = b.read2RD();
  const Point2 grid = b.read2RD();
  const int circleSides = b.readBS();
  if (m_version >= 1021) (void)b.readBS();  // grid lines per major line
  const std::int32_t frozen = b.readBL();
  if (frozen < 0 || std::size_t(frozen) * 8 > d.h.bitsLeft()) throw BitOverrun{b.bitPosition()};
  const auto flags = static_cast<std::uint32_t>(b.readBL());
  const std::string styleSheet = b.readTV();
  const int renderMode = b.readRC();
  (void)b.readB();  // icon at origin (also in the flags)
  (void)b.readB();  // UCS per viewport
  const Point3 ucsOrigin = b.read3BD();
  const Point3 ucsX = b.read3BD();
  const Point3 ucsY = b.read3BD();
  guard([&] {
    v->setCenterPoint(pt(center));
    v->setWidth(width);
    v->setHeight(height);
    v->setViewTarget(pt(target));
    v->setViewDirection(vec(direction));
    v->setTwistAngle(twist);
    v->setViewHeight(viewHeight);
    v->setLensLength(lens);
    v->setFrontClipDistance(front);
    v->setBackClipDistance(back);
    v->setSnapAngle(snapAngle);
    v->setViewCenter(OdGePoint2d(viewCenter.x, viewCenter.y));
    v->setSnapBasePoint(OdGePoint2d(snapBase.x, snapBase.y));
    v->setCircleSides(static_cast<OdUInt16>(std::clamp(circleSides, 0, 20000)));
    v->setPlotStyleSheet(text(styleSheet));
    v->setRenderMode(static_cast<OdDbViewport::RenderMode>(std::clamp(renderMode, 0, 6)));
  });
  kitdxf::applyViewportFlags(*v, flags);
  if (flags & 0x20000) v->setOff();
  guard([&] { v->setSnapIncrement(OdGeVector2d(snap.x, snap.y)); });
  guard([&] { v->setGridIncrement(OdGeVector2d(grid.x, grid.y)); });
  guard([&] { v->setUcs(pt(ucsOrigin), vec(ucsX), vec(ucsY)); });
  OdDbObjectIdArray layers;
  for (std::int32_t i = 0; i < frozen; ++i) layers.append(idOf(d.h.readH().absolute(d.o.handle)));
  v->freezeLayersInViewport(layers);
  const std::uint64_t clip = d.h.readH().absolute(d.o.handle);
  if (clip) v->setNonRectClipEntityId(idOf(clip));
  if (m_version == 1015) (void)d.h.readH();  // the viewport entity header (AC1015 only)
  const std::uint64_t ucs = d.h.readH().absolute(d.o.handle);
  const std::uint64_t baseUcs = d.h.readH().absolute(d.o.handle);
  if (ucs) m_viewportUcs.push_back({v, ucs});
  if (baseUcs) v->setBaseUcsName(idOf(baseUcs));
  placeEntity(v.get(), d.o);
  m_viewports.push_back({v, d.o.entMode == 1 ? m_paperSpace : d.o.owner});
}

void Reader::image(Decoded& d) {
  BitReader& b = d.bits;
  (void)b.readBL();  // class version
  const Point3 origin = b.read3BD();
  const Point3 u = b.read3BD();
  const Point3 v = b.read3BD();
  const Point2 size = b.read2RD();
  const int display = b.readBS();
  const bool clipping = b.readB();
  const int brightness = b.readRC();
  const int contrast = b.readRC();
  const int fade = b.readRC();
  const bool inverted = m_version >= 1024 && b.readB();  // AC1024 on: the clip keeps the outside
  const int clipType = b.readBS();
  OdGePoint2dArray clip;
  if (clipType == 1) {
    for (int i = 0; i < 2; ++i) {
      const Point2 p = b.read2RD();
      clip.append(OdGePoint2d(p.x, p.y));
    }
  } else {
    const std::int32_t count = b.readBL();
    if (count < 0 || std::size_t(count) * 128 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    for (std::int32_t i = 0; i < count; ++i) {
      const Point2 p = b.read2RD();
      clip.append(OdGePoint2d(p.x, p.y));
    }
  }
  OdDbRasterImagePtr im;
  if (d.o.typeName == "WIPEOUT")
    im = OdDbWipeout::createObject();
  else
    im = OdDbRasterImage::createObject();
  im->setBrightness(static_cast<OdInt8>(std::clamp(brightness, 0, 100)));
  im->setContrast(static_cast<OdInt8>(std::clamp(contrast, 0, 100)));
  im->setFade(static_cast<OdInt8>(std::clamp(fade, 0, 100)));
  im->setClipInverted(inverted);
  OdGeVector2d pixels(size.x, size.y);
  if (!(pixels.x > 0 && pixels.y > 0 && std::isfinite(pixels.x) && std::isfinite(pixels.y)))
    pixels = OdGeVector2d(1, 1);
  guard([&] {
    im->setImageSize(pixels);
    if (!im->setOrientation(pt(origin), vec(u) * pixels.x, vec(v) * pixels.y)) ++m_refusedValues;
  });
  for (auto option : {OdDbRasterImage::kShow, OdDbRasterImage::kShowUnAligned, OdDbRasterImage::kClip,
                      OdDbRasterImage::kTransparent}) {
    im->setDisplayOpt(option, (display & option) != 0);
  }
  if (clipping) im->setDisplayOpt(OdDbRasterImage::kClip, true);
  // DWG files leave a polygon open; the model holds it closed, as DXF files give it.
  if (clipType == 2 && clip.size() >= 3 && clip.first() != clip.last()) clip.append(clip.first());
  if ((clipType == 1 && clip.size() == 2) || (clipType == 2 && clip.size() >= 3)) {
    guard([&] { im->setClipBoundary(static_cast<OdDbRasterImage::ClipBoundaryType>(clipType), clip); });
  }
  const std::uint64_t def = d.h.readH().absolute(d.o.handle);
  if (def) im->setImageDefId(idOf(def));
  placeEntity(im.get(), d.o);
}

void Reader::tolerance(Decoded& d) {
  DwgToleranceData data;
  readDwgFields<DwgToleranceData>(d.bits, DwgTolerance::kFields, data, m_version,
                                  [this](const std::string& bytes) { return text(bytes); });
  OdDbFcfPtr f = OdDbFcf::createObject();
  guard([&] { DwgTolerance::apply(*f, data); });
  f->setDimensionStyle(idOf(d.h.readH().absolute(d.o.handle)));
  placeEntity(f.get(), d.o);
}

void Reader::leader(Decoded& d) {
  DwgLeaderData data;
  readDwgFields(d.bits, std::span<const DwgField<DwgLeaderData>>(kDwgLeaderFields), data, m_version);
  const std::uint64_t annotation = d.h.readH().absolute(d.o.handle);
  if (annotation) data.annotation = idOf(annotation);
  OdDbLeaderPtr l = OdDbLeader::createObject();
  kitdxf::DxfLeader::apply(*l, data);
  l->setDimensionStyle(idOf(d.h.readH().absolute(d.o.handle)));
  placeEntity(l.get(), d.o);
}

void Reader::mline(Decoded& d) {
  DwgMlineData data;
  readDwgFields(d.bits, std::span<const DwgField<DwgMlineData>>(kDwgMlineFields), data, m_version);
  OdDbMlinePtr m = OdDbMline::createObject();
  kitdxf::DxfMline::apply(*m, data);
  const std::uint64_t style = d.h.readH().absolute(d.o.handle);
  if (style) m->setStyle(idOf(style));
  placeEntity(m.get(), d.o);
}

}  // namespace kitdwg::reading
