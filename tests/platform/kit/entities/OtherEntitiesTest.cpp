// Images and wipeouts (boundary refusals, frame mapping), viewport increment refusals, multiline miters,
// leaders, the annotative extension and the opaque classes' explode answers.
#include "../db/KitDbTestSupport.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbOle2Frame.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbRasterImage.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbViewport.h"
#include "kit/OdError.h"
#include "kit/OdRxClass.h"
#include "kit/OdStreamBuf.h"
#include "tests/platform/kit/KitTestConstants.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

class OtherEntitiesTest : public KitDbTest {};

TEST_F(OtherEntitiesTest, WipeoutBoundary) {
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  EXPECT_EQ(odErrorOf([&] { wipeout->setBoundary({{0, 0, 0}, {1, 1, 0}, {0, 0, 0}}); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { wipeout->setBoundary({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { wipeout->setBoundary({{0, 0, 0}, {1, NAN, 0}, {2, 0, 0}}); }), eInvalidInput);

  // A triangle in a tilted plane: the frame maps the clip boundary back onto the given points.
  const OdGeMatrix3d tilt = OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 0), OdGePoint3d(1, 1, 1));
  const OdGePoint3dArray points = {tilt * OdGePoint3d(0, 0, 2), tilt * OdGePoint3d(4, 1, 2),
                                   tilt * OdGePoint3d(1, 3, 2)};
  wipeout->setBoundary(points);
  EXPECT_EQ(wipeout->clipBoundaryType(), OdDbRasterImage::kPoly);
  EXPECT_TRUE(wipeout->isSetDisplayOpt(OdDbRasterImage::kClip));
  OdGePoint3dArray vertices;
  wipeout->getVertices(vertices);
  ASSERT_EQ(vertices.length(), 4u);
  for (unsigned int i = 0; i < 3; ++i) {
    EXPECT_NEAR(vertices[i].distanceTo(points[i]), 0.0, 1e-9) << i;
  }
  EXPECT_TRUE(vertices[3].isEqualTo(vertices[0]));

  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  EXPECT_FALSE(image->setOrientation({0, 0, 0}, {0, 0, 0}, {0, 1, 0}));
  EXPECT_EQ(odErrorOf([&] { image->setClipBoundary(OdDbRasterImage::kPoly, {{0, 0}, {1, 1}}); }), eInvalidInput);
  image->setBrightness(OdInt8(120));
  EXPECT_EQ(image->brightness(), 100);
}

TEST_F(OtherEntitiesTest, ViewportIncrementsAndFrame) {
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  EXPECT_EQ(odErrorOf([&] { viewport->setSnapIncrement({0, 1}); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { viewport->setGridIncrement({1, NAN}); }), eInvalidInput);
  EXPECT_EQ(viewport->snapIncrement(), OdGeVector2d(0.5, 0.5));
  viewport->setGridIncrement({2, 3});
  EXPECT_EQ(viewport->gridIncrement(), OdGeVector2d(2, 3));
  viewport->setCenterPoint({5, 5, 0});
  viewport->setWidth(4);
  viewport->setHeight(2);
  viewport->setOff();
  EXPECT_FALSE(viewport->isOn());
  viewport->removeHiddenLines();
  EXPECT_TRUE(viewport->isHiddenLinesRemoved());
  ASSERT_EQ(viewport->transformBy(OdGeMatrix3d::scaling(2.0)), eOk);
  OdGeExtents3d ext;
  ASSERT_EQ(viewport->getGeomExtents(ext), eOk);
  EXPECT_EQ(ext.minPoint(), OdGePoint3d(6, 8, 0));
  EXPECT_EQ(ext.maxPoint(), OdGePoint3d(14, 12, 0));
  EXPECT_EQ(viewport->transformBy(OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis)), eNotApplicable);
}

TEST_F(OtherEntitiesTest, MultilineMitersBisectCorners) {
  OdDbMlinePtr mline = OdDbMline::createObject();
  mline->appendSeg({0, 0, 0});
  mline->appendSeg({2, 0, 0});
  mline->appendSeg({2, 2, 0});
  ASSERT_EQ(mline->numVertices(), 3);
  EXPECT_TRUE(mline->axisAt(0).isEqualTo(OdGeVector3d(1, 0, 0)));
  EXPECT_TRUE(mline->axisAt(1).isEqualTo(OdGeVector3d(0, 1, 0)));
  EXPECT_TRUE(mline->miterAt(0).isEqualTo(OdGeVector3d(0, 1, 0)));
  // At the corner the miter bisects: left of (1,0)+(0,1) is (−1, 1)/√2.
  EXPECT_TRUE(mline->miterAt(1).isEqualTo(OdGeVector3d(-1, 1, 0).normal()));
  EXPECT_EQ(odErrorOf([&] { mline->vertexAt(3); }), eInvalidIndex);
}

// Where the line at signed offset d left of segment a→b meets the line at offset d left of b→c.
OdGePoint3d offsetCorner(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, double d) {
  const OdGeVector3d u = (b - a).normal();
  const OdGeVector3d w = (c - b).normal();
  const OdGePoint3d p = a + OdGeVector3d(-u.y, u.x, 0) * d;
  const OdGePoint3d q = b + OdGeVector3d(-w.y, w.x, 0) * d;
  // p + u·s = q + w·t, solved for s by Cramer's rule in the xy plane.
  const double det = u.x * -w.y - u.y * -w.x;
  const double s = ((q.x - p.x) * -w.y - (q.y - p.y) * -w.x) / det;
  return p + u * s;
}

TEST_F(OtherEntitiesTest, MultilineDefaultParametersFollowStyle) {
  OdDbDictionaryPtr styles = OdDbDictionary::cast(db->getMLStyleDictionaryId().safeOpenObject(OdDb::kForWrite));
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  styles->setAt(u"Wall", style);
  style->addElement(0.5, OdCmColor(), OdDbObjectId(), false);
  style->addElement(-0.25, OdCmColor(), OdDbObjectId(), false);
  style->addElement(0.0, OdCmColor(), OdDbObjectId(), false);

  const OdGePoint3d a(0, 0, 0), b(3, 0, 0), c(5, 4, 0);
  struct Case {
    Mline::MlineJustification justification;
    double shift;  // the offset that lands on the vertices
  };
  for (const Case& test : {Case{Mline::kTop, 0.5}, Case{Mline::kZero, 0.0}, Case{Mline::kBottom, -0.25}}) {
    OdDbMlinePtr mline = OdDbMline::createObject();
    mline->setStyle(style->objectId());
    mline->setJustification(test.justification);
    mline->setScale(2.0);
    mline->appendSeg(a);
    mline->appendSeg(b);
    mline->appendSeg(c);
    const double offsets[] = {0.5, -0.25, 0.0};
    for (int vertex = 0; vertex < 3; ++vertex) {
      OdMLSegmentArray params;
      mline->getParametersAt(vertex, params);
      ASSERT_EQ(params.length(), 3u) << vertex;
      for (unsigned int e = 0; e < 3; ++e) {
        const double d = (offsets[e] - test.shift) * 2.0;
        // The element's point at this vertex, found independently: a plain offset at the ends, the
        // intersection of the two offset lines at the corner.
        const OdGePoint3d expected = vertex == 0   ? a + OdGeVector3d(0, d, 0)
                                     : vertex == 2 ? c + OdGeVector3d(-(c - b).normal().y, (c - b).normal().x, 0) * d
                                                   : offsetCorner(a, b, c, d);
        ASSERT_EQ(params[e].m_SegParams.length(), 2u);
        const OdGePoint3d actual = mline->vertexAt(vertex) + mline->miterAt(vertex) * params[e].m_SegParams[0];
        EXPECT_NEAR(actual.distanceTo(expected), 0.0, 1e-9) << test.justification << " " << vertex << " " << e;
        EXPECT_EQ(params[e].m_SegParams[1], 0.0);
        EXPECT_EQ(params[e].m_AreaFillParams.length(), 0u);
      }
    }
  }

  // Parameters compare by value: a copy with one value changed differs.
  OdDbMlinePtr probe = OdDbMline::createObject();
  probe->setStyle(style->objectId());
  probe->appendSeg(a);
  OdMLSegmentArray original;
  probe->getParametersAt(0, original);
  OdMLSegmentArray changed = original;
  changed[0].m_SegParams[0] += 1.0;
  EXPECT_FALSE(changed == original);
  probe->setParametersAt(0, changed);
  OdMLSegmentArray stored;
  probe->getParametersAt(0, stored);
  EXPECT_TRUE(stored == changed);

  // Without a style (or with an empty one) the vertices get empty entries as before.
  OdDbMlinePtr plain = OdDbMline::createObject();
  plain->appendSeg(a);
  plain->appendSeg(b);
  OdMLSegmentArray params;
  plain->getParametersAt(1, params);
  EXPECT_EQ(params.length(), 0u);
}

TEST_F(OtherEntitiesTest, RasterImageSizeComesFromItsDefinition) {
  OdDbDictionaryPtr images =
      OdDbDictionary::cast(OdDbRasterImageDef::createImageDictionary(db).safeOpenObject(OdDb::kForWrite));
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  images->setAt(u"sample", def);
#if defined(_WIN32)
  const std::string path = std::string("Z:") + KIT_IMAGEHEADER_CORPUS + "/sample_17x9.png";
#else
  const std::string path = std::string(KIT_IMAGEHEADER_CORPUS) + "/sample_17x9.png";
#endif
  def->setSourceFileName(OdString::fromUtf8(path.c_str()));

  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  image->setImageSize({100, 100});  // an unbound size: the definition's takes precedence
  image->setImageDefId(def->objectId());
  image->setOrientation({10, 20, 0}, {17, 0, 0}, {0, 9, 0});
  EXPECT_EQ(image->imageSize(true), OdGeVector2d(0, 0));  // not loaded, no size known yet
  EXPECT_EQ(image->imageSize(), OdGeVector2d(17, 9));     // loads the header
  EXPECT_TRUE(def->isLoaded());
  EXPECT_EQ(image->imageSize(true), OdGeVector2d(17, 9));

  // The clip boundary maps through the definition's pixels: pixel corner (−0.5, −0.5) is the top-left
  // corner of the frame, (16.5, 8.5) the bottom-right one.
  image->setClipBoundary(OdDbRasterImage::kRect, {{-0.5, -0.5}, {16.5, 8.5}});
  OdGePoint3dArray vertices;
  image->getVertices(vertices);
  ASSERT_EQ(vertices.length(), 5u);
  EXPECT_NEAR(vertices[0].distanceTo({10, 29, 0}), 0.0, 1e-9);
  EXPECT_NEAR(vertices[2].distanceTo({27, 20, 0}), 0.0, 1e-9);

  // A definition whose file is gone keeps the last known size; one that never had a size gives (0, 0).
  OdDbRasterImageDefPtr missing = OdDbRasterImageDef::createObject();
  images->setAt(u"missing", missing);
  missing->setSourceFileName(u"no/such/file.png");
  image->setImageDefId(missing->objectId());
  EXPECT_EQ(image->imageSize(), OdGeVector2d(0, 0));
  EXPECT_FALSE(missing->isLoaded());
  image->setImageDefId(OdDbObjectId());
  EXPECT_EQ(image->imageSize(), OdGeVector2d(100, 100));
}

TEST_F(OtherEntitiesTest, LeaderAndAnnotativeExtension) {
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->appendVertex({0, 0, 0});
  leader->appendVertex({3, 4, 0});
  ASSERT_EQ(leader->transformBy(OdGeMatrix3d::translation({1, 1, 0})), eOk);
  EXPECT_EQ(leader->vertexAt(1), OdGePoint3d(4, 5, 0));
  EXPECT_EQ(odErrorOf([&] { leader->vertexAt(2); }), eInvalidIndex);

  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  space->appendOdDbEntity(leader.get());
  OdDbAnnotativeObjectPEPtr pe = OdDbAnnotativeObjectPE::cast(leader->x(OdDbAnnotativeObjectPE::desc()));
  ASSERT_TRUE(pe);
  EXPECT_FALSE(pe->isAnnotative(leader.get()));
  EXPECT_EQ(pe->setAnnotative(leader.get(), true), eOk);
  EXPECT_TRUE(pe->isAnnotative(leader.get()));
  EXPECT_TRUE(leader->xData(u"AcadAnnotative"));
  EXPECT_EQ(pe->setAnnotative(leader.get(), false), eOk);
  EXPECT_FALSE(pe->isAnnotative(leader.get()));
  EXPECT_FALSE(leader->xData(u"AcadAnnotative"));
}

// A modeller entity explodes into its edges from its text data: a straight edge, an arc whose edge runs
// against its circle (the upper half of radius 2), a whole circle of one vertex, and half an ellipse; in
// the newer form (history numbers, explicit indices, counted strings) a straight edge. Each expected value
// is the geometry the records were written for.
TEST_F(OtherEntitiesTest, ModellerEntitiesExplodeIntoTheirEdges) {
  const auto explodeSat = [](const std::string& sat) {
    OdDbRegionPtr region = OdDbRegion::createObject();
    OdBinaryData data;
    data.resize(static_cast<unsigned>(sat.size()));
    std::memcpy(data.asArrayPtr(), sat.data(), sat.size());
    region->setAcisData(data);
    region->setColorIndex(3);
    OdRxObjectPtrArray parts;
    EXPECT_EQ(region->explode(parts), eOk);
    return parts;
  };
  const std::string older =
      "400 0 1 0\n8 Testing 3 ACIS 0\n1 9.9999999999999995e-07 1e-10\n"
      "edge $-1 $1 $2 $-1 $3 forward #\nvertex $-1 $0 $4 #\nvertex $-1 $0 $5 #\n"
      "straight-curve $-1 -2 0 0 1 0 0 I I #\npoint $-1 -2 0 0 #\npoint $-1 2 0 0 #\n"
      "edge $-1 $1 $2 $-1 $7 reversed #\nellipse-curve $-1 0 0 0 0 0 1 2 0 0 1 I I #\n"
      "edge $-1 $9 $9 $-1 $11 forward #\nvertex $-1 $8 $10 #\npoint $-1 5 1 0 #\n"
      "ellipse-curve $-1 5 0 0 0 0 1 0 1 0 1 I I #\n"
      "edge $-1 $1 $2 $-1 $13 forward #\nellipse-curve $-1 0 0 0 0 0 1 2 0 0 0.5 I I #\n"
      "End-of-ACIS-data\n";
  OdRxObjectPtrArray parts = explodeSat(older);
  ASSERT_EQ(parts.length(), 4u);
  OdDbLinePtr line = OdDbLine::cast(parts[0]);
  ASSERT_FALSE(line.isNull());
  EXPECT_EQ(line->startPoint(), OdGePoint3d(-2, 0, 0));
  EXPECT_EQ(line->endPoint(), OdGePoint3d(2, 0, 0));
  EXPECT_EQ(line->colorIndex(), 3);
  OdDbArcPtr arc = OdDbArc::cast(parts[1]);
  ASSERT_FALSE(arc.isNull());
  EXPECT_EQ(arc->center(), OdGePoint3d(0, 0, 0));
  EXPECT_NEAR(arc->radius(), 2.0, 1e-12);
  EXPECT_NEAR(arc->startAngle(), 0.0, 1e-12);
  EXPECT_NEAR(arc->endAngle(), kittest::kPi, 1e-12);
  OdDbCirclePtr circle = OdDbCircle::cast(parts[2]);
  ASSERT_FALSE(circle.isNull());
  EXPECT_TRUE(OdDbArc::cast(parts[2]).isNull());
  EXPECT_EQ(circle->center(), OdGePoint3d(5, 0, 0));
  EXPECT_NEAR(circle->radius(), 1.0, 1e-12);
  OdDbEllipsePtr ellipse = OdDbEllipse::cast(parts[3]);
  ASSERT_FALSE(ellipse.isNull());
  EXPECT_NEAR(ellipse->radiusRatio(), 0.5, 1e-12);
  EXPECT_NEAR(ellipse->startAngle(), kittest::kPi, 1e-12);
  EXPECT_NEAR(ellipse->endAngle(), 2 * kittest::kPi, 1e-12);

  const std::string newer =
      "700 0 1 0\n@8 Testing @3 ACIS 0\n1 9.9999999999999995e-07 1e-10\n"
      "-0 edge $-1 -1 $1 0 $2 4 $-1 $3 forward @7 unknown #\n-1 vertex $-1 -1 $0 $4 #\n-2 vertex $-1 -1 $0 $5 #\n"
      "-3 straight-curve $-1 -1 1 1 0 1 0 0 I I #\n-4 point $-1 -1 1 1 0 #\n-5 point $-1 -1 5 1 0 #\n";
  parts = explodeSat(newer);
  ASSERT_EQ(parts.length(), 1u);
  line = OdDbLine::cast(parts[0]);
  ASSERT_FALSE(line.isNull());
  EXPECT_EQ(line->startPoint(), OdGePoint3d(1, 1, 0));
  EXPECT_EQ(line->endPoint(), OdGePoint3d(5, 1, 0));
}

TEST_F(OtherEntitiesTest, OpaqueClasses) {
  OdRxObjectPtrArray parts;
  EXPECT_EQ(OdDbRegion::createObject()->explode(parts), eNotImplementedYet);  // no modeller data
  // A multileader without kept groups draws nothing (the samples' multileaders: ProductPathTest).
  EXPECT_EQ(OdDbMLeader::createObject()->explode(parts), eOk);
  EXPECT_EQ(parts.length(), 0u);
  // An arc-aligned text without text or radius explodes into nothing (see ArcAlignedTextExplodeTest).
  EXPECT_EQ(OdDbArcAlignedText::createObject()->explode(parts), eOk);
  OdGeExtents3d ext;
  EXPECT_EQ(OdDb3dSolid::createObject()->getGeomExtents(ext), eNotApplicable);
  EXPECT_EQ(OdDb3dSolid::createObject()->transformBy(OdGeMatrix3d::kIdentity), eNotApplicable);
  // The unsupported class hangs directly under OdDbEntity; tables are inserts, helices splines.
  EXPECT_EQ(OdDbUnsupportedEntity::desc()->myParent(), OdDbEntity::desc());
  EXPECT_TRUE(OdDbTable::createObject()->isKindOf(OdDbBlockReference::desc()));
  EXPECT_TRUE(OdDbHelix::createObject()->isKindOf(OdDbSpline::desc()));
}

}  // namespace

namespace {

TEST(OleFrameStreamTest, CompoundDocumentRoundTripsThroughStreamAndShortStreamIsRefused) {
  OdDbOle2FramePtr frame = OdDbOle2Frame::createObject();
  OdOleItemHandler* item = frame->getItemHandler();
  const OdUInt8 bytes[] = {0xD0, 0xCF, 0x11, 0xE0, 0x00, 0x7F, 0xFF, 0x42, 0x13};

  OdMemoryStreamPtr in = OdMemoryStream::createNew();
  in->putBytes(bytes, sizeof bytes);
  in->rewind();
  item->setCompoundDocument(static_cast<OdUInt32>(sizeof bytes), *in);
  EXPECT_EQ(item->type(), OdOleItemHandler::kEmbedded);
  ASSERT_EQ(item->compoundDocument().size(), sizeof bytes);
  EXPECT_TRUE(in->isEof());

  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  item->getCompoundDocument(*out);
  EXPECT_EQ(out->data(), std::vector<OdUInt8>(std::begin(bytes), std::end(bytes)));

  // Fewer bytes than announced (also from the middle of a stream), or an absurd size: refused,
  // the old document and the stream position kept.
  struct Case {
    OdUInt32 size;
    OdUInt64 start;
  };
  for (const Case c : {Case{10, 0}, Case{5, 5}, Case{0xFFFFFFFFu, 0}}) {
    OdMemoryStreamPtr shortStream = OdMemoryStream::createNew();
    shortStream->putBytes(bytes, sizeof bytes);
    shortStream->seek(static_cast<OdInt64>(c.start), OdDb::kSeekFromStart);
    try {
      item->setCompoundDocument(c.size, *shortStream);
      ADD_FAILURE() << "size " << c.size << " accepted";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eFileAccessErr);
    }
    EXPECT_EQ(shortStream->tell(), c.start);
    EXPECT_EQ(item->compoundDocument().size(), sizeof bytes);
  }
  EXPECT_EQ(item->compoundDocument()[8], 0x13);

  // A size of zero clears the document.
  OdMemoryStreamPtr empty = OdMemoryStream::createNew();
  item->setCompoundDocument(0, *empty);
  EXPECT_TRUE(item->compoundDocument().isEmpty());
  EXPECT_EQ(item->type(), OdOleItemHandler::kUnknown);
}

}  // namespace
