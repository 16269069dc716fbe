// The DWG reader's dimensions: the data every kind shares and each kind's own points and values.
#include "kit/dwg/DwgReader_p.h"

namespace kitdwg::reading {

const Reader::DimensionLayout* Reader::dimensionLayout(const std::string& type) {
  static const DimensionLayout kLayouts[] = {
      {"DIMENSION_ORDINATE", 6, {10, 13, 14, 0}, false, false, false, true},
      {"DIMENSION_LINEAR", 0, {13, 14, 10, 0}, true, true, false, false},
      {"DIMENSION_ALIGNED", 1, {13, 14, 10, 0}, true, false, false, false},
      {"DIMENSION_ANG3PT", 5, {10, 13, 14, 15, 0}, false, false, false, false},
      {"DIMENSION_ANG2LN", 2, {16, 13, 14, 15, 10}, false, false, false, false},
      {"DIMENSION_RADIUS", 4, {10, 15, 0}, false, false, true, false},
      {"DIMENSION_DIAMETER", 3, {10, 15, 0}, false, false, true, false},
  };
  for (const DimensionLayout& l : kLayouts) {
    if (type == l.type) return &l;
  }
  return nullptr;
}

void Reader::dimension(Decoded& d) {
  BitReader& b = d.bits;
  const DimensionLayout& layout = *dimensionLayout(d.o.typeName);
  // The data every kind shares (from AC1024 after a version byte).
  if (m_version >= 1024) (void)b.readRC();
  const Point3 normal = b.read3BD();
  const Point2 textAt = b.read2RD();
  const double elevation = b.readBD();
  const int flags = b.readRC();
  const std::string userText = b.readTV();
  const double textRotation = b.readBD();
  const double horizontal = b.readBD();
  (void)b.read3BD();  // the block's scale
  (void)b.readBD();   // and rotation
  // AC1015 on: the text's attachment and line spacing and the measurement.
  const int attachment = m_version >= 1015 ? b.readBS() : 5;
  const int spacingStyle = m_version >= 1015 ? b.readBS() : 1;
  const double spacing = m_version >= 1015 ? b.readBD() : 1.0;
  if (m_version >= 1015) (void)b.readBD();  // the measurement
  if (m_version >= 1021) {
    (void)b.readB();  // unknown
    (void)b.readB();  // first arrow flipped
    (void)b.readB();  // second arrow flipped
  }
  const Point2 blockAt = b.read2RD();
  // The kind's points and values.
  OdGePoint3d pts[8];
  for (int code : layout.points) {
    if (!code) break;
    if (code == 16) {
      const Point2 p = b.read2RD();
      pts[6] = OdGePoint3d(p.x, p.y, elevation);
    } else {
      pts[code - 10] = pt(b.read3BD());
    }
  }
  const double oblique = layout.extLineRotation ? b.readBD() : 0.0;
  const double rotation = layout.dimRotation ? b.readBD() : 0.0;
  const double leader = layout.leaderLength ? b.readBD() : 0.0;
  const int ordinate = layout.ordinateFlags ? b.readRC() : 0;
  OdDbDimensionPtr dim = makeDimension(layout.kind, pts, oblique, rotation, leader, ordinate & 1);
  guard([&] { dim->setNormal(vec(normal)); });
  guard([&] { dim->setTextPosition(OdGePoint3d(textAt.x, textAt.y, elevation)); });
  if (flags & 1) dim->useDefaultTextPosition();
  guard([&] { dim->setDimBlockPosition(OdGePoint3d(blockAt.x, blockAt.y, elevation)); });
  dim->setTextAttachment(attachment);
  dim->setTextLineSpacingStyle(spacingStyle);
  guard([&] { dim->setTextLineSpacingFactor(spacing); });
  dim->setDimensionText(text(userText));
  guard([&] { dim->setTextRotation(textRotation); });
  guard([&] { dim->setHorizontalRotation(horizontal); });
  dim->setDimensionStyle(idOf(d.h.readH().absolute(d.o.handle)));
  dim->setDimBlockId(idOf(d.h.readH().absolute(d.o.handle)));
  placeEntity(dim.get(), d.o);
}

OdDbDimensionPtr Reader::makeDimension(int kind, const OdGePoint3d (&pts)[8], double oblique, double rotation,
                                       double leader, bool xAxis) {
  OdDbDimensionPtr d;
  guard([&] {
    if (kind == 0) {
      OdDbRotatedDimensionPtr k = OdDbRotatedDimension::createObject();
      d = k;
      k->setDimLinePoint(pts[0]);
      k->setXLine1Point(pts[3]);
      k->setXLine2Point(pts[4]);
      k->setRotation(rotation);
      k->setOblique(oblique);
    } else if (kind == 1) {
      OdDbAlignedDimensionPtr k = OdDbAlignedDimension::createObject();
      d = k;
      k->setDimLinePoint(pts[0]);
      k->setXLine1Point(pts[3]);
      k->setXLine2Point(pts[4]);
      k->setOblique(oblique);
    } else if (kind == 2) {
      OdDb2LineAngularDimensionPtr k = OdDb2LineAngularDimension::createObject();
      d = k;
      k->setXLine2End(pts[0]);
      k->setXLine1Start(pts[3]);
      k->setXLine1End(pts[4]);
      k->setXLine2Start(pts[5]);
      k->setArcPoint(pts[6]);
    } else if (kind == 3) {
      OdDbDiametricDimensionPtr k = OdDbDiametricDimension::createObject();
      d = k;
      k->setFarChordPoint(pts[0]);
      k->setChordPoint(pts[5]);
      k->setLeaderLength(leader);
    } else if (kind == 4) {
      OdDbRadialDimensionPtr k = OdDbRadialDimension::createObject();
      d = k;
      k->setCenter(pts[0]);
      k->setChordPoint(pts[5]);
      k->setLeaderLength(leader);
    } else if (kind == 5) {
      OdDb3PointAngularDimensionPtr k = OdDb3PointAngularDimension::createObject();
      d = k;
      k->setArcPoint(pts[0]);
      k->setXLine1Point(pts[3]);
      k->setXLine2Point(pts[4]);
      k->setCenterPoint(pts[5]);
    } else {
      OdDbOrdinateDimensionPtr k = OdDbOrdinateDimension::createObject();
      d = k;
      k->setOrigin(pts[0]);
      k->setDefiningPoint(pts[3]);
      k->setLeaderEndPoint(pts[4]);
      if (xAxis)
        k->useXAxis();
      else
        k->useYAxis();
    }
  });
  if (!d) d = OdDbRotatedDimension::createObject();
  return d;
}

}  // namespace kitdwg::reading
