// Tolerance frames draw rows of boxes and their texts: the recorded polylines and texts are read back
// into frame coordinates and checked as geometry (closed rectangles, boxes touching, rows stacked,
// every text inside its box), with the sizes worked out by hand from the style.
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdResBuf.h"
#include "kit/testing/KitFaults.h"
#include "kit/testing/KitWorldDrawRecorder.h"

#include "../db/KitDbTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<OdGePoint3d> pointsIn(const std::string& text) {
  std::vector<OdGePoint3d> points;
  for (std::size_t at = text.find('('); at != std::string::npos; at = text.find('(', at + 1)) {
    double x = 0;
    double y = 0;
    double z = 0;
    if (std::sscanf(text.c_str() + at, "(%lf,%lf,%lf)", &x, &y, &z) == 3) {
      points.emplace_back(x, y, z);
    }
  }
  return points;
}

struct Box {
  double left, right, bottom, top;
};

struct Text {
  double u, v;
  std::string msg;
  std::string style;
};

class FcfWorldDrawTest : public KitDbTest {
 protected:
  OdDbObjectId addRecord(OdDbObjectId tableId, const OdDbSymbolTableRecordPtr& record, const OdString& name) {
    record->setName(name);
    OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
    return table->add(record);
  }
};

TEST_F(FcfWorldDrawTest, RowsOfBoxesWithTheirTexts) {
  OdDbTextStyleTableRecordPtr mono = OdDbTextStyleTableRecord::createObject();
  mono->setFileName(u"romans.shx");
  const OdDbObjectId monoId = addRecord(db->getTextStyleTableId(), mono, u"Mono");
  OdDbDimStyleTableRecordPtr frameStyle = OdDbDimStyleTableRecord::createObject();
  frameStyle->setDimtxt(2.5);
  frameStyle->setDimscale(2.0);
  frameStyle->setDimgap(0.5);
  frameStyle->setDimtxsty(monoId);
  const OdDbObjectId styleId = addRecord(db->getDimStyleTableId(), frameStyle, u"Frame");

  OdDbFcfPtr fcf = OdDbFcf::createObject();
  fcf->setText(u"{\\Fgdt;j}%%v0.5{\\Fgdt;m}%%vA^J{\\Fgdt;n}%%v%%v0.1");
  fcf->setLocation(OdGePoint3d(10, 20, 0));
  fcf->setDirection(OdGeVector3d(0, 1, 0));
  fcf->setDimensionStyle(styleId);
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  model->appendOdDbEntity(fcf.get());

  RecordingWorldDraw wd(db.get());
  ASSERT_TRUE(fcf->worldDraw(&wd));

  // Frame coordinates: u along the direction (0,1,0), v along normal × direction = (-1,0,0).
  auto frame = [](const OdGePoint3d& p) { return std::pair{p.y - 20.0, 10.0 - p.x}; };
  std::vector<Box> boxes;
  std::vector<Text> texts;
  for (const std::string& line : wd.lines()) {
    if (line.rfind("polyline ", 0) == 0) {
      std::vector<OdGePoint3d> p = pointsIn(line.substr(0, line.find(" n=")));
      ASSERT_EQ(p.size(), 5u) << line;
      EXPECT_EQ(p.front(), p.back()) << line;  // closed
      const auto [u0, v0] = frame(p[0]);
      const auto [u1, v1] = frame(p[1]);
      const auto [u2, v2] = frame(p[2]);
      const auto [u3, v3] = frame(p[3]);
      // Sides along the frame axes: a rectangle.
      EXPECT_DOUBLE_EQ(v0, v1);
      EXPECT_DOUBLE_EQ(u1, u2);
      EXPECT_DOUBLE_EQ(v2, v3);
      EXPECT_DOUBLE_EQ(u3, u0);
      boxes.push_back({u0, u1, v0, v2});
    } else if (line.rfind("text ", 0) == 0) {
      const std::vector<OdGePoint3d> p = pointsIn(line);
      const std::size_t open = line.find(" \"");
      const std::size_t close = line.find("\" style(");
      ASSERT_TRUE(open != std::string::npos && close != std::string::npos) << line;
      const auto [u, v] = frame(p.at(0));
      texts.push_back({u, v, line.substr(open + 2, close - open - 2), line.substr(close + 2)});
    } else {
      ADD_FAILURE() << "unexpected call: " << line;
    }
  }

  // h = 2.5 × 2 = 5, gap = 0.5 × 2 = 1, a character 0.8 × 5 = 4 wide, rows 10 high.
  // Row 0: "j" (1 character), "0.5" + "m" (4), "A" (1); row 1: "n" (1), an empty cell, "0.1" (3).
  const std::vector<double> widths = {6, 18, 6, 6, 14};
  const std::vector<int> rowOf = {0, 0, 0, 1, 1};
  ASSERT_EQ(boxes.size(), widths.size()) << wd.text();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE("box " + std::to_string(i));
    EXPECT_NEAR(boxes[i].right - boxes[i].left, widths[i], 1e-9);
    EXPECT_NEAR(boxes[i].top - boxes[i].bottom, 10.0, 1e-9);
    EXPECT_NEAR((boxes[i].top + boxes[i].bottom) / 2, -10.0 * rowOf[i], 1e-9);  // rows go down from the location
    const bool firstInRow = i == 0 || rowOf[i] != rowOf[i - 1];
    EXPECT_NEAR(boxes[i].left, firstInRow ? 0.0 : boxes[i - 1].right, 1e-9);  // boxes touch
  }
  EXPECT_NEAR(boxes[3].top, boxes[0].bottom, 1e-9);  // the second row sits under the first

  const std::vector<std::string> messages = {"j", "0.5", "m", "A", "n", "0.1"};
  const std::vector<std::size_t> boxOf = {0, 1, 1, 2, 3, 4};
  ASSERT_EQ(texts.size(), messages.size()) << wd.text();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(messages[i]);
    EXPECT_EQ(texts[i].msg, messages[i]);
    const Box& box = boxes[boxOf[i]];
    EXPECT_GE(texts[i].u, box.left + 1.0 - 1e-9);  // after the gap
    EXPECT_LE(texts[i].u + 4.0 * static_cast<double>(texts[i].msg.size()), box.right - 1.0 + 1e-9);
    EXPECT_NEAR(texts[i].v, (box.top + box.bottom) / 2 - 2.5, 1e-9);  // baseline half a height down
    EXPECT_EQ(texts[i].style.rfind("style(size=5 xscale=1 oblique=0 font=\"romans.shx\"", 0), 0u) << texts[i].style;
    EXPECT_NE(texts[i].style.find("flags=0x20"), std::string::npos);  // an SHX font
  }
  EXPECT_NEAR(texts[2].u - texts[1].u, 12.0, 1e-9);  // "m" follows the three characters of "0.5"
}

// Without a style of its own the frame takes the drawing's current dimension style; overrides on the
// frame win over both. A refused worldDraw draws nothing.
TEST_F(FcfWorldDrawTest, StyleFallbackOverridesAndRefusal) {
  OdDbFcfPtr fcf = OdDbFcf::createObject();
  fcf->setText(u"AB");
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  model->appendOdDbEntity(fcf.get());
  EXPECT_EQ(fcf->dimtxt(), db->getDIMTXT());
  EXPECT_EQ(fcf->dimscale(), db->getDIMSCALE());

  RecordingWorldDraw wd(db.get());
  ASSERT_TRUE(fcf->worldDraw(&wd));
  ASSERT_EQ(wd.lines().size(), 2u);
  // English defaults: h = 0.18, gap = 0.09, two characters: width 2 × 0.144 + 0.18 = 0.468.
  const std::vector<OdGePoint3d> box = pointsIn(wd.lines()[0].substr(0, wd.lines()[0].find(" n=")));
  ASSERT_EQ(box.size(), 5u);
  EXPECT_NEAR(box[1].x - box[0].x, 0.468, 1e-12);
  EXPECT_NEAR(box[2].y - box[1].y, 0.36, 1e-12);

  // Overrides DIMTXT 2 and DIMGAP 0 (the gap becomes 0.09 × 2): 2 × 1.6 + 2 × 0.18 = 3.56 wide, 4 high.
  OdResBufPtr xdata = OdResBuf::newRb(1001, u"ACAD");
  OdResBufPtr tail = xdata;
  for (OdResBufPtr node :
       {OdResBuf::newRb(1000, u"DSTYLE"), OdResBuf::newRb(1002, u"{"), OdResBuf::newRb(1070, OdInt32(140)),
        OdResBuf::newRb(1040, 2.0), OdResBuf::newRb(1070, OdInt32(147)), OdResBuf::newRb(1040, 0.0),
        OdResBuf::newRb(1002, u"}")}) {
    tail->setNext(node.get());
    tail = node;
  }
  fcf->setXData(xdata.get());
  EXPECT_EQ(fcf->dimtxt(), 2.0);
  EXPECT_EQ(fcf->dimgap(), 0.0);
  wd.clear();
  ASSERT_TRUE(fcf->worldDraw(&wd));
  const std::vector<OdGePoint3d> bigger = pointsIn(wd.lines()[0].substr(0, wd.lines()[0].find(" n=")));
  ASSERT_EQ(bigger.size(), 5u);
  EXPECT_NEAR(bigger[1].x - bigger[0].x, 3.56, 1e-12);
  EXPECT_NEAR(bigger[2].y - bigger[1].y, 4.0, 1e-12);

  {
    KitFaultsScope faults;
    KitFaults::refuse("OdDbEntity::worldDraw");
    RecordingWorldDraw refused(db.get());
    EXPECT_EQ(odErrorOf([&] { fcf->worldDraw(&refused); }), eOutOfRange);
    EXPECT_TRUE(refused.lines().empty());
    EXPECT_EQ(KitFaults::log().size(), 1u);
  }
}

}  // namespace
