// The DXF reader's images, wipeouts and paper-space viewports, through their rows (DxfImages_p.h,
// DxfViewports_p.h); the view an AC1009 viewport keeps in its extended data.
#include "kit/dxf/DxfImages_p.h"
#include "kit/dxf/DxfReader_p.h"
#include "kit/dxf/DxfViewports_p.h"

namespace kitdxf::reading {

// Collects the groups in one record and then applies it, for both classes alike.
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
    // point() is passed as a callback because it also takes the y and z groups (code + 10 and code
    // + 20) from the object, so it must not run for other groups.
    return tableGroup<Data>(DxfImage::kGroups, d, g) || DxfImage::readClipGroup(d, g.code, [&] { return point(g); });
  });
  // Through guard() a value the kit refuses is counted and leaves the entity's default, while
  // damaged DXF data still ends the read.
  DxfImage::apply(*im, d, [&](auto&& set) { guard(set); });
  return im;
}

// The order of steps decides which view wins: the groups are applied first, an AC1009 view from
// the extended data then goes over them, and applyModes() comes last to get the final snap, grid
// and flags.
OdDbEntityPtr Reader::readViewport(Common& c) {
  OdDbViewportPtr v = make<OdDbViewport>();
  DxfViewportData d;
  readObject(c, true, [&](const Group& g, std::string_view) {
    return tableGroup<DxfViewportData>(DxfViewport::kGroups, d, g) ||
           DxfViewport::readFrozenGroup(d, g.code, [&] { return idOf(g); });
  });
  DxfViewport::applyView(*v, d, [&](auto&& set) { guard(set); });
  // AC1009 files keep the view in extended data.
  if (m_version < OdDb::vAC1012) {
    OdGeVector2d snap(d.snap.x, d.snap.y), grid(d.grid.x, d.grid.y);
    auto flags = static_cast<unsigned>(d.flags);
    (void)readViewView(c, v, snap, grid, flags);
    // When no whole view was found, the three values come back unchanged.
    d.snap = OdGePoint2d(snap.x, snap.y);
    d.grid = OdGePoint2d(grid.x, grid.y);
    d.flags = static_cast<int>(flags);
  }
  DxfViewport::applyModes(*v, d);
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
  // The view's buffers may have left the chain, so its end is searched again; for an emptied chain
  // it stays null.
  c.xdataLast = nullptr;
  for (OdResBufPtr rb = c.xdata; rb; rb = rb->next()) c.xdataLast = rb;
  for (const OdString& name : view.frozenLayers) {
    if (name.isEmpty()) continue;
    // The layer is looked up by name later, and the captured pointer keeps the viewport alive
    // until then. Each name freezes its layer through an array of one id.
    m_lateRefs.push_back({m_db->getLayerTableId(), name, [v](OdDbObjectId id) {
                            OdDbObjectIdArray layer;
                            layer.append(id);
                            v->freezeLayersInViewport(layer);
                          }});
  }
  return true;
}

}  // namespace kitdxf::reading
