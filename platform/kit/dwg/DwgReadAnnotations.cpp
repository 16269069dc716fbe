// The DWG reader's paper-space viewports (by their rows, DwgViewports_p.h), images and wipeouts
// (DwgImages_p.h), tolerances (DwgTextEntities_p.h), leaders and multilines.
#include "kit/dwg/DwgReader_p.h"

#include "kit/dwg/DwgAnnotations_p.h"
#include "kit/dwg/DwgImages_p.h"
#include "kit/dwg/DwgLeaders_p.h"
#include "kit/dwg/DwgTextEntities_p.h"
#include "kit/dwg/DwgViewports_p.h"

namespace kitdwg::reading {

//! By the rows of DwgViewports_p.h, then the references: the frozen layers, the clip entity and the
//! coordinate systems (the named one set once the UCS records are read).
void Reader::viewport(Decoded& d) {
  DwgViewportEntityData data;
  data.handleBits = d.h.bitsLeft();
  readDwgFields(d.bits, std::span<const DwgField<DwgViewportEntityData>>(DwgViewportEntity::kFields), data, m_version,
                [this](const std::string& bytes) { return text(bytes); });
  OdDbViewportPtr v = OdDbViewport::createObject();
  if (m_version < 1015) {
    // Before AC1015 a viewport stores its frame only (the view is in its extended data).
    guard([&] {
      v->setCenterPoint(data.center);
      v->setWidth(data.width);
      v->setHeight(data.height);
    });
    placeEntity(v.get(), d.o);
    m_viewports.push_back({v, d.o.entMode == 1 ? m_paperSpace : d.o.owner});
    return;
  }
  for (OdDbObjectId& layer : data.frozen) layer = idOf(d.h.readH().absolute(d.o.handle));
  const std::uint64_t clip = d.h.readH().absolute(d.o.handle);
  if (clip) data.clipEntity = idOf(clip);
  if (m_version == 1015) (void)d.h.readH();  // the viewport entity header (AC1015 only)
  const std::uint64_t ucs = d.h.readH().absolute(d.o.handle);
  const std::uint64_t baseUcs = d.h.readH().absolute(d.o.handle);
  if (ucs) m_viewportUcs.push_back({v, ucs});
  if (baseUcs) data.baseUcs = idOf(baseUcs);
  DwgViewportEntity::apply(*v, data, [&](auto&& set) { guard(set); });
  placeEntity(v.get(), d.o);
  m_viewports.push_back({v, d.o.entMode == 1 ? m_paperSpace : d.o.owner});
}

//! By the rows of DwgImages_p.h, then the definition's reference.
void Reader::image(Decoded& d) {
  DwgImageData data;
  readDwgFields(d.bits, std::span<const DwgField<DwgImageData>>(DwgImage::kFields), data, m_version);
  const std::uint64_t def = d.h.readH().absolute(d.o.handle);
  if (def) data.definition = idOf(def);
  OdDbRasterImagePtr im;
  if (d.o.typeName == "WIPEOUT")
    im = OdDbWipeout::createObject();
  else
    im = OdDbRasterImage::createObject();
  DwgImage::apply(*im, data, [&](auto&& set) { guard(set); });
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
