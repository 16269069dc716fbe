// The DXF reader's images and wipeouts (through their rows, DxfImages_p.h) and paper-space viewports.
#include "kit/dxf/DxfImages_p.h"
#include "kit/dxf/DxfReader_p.h"

namespace kitdxf::reading {

OdDbEntityPtr Reader::readImage(Common& c, bool wipeout) {
  using Data = DxfImageData;
  OdDbRasterImagePtr im;
  if (wipeout)
    im = make<OdDbWipeout>();
  else
    im = make<OdDbRasterImage>();
  Data d;
  // (IMAGE and WIPEOUT share their rows after the marker.)
  readObject(c, true, [&](const Group& g, std::string_view) {
    return tableGroup<Data>(DxfImage::kGroups, d, g) || DxfImage::readClipGroup(d, g.code, [&] { return point(g); });
  });
  DxfImage::apply(*im, d, [&](auto&& set) { guard(set); });
  return im;
}

OdDbEntityPtr Reader::readViewport(Common& c) {
  OdDbViewportPtr v = make<OdDbViewport>();
  OdGePoint3d ucsOrigin;
  OdGeVector3d ucsX = OdGeVector3d::kXAxis, ucsY = OdGeVector3d::kYAxis;
  OdGeVector2d snap(0.5, 0.5), grid(0.5, 0.5);
  bool off = false;
  unsigned flags = 0x20 | 0x80;  // icon shown, fast zoom: the switches of a viewport without group 90
  auto p2 = [](const OdGePoint3d& p) { return OdGePoint2d(p.x, p.y); };
  readObject(c, true, [&](const Group& g, std::string_view) {
    switch (g.code) {
      case 10:
        v->setCenterPoint(point(g));
        return true;
      case 40:
        v->setWidth(parseDouble(g));
        return true;
      case 41:
        v->setHeight(parseDouble(g));
        return true;
      case 68:
        off = parseInt(g) == 0;
        return true;
      case 69:
        v->setNumber(static_cast<OdInt16>(parseInt(g)));
        return true;
      case 12:
        v->setViewCenter(p2(point(g)));
        return true;
      case 13:
        v->setSnapBasePoint(p2(point(g)));
        return true;
      case 14: {
        const OdGePoint3d p = point(g);
        snap = OdGeVector2d(p.x, p.y);
        return true;
      }
      case 15: {
        const OdGePoint3d p = point(g);
        grid = OdGeVector2d(p.x, p.y);
        return true;
      }
      case 16:
        v->setViewDirection(vector(g));
        return true;
      case 17:
        v->setViewTarget(point(g));
        return true;
      case 42:
        v->setLensLength(parseDouble(g));
        return true;
      case 43:
        v->setFrontClipDistance(parseDouble(g));
        return true;
      case 44:
        v->setBackClipDistance(parseDouble(g));
        return true;
      case 45:
        v->setViewHeight(parseDouble(g));
        return true;
      case 50:
        v->setSnapAngle(parseDouble(g) * kDegToRad);
        return true;
      case 51:
        v->setTwistAngle(parseDouble(g) * kDegToRad);
        return true;
      case 72:
        v->setCircleSides(static_cast<OdUInt16>(std::clamp<std::int64_t>(parseInt(g), 0, 20000)));
        return true;
      case 90:
        flags = static_cast<unsigned>(parseInt(g));
        return true;
      case 340:
        v->setNonRectClipEntityId(idOf(g));
        return true;
      case 331:
      case 341: {
        OdDbObjectIdArray layer;
        layer.append(idOf(g));
        v->freezeLayersInViewport(layer);
        return true;
      }
      case 345: {
        const OdDbObjectId ucs = idOf(g);
        guard([&] { v->setUcs(ucs); });
        return true;
      }
      case 346:
        v->setBaseUcsName(idOf(g));
        return true;
      case 1:
        v->setPlotStyleSheet(str(g));
        return true;
      case 281:
        v->setRenderMode(static_cast<OdDbViewport::RenderMode>(std::clamp<std::int64_t>(parseInt(g), 0, 6)));
        return true;
      case 110:
        ucsOrigin = point(g);
        return true;
      case 111:
        ucsX = vector(g);
        return true;
      case 112:
        ucsY = vector(g);
        return true;
      case 141:
        v->setBrightness(parseDouble(g));
        return true;
      case 142:
        v->setContrast(parseDouble(g));
        return true;
      default:
        return false;
    }
  });
  // AC1009 files keep the view in extended data.
  if (m_version < OdDb::vAC1012) (void)readViewView(c, v, snap, grid, flags);
  kitdxf::applyViewportFlags(*v, flags);
  if (off) v->setOff();
  // Values the model refuses (zero increments, degenerate axes) keep the defaults.
  try {
    v->setSnapIncrement(snap);
  } catch (const OdError&) {
  }
  try {
    v->setGridIncrement(grid);
  } catch (const OdError&) {
  }
  try {
    v->setUcs(ucsOrigin, ucsX, ucsY);
  } catch (const OdError&) {
  }
  return v;
}

bool Reader::readViewView(Common& c, const OdDbViewportPtr& v, OdGeVector2d& snap, OdGeVector2d& grid,
                          unsigned& flags) {
  kitdxf::MviewData view;
  view.flags = flags;
  if (!kitdxf::takeMviewData(c.xdata, *v, view)) return false;
  flags = view.flags;
  snap = view.snap;
  grid = view.grid;
  c.xdataLast = nullptr;
  for (OdResBufPtr rb = c.xdata; rb; rb = rb->next()) c.xdataLast = rb;
  for (const OdString& name : view.frozenLayers) {
    if (name.isEmpty()) continue;
    m_lateRefs.push_back({m_db->getLayerTableId(), name, [v](OdDbObjectId id) {
                            OdDbObjectIdArray layer;
                            layer.append(id);
                            v->freezeLayersInViewport(layer);
                          }});
  }
  return true;
}

}  // namespace kitdxf::reading
