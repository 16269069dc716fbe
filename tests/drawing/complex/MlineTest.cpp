// Multiline styles and multilines: style elements and records, vertex parameters and their
// ownership, records with large counts, and the lines a three-line style gives.
#include "drawing/complex/KcDbMline.h"
#include "drawing/complex/KcDbMlineImp.h"
#include "drawing/complex/KcDbMlineStyle.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/entities/KcDbLine.h"

#include "MarkupTestKit.h"

#include <cmath>

namespace {

class MlineTest : public kvtest::MarkupTest {
 protected:
  //! A style in the drawing's multiline style dictionary with elements at the given offsets.
  KcDbObjectId addStyle(const std::vector<double>& offsets, bool caps = false) {
    KcDbDictionary* named = nullptr;
    EXPECT_EQ(m_db.getNamedObjectsDictionary(named, KcDb::kForRead), Kcad::eOk);
    KcDbObjectId dictionaryId;
    EXPECT_EQ(named->getAt(KcDbDatabaseImp::kMLStyleDictionaryName, dictionaryId), Kcad::eOk);
    named->close();
    KcDbObjectPointer<KcDbDictionary> styles(dictionaryId, KcDb::kForWrite);
    EXPECT_EQ(styles.openStatus(), Kcad::eOk);
    auto* style = new KcDbMlineStyle;
    style->setName(u"THREE");
    for (double offset : offsets) {
      int index = -1;
      KcCmColor colour;
      colour.setColorIndex(static_cast<std::uint16_t>(style->numElements() + 1));
      style->addElement(index, offset, colour, KcDbObjectId());
    }
    style->setStartSquareCap(caps);
    style->setEndSquareCap(caps);
    KcDbObjectId id;
    EXPECT_EQ(styles->setAt(u"THREE", style, id), Kcad::eOk);
    style->close();
    return id;
  }

  static KcArray<double>* list(std::initializer_list<double> values) {
    auto* l = new KcArray<double>();
    for (double v : values) l->append(v);
    return l;
  }
};

TEST_F(MlineTest, StyleElementsAndRecord) {
  KcDbMlineStyle style;
  EXPECT_EQ(style.numElements(), 0);
  EXPECT_FALSE(style.showMiters() || style.filled() || style.startRoundCap());
  KcCmColor red, blue;
  red.setColorIndex(1);
  blue.setRGB(0, 0, 255);
  int index = -1;
  for (double offset : {0.5, 0.0, -0.5}) {
    ASSERT_EQ(style.addElement(index, offset, offset > 0 ? red : blue, KcDbObjectId()), Kcad::eOk);
  }
  ASSERT_EQ(style.addElement(index, 9.0, red, KcDbObjectId()), Kcad::eOk);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(style.removeElementAt(4), Kcad::eInvalidInput);
  EXPECT_EQ(style.removeElementAt(3), Kcad::eOk);
  EXPECT_EQ(style.setElement(3, 1, red, KcDbObjectId()), Kcad::eInvalidInput);
  style.setName(u"Road");
  style.setDescription(u"two kerbs and a middle line");
  style.setEndRoundCap(true);
  style.setFilled(true);
  style.setFillColor(blue);
  style.setStartAngle(1.25);
  style.setEndAngle(2.5);

  for (KcDb::FilerType type : {KcDb::kFileFiler, KcDb::kCopyFiler, KcDb::kUndoFiler}) {
    KcDbMlineStyle copy;
    roundTrip(style, copy, type);
    EXPECT_EQ(copy.name(), CString(u"Road"));
    EXPECT_EQ(copy.description(), style.description());
    EXPECT_TRUE(copy.endRoundCap());
    EXPECT_FALSE(copy.startRoundCap());
    EXPECT_TRUE(copy.filled());
    EXPECT_EQ(copy.fillColor().blue(), 255);
    EXPECT_EQ(copy.startAngle(), 1.25);
    EXPECT_EQ(copy.endAngle(), 2.5);
    ASSERT_EQ(copy.numElements(), 3);
    for (int i = 0; i < 3; ++i) {
      double a = 0, b = 0;
      KcCmColor ca, cb;
      KcDbObjectId la, lb;
      style.getElementAt(i, a, ca, la);
      copy.getElementAt(i, b, cb, lb);
      EXPECT_EQ(a, b);
      EXPECT_EQ(ca.colorIndex(), cb.colorIndex());
    }
  }

  // A record without the description keeps the one the style has.
  KcDbMlineStyle kept;
  kept.setDescription(u"old");
  KcDbDwgFiler filer(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  style.KcDbObject::dwgOutFields(&filer);
  filer.writeInt32(7);  // in place of the description
  filer.seek(0, 0);
  ASSERT_EQ(kept.dwgInFields(&filer), Kcad::eOk);
  EXPECT_EQ(kept.description(), CString(u"old"));
}

TEST_F(MlineTest, VertexParametersAreOwnedOnce) {
  KcDbMline mline;
  EXPECT_EQ(mline.justification(), KcMline::kBottom);
  EXPECT_EQ(mline.scale(), 1.0);
  EXPECT_EQ(mline.vertexAt(0), KcGePoint3d(0, 0, 0));
  for (int i = 0; i < 3; ++i) {
    mline.appendSeg(KcGePoint3d(i, 2 * i, 0));
  }
  EXPECT_EQ(mline.numVertices(), 3);
  EXPECT_EQ(mline.vertexAt(2), KcGePoint3d(2, 4, 0));
  KcArray<KcMLSegment> entries;
  EXPECT_EQ(mline.getParametersAt(3, entries), Kcad::eInvalidInput);

  KcMLSegment one{list({1, 2}), list({3})};
  KcArray<KcMLSegment> given;
  given.append(one);
  ASSERT_EQ(mline.GetMlineImp()->setParametersAtEx(1, given), Kcad::eOk);
  ASSERT_EQ(mline.GetMlineImp()->setParametersAtEx(1, given), Kcad::eOk);
  delete one.params;
  delete one.fillParams;
  ASSERT_EQ(mline.getParametersAt(1, entries), Kcad::eOk);
  ASSERT_EQ(entries.length(), 2);
  EXPECT_EQ((*entries[1].params)[1], 2.0);

  // Handing the same entries back, or new ones, neither frees twice nor leaks (the sanitizers watch).
  ASSERT_EQ(mline.setParametersAt(1, entries), Kcad::eOk);
  KcArray<KcMLSegment> fresh;
  fresh.append({list({9}), list({})});
  ASSERT_EQ(mline.setParametersAt(1, fresh), Kcad::eOk);
  ASSERT_EQ(mline.getParametersAt(1, entries), Kcad::eOk);
  ASSERT_EQ(entries.length(), 1);
  EXPECT_EQ((*entries[0].params)[0], 9.0);

  KcDbMlineImp copy(*mline.GetMlineImp());
  EXPECT_EQ(copy.m_vertices.size(), 3u);
  const KcArray<KcMLSegment>* own = nullptr;
  ASSERT_EQ(copy.getParametersAt(1, own), Kcad::eOk);
  EXPECT_NE((*own)[0].params, entries[0].params) << "a copy owns its own lists";
}

TEST_F(MlineTest, RecordsKeepVerticesParametersAndLargeCounts) {
  KcDbMline mline;
  mline.setJustification(KcMline::kTop);
  mline.setScale(2.5);
  mline.setClosedMline(true);
  mline.setSupressEndCaps(true);
  mline.setColorIndex(4);
  // More vertices than a 16-bit count holds.
  constexpr int kVertices = 70000;
  for (int i = 0; i < kVertices; ++i) {
    mline.appendSeg(KcGePoint3d(i, -i, 0.5));
  }
  KcArray<KcMLSegment> entries;
  entries.append({list({0.25, 0.75}), list({1, 2, 3})});
  entries.append({list({}), list({4})});
  ASSERT_EQ(mline.setParametersAt(kVertices - 1, entries), Kcad::eOk);

  for (KcDb::FilerType type : {KcDb::kFileFiler, KcDb::kCopyFiler, KcDb::kUndoFiler}) {
    SCOPED_TRACE(static_cast<int>(type));
    KcDbMline copy;
    copy.appendSeg(KcGePoint3d(5, 5, 5));  // replaced by the record
    roundTrip(mline, copy, type);
    EXPECT_EQ(copy.justification(), KcMline::kTop);
    EXPECT_EQ(copy.scale(), 2.5);
    EXPECT_TRUE(copy.closedMline());
    EXPECT_FALSE(copy.supressStartCaps());
    EXPECT_TRUE(copy.supressEndCaps());
    EXPECT_EQ(copy.colorIndex(), 4);
    ASSERT_EQ(copy.numVertices(), kVertices);
    EXPECT_EQ(copy.vertexAt(kVertices - 1), KcGePoint3d(kVertices - 1, 1 - kVertices, 0.5));
    KcArray<KcMLSegment> read;
    ASSERT_EQ(copy.getParametersAt(kVertices - 1, read), Kcad::eOk);
    ASSERT_EQ(read.length(), 2);
    EXPECT_EQ(read[0].params->length(), 2);
    EXPECT_EQ((*read[0].params)[1], 0.75);
    EXPECT_EQ(read[0].fillParams->length(), 3);
    EXPECT_EQ(read[1].params->length(), 0);
    EXPECT_EQ((*read[1].fillParams)[0], 4.0);
    ASSERT_EQ(copy.getParametersAt(0, read), Kcad::eOk);
    EXPECT_EQ(read.length(), 0);
  }
}

//! The distance from p to the infinite line through a and b, signed positive to the left.
double leftDistance(const KcGePoint3d& p, const KcGePoint3d& a, const KcGePoint3d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return (dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
}

TEST_F(MlineTest, AThreeLineStyleExplodesIntoParallelMitredLines) {
  const KcDbObjectId style = addStyle({0.5, 0.0, -0.5}, true);
  struct Case {
    const char* name;
    std::int8_t justification;
    double shift;  //!< added to every offset
  };
  const Case cases[] = {{"zero", KcMline::kZero, 0.0}, {"top", KcMline::kTop, -0.5}, {"bottom", KcMline::kBottom, 0.5}};
  const KcGePoint3d path[3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* mline = new KcDbMline;
    mline->setStyle(style);
    mline->setScale(2.0);
    mline->setJustification(static_cast<char>(c.justification));
    for (const KcGePoint3d& p : path) {
      mline->appendSeg(p);
    }
    const KcDbObjectId id = append(mline);
    KcDbObjectPointer<KcDbMline> open(id, KcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    KcArray<void*> pieces;
    ASSERT_EQ(open->explode(pieces), Kcad::eOk);
    // Three elements of two segments, then the start and the end cap.
    ASSERT_EQ(pieces.length(), 8);
    const double offsets[3] = {0.5, 0.0, -0.5};
    for (int e = 0; e < 3; ++e) {
      const double d = 2.0 * (offsets[e] + c.shift);
      for (int s = 0; s < 2; ++s) {
        auto* line = KcDbLine::cast(static_cast<KcDbEntity*>(pieces[e * 2 + s]));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->colorIndex(), e + 1);
        // Both ends lie at the element's distance to the left of the path's segment.
        EXPECT_NEAR(leftDistance(line->startPoint(), path[s], path[s + 1]), d, 1e-12);
        EXPECT_NEAR(leftDistance(line->endPoint(), path[s], path[s + 1]), d, 1e-12);
      }
      // The mitre: the two lines of one element meet at the corner.
      auto* first = KcDbLine::cast(static_cast<KcDbEntity*>(pieces[e * 2]));
      auto* second = KcDbLine::cast(static_cast<KcDbEntity*>(pieces[e * 2 + 1]));
      EXPECT_TRUE(first->endPoint().isEqualTo(second->startPoint(), KcGeTol()));
      EXPECT_TRUE(first->endPoint().isEqualTo(KcGePoint3d(10 - d, d, 0), KcGeTol()));
    }
    auto* cap = KcDbLine::cast(static_cast<KcDbEntity*>(pieces[6]));
    ASSERT_NE(cap, nullptr);
    EXPECT_NEAR(cap->startPoint().distanceTo(cap->endPoint()), 2.0, 1e-12);
    freeAll(pieces);

    KcDbExtents box;
    ASSERT_EQ(open->getGeomExtents(box), Kcad::eOk);
    EXPECT_NEAR(box.maxPoint().x, 10 - 2.0 * (-0.5 + c.shift), 1e-12);
    EXPECT_EQ(draw(id).size(), 8u);
  }
}

TEST_F(MlineTest, WithoutStyleOrProxyNothingIsDrawnAndColoursStillChange) {
  auto* mline = new KcDbMline;
  mline->appendSeg(KcGePoint3d(0, 0, 0));
  mline->appendSeg(KcGePoint3d(5, 0, 0));
  const KcDbObjectId id = append(mline);
  KcDbObjectPointer<KcDbMline> open(id, KcDb::kForWrite);
  ASSERT_EQ(open.openStatus(), Kcad::eOk);
  KcArray<void*> pieces;
  EXPECT_EQ(open->explode(pieces), Kcad::eOk);
  EXPECT_EQ(pieces.length(), 0);
  KcDbExtents box;
  EXPECT_EQ(open->getGeomExtents(box), Kcad::eNothingDone);
  EXPECT_EQ(open->setColorIndex(1), Kcad::eOk);
  EXPECT_EQ(open->colorIndex(), 1);
  EXPECT_TRUE(static_cast<std::vector<KcDbObjectId>*>(open->GetInnerListId())->empty());
  EXPECT_TRUE(open->GetMlineImp()->CreateProxyEntity().isNull()) << "no proxy class is registered";
}

TEST_F(MlineTest, AProxyFromTheInnerIdListTakesDrawingExplodeExtentsAndColour) {
  // Any entity can hold the graphics; a line stands in for the proxy the DWG bridge fills.
  auto* graphics = new KcDbLine(KcGePoint3d(0, 0, 3), KcGePoint3d(8, 6, 3));
  KcDbObjectId proxyId;
  ASSERT_EQ(m_db.addKcDbObject(proxyId, graphics), Kcad::eOk);
  graphics->close();

  auto* mline = new KcDbMline;
  mline->setStyle(addStyle({1.0, -1.0}));  // the proxy wins over the style
  mline->appendSeg(KcGePoint3d(0, 0, 0));
  mline->appendSeg(KcGePoint3d(100, 0, 0));
  const KcDbObjectId id = append(mline);
  {
    KcDbObjectPointer<KcDbMline> open(id, KcDb::kForWrite);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    std::vector<KcDbObjectId> inner{proxyId};
    open->SetInnerListId(&inner);
    EXPECT_EQ(open->GetMlineImp()->CreateProxyEntity(), proxyId) << "a live proxy is kept";
    EXPECT_EQ(open->setColorIndex(3), Kcad::eOk);
  }
  {
    KcDbObjectPointer<KcDbLine> proxy(proxyId, KcDb::kForRead);
    EXPECT_EQ(proxy->ownerId(), id);
    EXPECT_EQ(proxy->colorIndex(), 3) << "recolouring reaches the proxy";
  }
  {
  KcDbObjectPointer<KcDbMline> open(id, KcDb::kForRead);
  auto* inner = static_cast<std::vector<KcDbObjectId>*>(open->GetInnerListId());
  ASSERT_EQ(inner->size(), 1u);
  EXPECT_EQ(inner->front(), proxyId);
  KcArray<void*> pieces;
  // A line does not explode: the proxy's own answer comes back, not the style's lines.
  EXPECT_EQ(open->explode(pieces), Kcad::eInvalidInput);
  EXPECT_EQ(pieces.length(), 0);
  freeAll(pieces);

  KcDbExtents box;
  ASSERT_EQ(open->getGeomExtents(box), Kcad::eOk);
  EXPECT_EQ(box.maxPoint().x, 8.0);
  EXPECT_EQ(box.maxPoint().y, 6.0);
  }
  // The second answer comes from the multiline's cache (its extents stay valid until it is edited).
  {
    KcDbObjectPointer<KcDbLine> proxy(proxyId, KcDb::kForWrite);
    proxy->setEndPoint(KcGePoint3d(20, 20, 0));
  }
  {
    KcDbObjectPointer<KcDbMline> open(id, KcDb::kForRead);
    KcDbExtents box;
    ASSERT_EQ(open->getGeomExtents(box), Kcad::eOk);
    EXPECT_EQ(box.maxPoint(), KcGePoint3d(8, 6, 0));
  }
  EXPECT_EQ(draw(id).size(), 1u);
}

}  // namespace
