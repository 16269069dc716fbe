// The QR code entity: its symbol against the encoder, drawing and explode against the module matrix,
// extents, transforms and records through every filer kind (common properties included).
#include "drawing/complex/KcDbKvQrCode.h"
#include "drawing/complex/KvQREncode.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/entities/KcDbSolid.h"

#include "MarkupTestKit.h"

#include "afx/core/afxcodepage.h"

#include <cmath>
#include <memory>
#include <set>

namespace {

class QrCodeTest : public kvtest::MarkupTest {};

//! The matrix the encoder gives for the UTF-8 bytes of `text`.
std::unique_ptr<KvQREncodeState> encoded(const CString& text) {
  // The length handed to the encoder counts UTF-8 bytes, not the characters of `text`.
  const CStringA utf8 = afx::ToMulti(text, CP_UTF8);
  auto state = std::make_unique<KvQREncodeState>();
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return void and cannot stand in a
  // function that returns a value.
  EXPECT_EQ(QREncodeImp(utf8.GetLength(), reinterpret_cast<const unsigned char*>(utf8.GetString()), state.get()), 1);
  return state;
}

// The sizes are compared first, so the loop reads the same range from both sides. The entity takes
// column and row; the encoder's matrix needs its fixed stride.
void expectSameSymbol(const KcDbKvQrCode& qr, const KvQREncodeState& state) {
  ASSERT_EQ(qr.symbolSize(), state.moduleCount);
  for (int c = 0; c < state.moduleCount; ++c) {
    for (int r = 0; r < state.moduleCount; ++r) {
      ASSERT_EQ(qr.isDark(c, r), state.matrix[c * kQRMaxModules + r] != 0) << c << "," << r;
    }
  }
}

TEST_F(QrCodeTest, TextEncodesAsUtf8AndBadTextsLeaveNoSymbol) {
  KcDbKvQrCode qr;
  EXPECT_EQ(qr.symbolSize(), 0);
  EXPECT_TRUE(qr.setText(u"HELLO"));
  EXPECT_EQ(qr.symbolSize(), 21);
  expectSameSymbol(qr, *encoded(u"HELLO"));
  EXPECT_TRUE(qr.setText(u"HELLO"));  // the same text again: nothing changes

  // Characters outside the ANSI code page are kept (encoded as UTF-8), not turned into "?".
  const CString mixed = u"\u4e2d\u6587 \u00e9\u00e8 \u0416";
  EXPECT_TRUE(qr.setText(mixed));
  expectSameSymbol(qr, *encoded(mixed));
  EXPECT_EQ(qr.text(), mixed);

  // 3000 bytes exceed the 2953 that the largest symbol holds. A refused text does not leave the
  // old one in place: both text and symbol are dropped.
  EXPECT_FALSE(qr.setText(CString(u'x', 3000)));
  EXPECT_EQ(qr.symbolSize(), 0);
  EXPECT_TRUE(qr.text().IsEmpty());
  EXPECT_TRUE(qr.setText(u"A"));
  EXPECT_FALSE(qr.setText(u""));
  EXPECT_EQ(qr.symbolSize(), 0);
}

TEST_F(QrCodeTest, ExplodedSolidsSitOnTheirModules) {
  KcDbKvQrCode qr;
  ASSERT_TRUE(qr.setText(u"Tarvo markup 42"));
  qr.setCenter(KcGePoint3d(100, 50, 0));
  qr.setScale(3.0);
  qr.setRotation(0.5);
  const int n = qr.symbolSize();
  // Taking points back into the symbol's own frame makes one unit one module, so the checks below
  // don't depend on centre, scale or rotation.
  const KcGeMatrix3d toLocal = qr.localToDrawing().inverse();

  KcArray<void*> pieces;
  ASSERT_EQ(qr.explode(pieces), Kcad::eOk);
  ASSERT_GT(pieces.length(), 1);
  auto* background = KcDbSolid::cast(static_cast<KcDbEntity*>(pieces[0]));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->colorIndex(), 7);
  // The background has the lower draw order, 1 against 2, so that the modules lie over it.
  EXPECT_EQ(background->getDrawOrder(), 1);
  KcGePoint3d corner;
  background->getPointAt(0, corner);
  // n / 2 is an integer division: with 21 modules the symbol starts at x = -10, and the margin of
  // two modules puts the background's corner at -12.
  EXPECT_NEAR((toLocal * corner).x, -(n / 2) - 2, 1e-9);

  // Every module solid lies on a dark module of the symbol, and every dark module gets one.
  std::set<std::pair<int, int>> seen;
  // Piece 0 is the background, so the modules start at 1.
  for (int i = 1; i < pieces.length(); ++i) {
    auto* solid = KcDbSolid::cast(static_cast<KcDbEntity*>(pieces[i]));
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->getDrawOrder(), 2);
    EXPECT_EQ(solid->color().red(), 1);
    KcGePoint3d sum(0, 0, 0);
    // The mean of the four corners is the module's middle, whatever order they come in. The
    // corners themselves lie on whole numbers, where a rounding error could send floor() to the
    // neighbouring module.
    for (unsigned short k = 0; k < 4; ++k) {
      KcGePoint3d p;
      solid->getPointAt(k, p);
      const KcGePoint3d local = toLocal * p;
      sum.set(sum.x + local.x / 4, sum.y + local.y / 4, 0);
    }
    const int column = static_cast<int>(std::floor(sum.x)) + n / 2;
    // Rows count downwards while y grows upwards. With n = 21 the top-left module has its middle
    // at (-9.5, 9.5): column -10 + 10 = 0, row 10 - 1 - 9 = 0.
    const int row = n / 2 - 1 - static_cast<int>(std::floor(sum.y));
    EXPECT_TRUE(qr.isDark(column, row)) << column << "," << row;
    seen.insert({column, row});
  }
  int dark = 0;
  for (int c = 0; c < n; ++c) {
    for (int r = 0; r < n; ++r) {
      dark += qr.isDark(c, r);
    }
  }
  EXPECT_EQ(static_cast<int>(seen.size()), dark);
  // Together with the count of distinct modules this rules out two solids on one module, which the
  // set alone would hide.
  EXPECT_EQ(pieces.length(), dark + 1);
  // The top-left finder's corner module is the upper-left one in the symbol's own frame.
  EXPECT_TRUE(seen.count({0, 0}));
  // The exploded pieces belong to the caller.
  freeAll(pieces);

  // Without a symbol the entity explodes to a single point at its centre.
  KcDbKvQrCode empty;
  empty.setCenter(KcGePoint3d(1, 2, 0));
  ASSERT_EQ(empty.explode(pieces), Kcad::eOk);
  ASSERT_EQ(pieces.length(), 1);
  auto* point = KcDbPoint::cast(static_cast<KcDbEntity*>(pieces[0]));
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->position(), KcGePoint3d(1, 2, 0));
  freeAll(pieces);
}

TEST_F(QrCodeTest, DrawsABackgroundThenOneFillPerDarkModule) {
  auto* qr = new KcDbKvQrCode;
  ASSERT_TRUE(qr->setText(u"ABCDE"));
  int dark = 0;
  for (int c = 0; c < 21; ++c) {
    for (int r = 0; r < 21; ++r) {
      dark += qr->isDark(c, r);
    }
  }
  const auto lines = draw(append(qr));
  ASSERT_EQ(static_cast<int>(lines.size()), dark + 1);
  EXPECT_EQ(count(lines, "SolidFill"), dark + 1);
  EXPECT_NE(lines[0].find("col=254,254,254"), std::string::npos) << lines[0];
  // At the default scale of 10 and centre at the origin, x runs from -12 to 13 modules and y from
  // -13 to 12. The box is off centre because 21 is odd and n / 2 rounds down.
  EXPECT_NE(lines[0].find("box=-120,-130..130,120"), std::string::npos) << lines[0];  // 25 modules of 10
  EXPECT_NE(lines[1].find("col=1,1,1"), std::string::npos) << lines[1];

  auto* empty = new KcDbKvQrCode;
  const auto point = draw(append(empty));
  ASSERT_EQ(point.size(), 1u);
  // rfind with position 0 tests whether the line starts with "Point".
  EXPECT_EQ(point[0].rfind("Point", 0), 0u) << point[0];
}

TEST_F(QrCodeTest, ExtentsCoverTheDrawnSquareAndTransformsKeepTheSymbolUnmirrored) {
  KcDbKvQrCode qr;
  ASSERT_TRUE(qr.setText(u"ABCDE"));  // 21 modules, background 25
  KcDbExtents box;
  ASSERT_EQ(qr.getGeomExtents(box), Kcad::eOk);
  EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 250.0, 1e-9);

  // Turned by 45 degrees the drawn square needs a box of 250·√2.
  qr.setRotation(std::atan(1.0));
  ASSERT_EQ(qr.getGeomExtents(box), Kcad::eOk);
  EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 250.0 * std::sqrt(2.0), 1e-6);
  qr.setRotation(0);

  const auto before = encoded(u"ABCDE");
  ASSERT_EQ(qr.transformBy(KcGeMatrix3d::mirroring(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 1, 0))), Kcad::eOk);
  // Mirroring in the y axis turns the symbol's x direction round, which is a rotation by pi; fabs
  // accepts either sign of it. The matrix stays as it was, so the drawn code is turned and not
  // reflected.
  EXPECT_NEAR(std::fabs(qr.rotation()), std::acos(-1.0), 1e-12);
  EXPECT_NEAR(qr.scale(), 10.0, 1e-12);
  expectSameSymbol(qr, *before);
  ASSERT_EQ(qr.transformBy(KcGeMatrix3d::scaling(2.0, KcGePoint3d(5, 0, 0))), Kcad::eOk);
  EXPECT_NEAR(qr.scale(), 20.0, 1e-12);
  // The centre was at the origin: scaled by 2 about x = 5 it goes to 5 + 2 * (0 - 5) = -5.
  EXPECT_NEAR(qr.center().x, -5.0, 1e-12);

  KcArray<int> grips;
  // Grip 0 moves the whole symbol by its centre.
  grips.append(0);
  ASSERT_EQ(qr.moveGripPointsAt(grips, KcGeVector3d(1, 2, 0)), Kcad::eOk);
  EXPECT_EQ(qr.center(), KcGePoint3d(-4, 2, 0));
}

TEST_F(QrCodeTest, RecordsKeepSymbolAndCommonPropertiesPerFilerKind) {
  KcDbKvQrCode qr;
  ASSERT_TRUE(qr.setText(u"round trip \u00e4"));
  qr.setCenter(KcGePoint3d(7, 8, 9));
  qr.setScale(2.5);
  qr.setRotation(-0.25);
  qr.setColorIndex(3);
  for (KcDb::FilerType type :
       {KcDb::kFileFiler, KcDb::kCopyFiler, KcDb::kUndoFiler, KcDb::kDeepCloneFiler, KcDb::kCustomEntityFiler}) {
    SCOPED_TRACE(static_cast<int>(type));
    KcDbKvQrCode copy;
    // A colour different from the source's 3 shows whether the filer carried it over or left the
    // target's own.
    copy.setColorIndex(5);
    roundTrip(qr, copy, type);
    EXPECT_EQ(copy.text(), qr.text());
    EXPECT_EQ(copy.center(), qr.center());
    EXPECT_EQ(copy.scale(), qr.scale());
    EXPECT_EQ(copy.rotation(), qr.rotation());
    // Compared with a fresh encoding of the text, so a source and a copy that were wrong in the
    // same way would not pass.
    expectSameSymbol(copy, *encoded(qr.text()));
    // The custom-entity filer carries only the symbol's own fields; every other filer the colour too.
    EXPECT_EQ(copy.colorIndex(), type == KcDb::kCustomEntityFiler ? 5 : 3);
  }

  // A damaged size reads as no symbol and takes none of the module items.
  KcDbDwgFiler damaged(KcDb::kCustomEntityFiler, KcDb::kKvEntityVersionCurrent);
  damaged.writeInt(2);
  damaged.writeString(u"x");
  damaged.writePoint3d(KcGePoint3d(0, 0, 0));
  damaged.writeDouble(1);
  damaged.writeDouble(0);
  // The largest QR symbol has 177 modules a side. No module items follow this size, so a reader
  // that believed it would run past the end of the record.
  damaged.writeInt(30000);
  damaged.seek(0, 0);
  KcDbKvQrCode read;
  // The read still succeeds and keeps the text; only the symbol is given up.
  ASSERT_EQ(read.dwgInFields(&damaged), Kcad::eOk);
  EXPECT_EQ(read.symbolSize(), 0);
  EXPECT_EQ(read.text(), CString(u"x"));
}

}  // namespace
