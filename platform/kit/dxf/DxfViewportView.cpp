// The view that older drawings keep in a viewport's extended data: the "MVIEW" group of application
// ACAD, written by AC1009 DXF files and by AC1012/AC1014 DWG files, whose viewport entities store their
// frame only.
#include "kit/OdDbViewport.h"
#include "kit/OdResBuf.h"
#include "kit/dxf/DxfIO_p.h"

#include <algorithm>
#include <numbers>
#include <vector>

namespace kitdxf {

namespace {

// Takes the MVIEW group of application ACAD out of an extended data chain and puts its view into
// the viewport and an MviewData. findApp splits the chain around the group, and MviewItems hands
// the group's items out strictly in order. takeMviewData reads the whole group before it sets
// anything, so a group that does not match to the last item returns false with the viewport, the
// output and the chain as they were.
constexpr double kDegToRad = std::numbers::pi / 180.0;

//! The items of one application's group in a chain, with the item before its 1001 and the first item
//! of the next application.
struct AppGroup {
  // Stays null when the 1001 item heads the chain; the caller must then replace the head pointer
  // instead of relinking.
  OdResBuf* before = nullptr;
  OdResBuf* app = nullptr;
  OdResBufPtr after;
  std::vector<OdResBuf*> items;
};

AppGroup findApp(const OdResBufPtr& xdata, const char16_t* name) {
  AppGroup group;
  for (OdResBuf* rb = xdata.get(); rb; rb = rb->next().get()) {
    if (rb->restype() == 1001 && rb->getString() == name) {
      group.app = rb;
      break;
    }
    group.before = rb;
  }
  if (!group.app) return group;
  for (OdResBufPtr rb = group.app->next(); rb; rb = rb->next()) {
    if (rb->restype() == 1001) {
      group.after = rb;
      break;
    }
    group.items.push_back(rb.get());
  }
  return group;
}

//! Reads the group's items in their fixed order.
class MviewItems {
 public:
  explicit MviewItems(const std::vector<OdResBuf*>& items) : m_items(items) {}
  // Advances only on a match. A miss leaves the item in place, which lets the loop over 1003 items
  // stop at the closing brace and the next call read it.
  OdResBuf* take(int code) {
    if (m_at >= m_items.size() || m_items[m_at]->restype() != code) return nullptr;
    return m_items[m_at++];
  }
  bool text(int code, const char16_t* value) {
    OdResBuf* rb = take(code);
    return rb && rb->getString() == value;
  }
  template <std::size_t N>
  bool reals(double (&out)[N]) {
    for (double& r : out) {
      OdResBuf* rb = take(1040);
      if (!rb) return false;
      r = rb->getDouble();
    }
    return true;
  }
  template <std::size_t N>
  bool ints(int (&out)[N]) {
    for (int& i : out) {
      OdResBuf* rb = take(1070);
      if (!rb) return false;
      i = rb->getInt16();
    }
    return true;
  }
  bool done() const { return m_at == m_items.size(); }

 private:
  // Held by reference, so the vector must outlive the reader.
  const std::vector<OdResBuf*>& m_items;
  std::size_t m_at = 0;
};

unsigned withBit(unsigned flags, unsigned bit, bool on) { return on ? (flags | bit) : (flags & ~bit); }

}  // namespace

bool takeMviewData(OdResBufPtr& xdata, OdDbViewport& viewport, MviewData& out) {
  AppGroup group = findApp(xdata, u"ACAD");
  if (!group.app) return false;
  MviewItems in(group.items);
  // The 1070 item after the brace must be there, but its value is not used.
  if (!in.text(1000, u"MVIEW") || !in.text(1002, u"{") || !in.take(1070)) return false;
  OdResBuf* target = in.take(1010);
  OdResBuf* direction = in.take(1010);
  double reals[7] = {};
  int ints[8] = {};
  double snapValues[7] = {};
  if (!target || !direction || !in.reals(reals) || !in.ints(ints) || !in.reals(snapValues)) return false;
  OdResBuf* hidden = in.take(1070);
  if (!hidden || !in.text(1002, u"{")) return false;
  std::vector<OdString> frozen;
  while (OdResBuf* rb = in.take(1003)) frozen.push_back(rb->getString());
  if (!in.text(1002, u"}") || !in.text(1002, u"}") || !in.done()) return false;

  viewport.setViewTarget(target->getPoint3d());
  const OdGePoint3d d = direction->getPoint3d();
  viewport.setViewDirection(OdGeVector3d(d.x, d.y, d.z));
  viewport.setTwistAngle(reals[0] * kDegToRad);
  viewport.setViewHeight(reals[1]);
  viewport.setViewCenter(OdGePoint2d(reals[2], reals[3]));
  viewport.setLensLength(reals[4]);
  viewport.setFrontClipDistance(reals[5]);
  viewport.setBackClipDistance(reals[6]);
  // Clamped before the narrowing to unsigned: -1 becomes 0, not 65535.
  viewport.setCircleSides(static_cast<OdUInt16>(std::clamp(ints[1], 0, 20000)));
  // Only the low five bits are replaced, so the caller must pass flags already set: 0xA0 with a
  // mode of 1 gives 0xA1.
  unsigned flags = (out.flags & ~0x1fu) | static_cast<unsigned>(ints[0] & 0x1f);  // the view mode
  flags = withBit(flags, 0x80u, ints[2] != 0);
  // One item carries two bits: 3 sets both 0x20 and 0x40, while 2 sets 0x40 and clears 0x20.
  flags = withBit(flags, 0x20u, (ints[3] & 1) != 0);
  flags = withBit(flags, 0x40u, (ints[3] & 2) != 0);
  flags = withBit(flags, 0x100u, ints[4] != 0);
  flags = withBit(flags, 0x200u, ints[5] != 0);
  flags = withBit(flags, 0x400u, ints[6] != 0);
  out.flags = withBit(flags, 0x800u, hidden->getInt16() != 0);
  viewport.setSnapAngle(snapValues[0] * kDegToRad);
  viewport.setSnapBasePoint(OdGePoint2d(snapValues[1], snapValues[2]));
  out.snap = OdGeVector2d(snapValues[3], snapValues[4]);
  out.grid = OdGeVector2d(snapValues[5], snapValues[6]);
  out.frozenLayers = std::move(frozen);
  // The group leaves the chain.
  if (group.before) {
    // Unlinking comes last because target, direction and hidden are raw pointers into the items
    // dropped here.
    group.before->setNext(group.after.get());
  } else {
    xdata = group.after;
  }
  return true;
}

}  // namespace kitdxf
