// The write-back of the palette's colour, point and vertex items apart from the grid: the rows the
// palette builds for a selection take a colour (the host told once with every id), a picked point
// (the whole point) or a typed axis (that axis of each entity), a vertex's point and widths at the
// number the selector shows; what the vertex selector offers for a vertex count, which numbers name a
// vertex, the widths typed text gives, and where a point pick starts. Items of another kind, text that
// is no number and vertex numbers out of range write nothing.
#include "tests/plugins/inspector/HostEventSink.h"
#include "tests/plugins/inspector/InspectorTestKit.h"

#include "plugins/inspector/CDynamicDrawPoint.h"
#include "plugins/inspector/CObjectPropertyData.h"
#include "plugins/inspector/CObjectPropertyDialog.h"
#include "plugins/inspector/KvGridWriteBack.h"

#include "control/api/TarvoData.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using inspectortest::InspectorTest;
using namespace KvGridWriteBack;

using EventSink = inspectortest::HostEventSink;

// Each test puts entities into the fixture's drawing, selects them in a real palette, fetches one
// of the rows the palette built and hands that row with a hand-made item to WriteItem. No grid
// window is involved, so the items carry what the grid would otherwise supply.
class GridWriteBackTest : public InspectorTest {
 protected:
  void Select(std::initializer_list<KcDbObjectId> ids) {
    KcArray<KcDbObjectId> selection;
    for (const KcDbObjectId& id : ids) selection.append(id);
    m_palette.SetSelection(selection);
  }
  // Searches the groups in index order for a row by its displayed name. The function returns a
  // reference, so it cannot use a fatal ASSERT; a miss is recorded as a failure and a placeholder
  // row is returned, and the callers assert the row's kind next.
  CObjectPropertyData& Row(PCXSTR wanted) {
    for (auto& [index, rows] : m_palette.Manager().groups) {
      for (CObjectPropertyData* row : rows) {
        CString name, description;
        row->getNameAndDescription(name, description);
        if (name == CString(wanted)) return *row;
      }
    }
    ADD_FAILURE() << CString(wanted).ToUtf8().GetString();
    // Static because the returned reference must outlive this call.
    static CObjectPropertyData none(0, 0, 0, nullptr, KcDbObjectId(), nullptr, false);
    return none;
  }
  // Axis, applying flag and picked point stay at their defaults; a test sets those that matter to
  // its case.
  static KvGridItemValue Item(KvGridItemValue::Kind kind, PCXSTR name, PCXSTR text, PCXSTR vertex = u"") {
    KvGridItemValue item;
    item.kind = kind;
    item.name = name;
    item.text = text;
    item.vertexText = vertex;
    return item;
  }
  static KcGePoint3d CentreOf(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbCircle> circle(id, KcDb::kForRead);
    return circle->center();
  }
  // Vertex i lies at (10i, i) with widths 1 + i and 2 + i, so no two vertices agree in any checked
  // value. Index 2, for example, is (20, 2) with widths 3 and 4, and a write that lands on the
  // wrong vertex shows up.
  KcDbObjectId Polyline() {
    auto* polyline = new KcDbPolyline();
    for (unsigned i = 0; i < 4; ++i) {
      polyline->addVertexAt(i, KcGePoint2d(i * 10.0, i * 1.0), 0.0, 1.0 + i, 2.0 + i);
    }
    return Add(polyline);
  }
  CObjectPropertyDialog m_palette{nullptr};
};

TEST_F(GridWriteBackTest, TheSelectorOffersUpTo2999VerticesAndNumbersOutsideNameNone) {
  const struct {
    int count;
    const char* value;
    int shown;
  } selectors[] = {{-1, "无端点", 0}, {0, "无端点", 0}, {1, "1", 1}, {2999, "1", 2999}, {3000, "端点数太多", 0}};
  for (const auto& c : selectors) {
    const VertexSelector got = VertexSelectorOf(c.count);
    EXPECT_EQ(std::string(got.value.ToUtf8().GetString()), c.value) << c.count;
    EXPECT_EQ(got.shown, c.shown) << c.count;
  }
  const struct {
    PCXSTR text;
    int count;
    int index;
  } numbers[] = {{u"1", 4, 0},    {u"4", 4, 3}, {u"5", 4, -1}, {u"0", 4, -1},        {u"-2", 4, -1},
                 {u"abc", 4, -1}, {u"", 4, -1}, {u"1", 0, -1}, {u"2999", 2999, 2998}};
  for (const auto& c : numbers) {
    EXPECT_EQ(VertexIndexOf(c.text, c.count), c.index) << CString(c.text).ToUtf8().GetString() << " of " << c.count;
  }
  const struct {
    PCXSTR text;
    bool taken;
    // A width loses its sign first and is then capped at 9999999, so "-5" gives 5 and "-123456789"
    // gives the cap. Text that is no number is refused, which differs from "0", a valid width.
    double width;
  } widths[] = {{u"-5", true, 5.0},
                {u"0", true, 0.0},
                {u"9999999", true, 9999999.0},
                {u"10000000", true, 9999999.0},
                {u"-123456789", true, 9999999.0},
                {u"wide", false, 0.0},
                {u"", false, 0.0}};
  for (const auto& c : widths) {
    double width = 0.0;
    EXPECT_EQ(VertexWidthOf(c.text, width), c.taken) << CString(c.text).ToUtf8().GetString();
    // After a refusal the width has no expected value, so it is compared only when the text was
    // taken.
    if (c.taken) {
      EXPECT_DOUBLE_EQ(width, c.width) << CString(c.text).ToUtf8().GetString();
    }
  }
}

TEST_F(GridWriteBackTest, AColourReachesEveryEntityAndTheHostOnce) {
  std::vector<KcDbObjectId> ids;
  // The lines start with three different colours, so equal colours at the end prove that each line
  // was written.
  for (int index : {1, 2, 3}) {
    auto* line = new KcDbLine(KcGePoint3d(index, 0, 0), KcGePoint3d(9, 9, 0));
    line->setColorIndex(static_cast<std::uint16_t>(index));
    ids.push_back(Add(line));
  }
  Select({ids[0], ids[1], ids[2]});
  CObjectPropertyData& row = Row(u"颜色");
  ASSERT_EQ(row.kind(), KvPropertyKind::kColor);
  EventSink sink;
  // The sink lives on this test's stack, so the previous receiver must be back before the test
  // returns. Only EXPECT checks stand between the swap and the restore: a failing ASSERT would
  // return early and leave the global pointing at a dead object.
  ITarvoCustomEventBase* previous = Tarvo52::Data().m_customEvent;
  Tarvo52::Data().m_customEvent = &sink;
  KvGridItemValue text = Item(KvGridItemValue::kPlain, u"颜色", u"5");
  EXPECT_FALSE(WriteItem(row, text, nullptr)) << "only a colour item gives a colour";
  KvGridItemValue color = Item(KvGridItemValue::kColor, u"颜色", u"");
  color.color.setRGB(10, 20, 30);
  EXPECT_TRUE(WriteItem(row, color, nullptr));
  Tarvo52::Data().m_customEvent = previous;
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    EXPECT_EQ(entity->color().color(), color.color.color());
  }
  // The list is compared as a whole: one event with three parameters, one per line. The refused
  // plain item ran with the sink in place too, so an event from it would appear here.
  EXPECT_EQ(sink.events, (std::vector<std::pair<std::string, int>>{{"Kv_ObjectColorModify", 3}}));
}

TEST_F(GridWriteBackTest, APickedPointMovesTheWholePointATypedAxisOnlyThatAxis) {
  // The centres differ in X and Y, so the first case shows both circles ending at the same picked
  // point.
  const KcDbObjectId a = Add(new KcDbCircle(KcGePoint3d(1, 2, 3), KcGeVector3d::kZAxis, 1));
  const KcDbObjectId b = Add(new KcDbCircle(KcGePoint3d(4, 5, 3), KcGeVector3d::kZAxis, 1));
  Select({a, b});
  CObjectPropertyData& row = Row(u"圆心坐标");
  ASSERT_EQ(row.kind(), KvPropertyKind::kPoint);

  struct Case {
    const char* label;
    KvGridItemValue item;
    bool written;
    KcGePoint3d a, b;
  };
  KvGridItemValue picked = Item(KvGridItemValue::kCoord, u"圆心坐标Z", u"9");
  // With applying set, the picked point wins over the text and the axis: the item names only Z,
  // yet X and Y are written as well.
  picked.applying = true;
  picked.axis = 2;
  picked.groupPoint = KcGePoint3d(7, 8, 9);
  KvGridItemValue typedY = Item(KvGridItemValue::kCoord, u"圆心坐标Y", u"-6.5");
  typedY.axis = 1;
  // This copy and the two after it each change one field of an item that is accepted, so a refusal
  // can only come from that field.
  KvGridItemValue notANumber = typedY;
  notANumber.text = u"north";
  KvGridItemValue noAxis = typedY;
  noAxis.axis = -1;
  KvGridItemValue plain = typedY;
  plain.kind = KvGridItemValue::kPlain;
  // The cases run in order on the same circles, and each expected centre builds on the one before.
  // The pick gives (7, 8, 9), the typed Y makes it (7, -6.5, 9), and the three refusals must leave
  // that as it is.
  const Case cases[] = {
      {"picked", picked, true, {7, 8, 9}, {7, 8, 9}},
      {"typed y", typedY, true, {7, -6.5, 9}, {7, -6.5, 9}},
      {"not a number", notANumber, false, {7, -6.5, 9}, {7, -6.5, 9}},
      {"no axis", noAxis, false, {7, -6.5, 9}, {7, -6.5, 9}},
      {"no coordinate item", plain, false, {7, -6.5, 9}, {7, -6.5, 9}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WriteItem(row, c.item, nullptr), c.written) << c.label;
    EXPECT_TRUE(CentreOf(a).isEqualTo(c.a)) << c.label;
    EXPECT_TRUE(CentreOf(b).isEqualTo(c.b)) << c.label;
  }
  // A typed axis is written on each circle, which keeps its own other axes.
  {
    // Both circles share one centre by now, which would hide a write that copies the first
    // circle's whole point to the others. The inner braces end this write access before WriteItem
    // needs the circle.
    KcDbObjectPointer<KcDbCircle> circle(b, KcDb::kForWrite);
    circle->setCenter(KcGePoint3d(40, 50, 60));
  }
  KvGridItemValue typedX = typedY;
  typedX.axis = 0;
  typedX.text = u"3";
  EXPECT_TRUE(WriteItem(row, typedX, nullptr));
  EXPECT_TRUE(CentreOf(a).isEqualTo(KcGePoint3d(3, -6.5, 9)));
  EXPECT_TRUE(CentreOf(b).isEqualTo(KcGePoint3d(3, 50, 60)));

  KcGePoint3d base;
  EXPECT_TRUE(PickBase(row, typedX, base));
  EXPECT_TRUE(base.isEqualTo(CentreOf(a))) << "the first entity's point";
  EXPECT_FALSE(PickBase(row, plain, base));
}

TEST_F(GridWriteBackTest, AVertexIsWrittenAtTheSelectorsNumberAndNowhereElse) {
  const KcDbObjectId id = Polyline();
  Select({id});
  CObjectPropertyData& row = Row(u"顶点");
  ASSERT_EQ(row.kind(), KvPropertyKind::kVertices);
  // This count is the upper limit for the vertex number in the items below.
  ASSERT_EQ(row.getInt(), 4);
  // Opens the polyline afresh on each call, so it reads what is stored after the write. It takes
  // the index from 0, one less than the item's vertex text.
  auto vertex = [id](unsigned index) {
    KcDbObjectPointer<KcDbPolyline> polyline(id, KcDb::kForRead);
    KcGePoint3d point;
    double start = 0, end = 0;
    polyline->getPointAt(index, point);
    polyline->getWidthsAt(index, start, end);
    return std::make_pair(point, std::make_pair(start, end));
  };
  using K = KvGridItemValue;
  struct Case {
    KvGridItemValue item;
    bool written;
    unsigned index;
    double x, start, end;
  };
  KvGridItemValue typedX = Item(K::kVertexCoord, u"顶点X", u"12", u"3");
  typedX.axis = 0;
  KvGridItemValue xOutside = typedX;
  xOutside.vertexText = u"5";
  // The kind and the name must fit together: a width item named after the X coordinate is refused.
  KvGridItemValue xAsWidth = typedX;
  xAsWidth.kind = K::kVertexWidth;
  // The polyline is shared by all cases, so earlier writes stay in the expected values. Vertex
  // text "2" is index 1, with widths 2 and 3 at first: the first case makes the start 5, the
  // second caps the end at 9999999, and later refusals expect 5 and 9999999. Texts "0" and "5" are
  // checked on the first and last vertex, where a number clamped into range would land.
  const Case cases[] = {
      {Item(K::kVertexWidth, u"顶点起始线宽", u"-5", u"2"), true, 1, 10, 5, 3},
      {Item(K::kVertexWidth, u"顶点终止线宽", u"123456789", u"2"), true, 1, 10, 5, 9999999},
      {Item(K::kVertexWidth, u"顶点终止线宽", u"thin", u"2"), false, 1, 10, 5, 9999999},
      {Item(K::kVertexWidth, u"顶点起始线宽", u"7", u"0"), false, 0, 0, 1, 2},
      {Item(K::kVertexWidth, u"顶点起始线宽", u"7", u"5"), false, 3, 30, 4, 5},
      {Item(K::kVertexWidth, u"顶点起始线宽", u"7", u"two"), false, 1, 10, 5, 9999999},
      {Item(K::kVertexWidth, u"顶点宽度", u"7", u"2"), false, 1, 10, 5, 9999999},
      {Item(K::kPlain, u"顶点起始线宽", u"7", u"2"), false, 1, 10, 5, 9999999},
      {typedX, true, 2, 12, 3, 4},
      {xOutside, false, 3, 30, 4, 5},
      {xAsWidth, false, 2, 12, 3, 4},
  };
  for (const Case& c : cases) {
    const std::string label = (c.item.name + u"=" + c.item.text + u"@" + c.item.vertexText).ToUtf8().GetString();
    EXPECT_EQ(WriteItem(row, c.item, nullptr), c.written) << label;
    const auto [point, w] = vertex(c.index);
    EXPECT_DOUBLE_EQ(point.x, c.x) << label;
    EXPECT_DOUBLE_EQ(w.first, c.start) << label;
    EXPECT_DOUBLE_EQ(w.second, c.end) << label;
  }
  EXPECT_DOUBLE_EQ(vertex(2).first.y, 2.0) << "a typed X keeps the vertex's Y";

  // With the palette given, its vertex marker goes to the vertex written; a width moves no marker.
  EXPECT_EQ(m_palette.VertexMarker(), nullptr);
  // An accepted width still makes no marker, so the marker found further down comes from the
  // coordinate write.
  EXPECT_TRUE(WriteItem(row, Item(K::kVertexWidth, u"顶点起始线宽", u"1", u"2"), &m_palette));
  EXPECT_EQ(m_palette.VertexMarker(), nullptr);
  KvGridItemValue typedY = Item(K::kVertexCoord, u"顶点Y", u"-3", u"4");
  typedY.axis = 1;
  EXPECT_TRUE(WriteItem(row, typedY, &m_palette));
  ASSERT_NE(m_palette.VertexMarker(), nullptr);
  // Vertex text "4" is index 3, which was (30, 3); only its Y changes.
  EXPECT_TRUE(m_palette.VertexMarker()->point.isEqualTo(KcGePoint3d(30, -3, 0)));
  EXPECT_TRUE(m_palette.VertexMarker()->visible);

  // A picked point moves the whole vertex; the pick starts at the selected vertex.
  KvGridItemValue picked = typedX;
  picked.applying = true;
  // The copied item still has axis 0 and text "12", and the picked point again takes precedence
  // over both.
  picked.groupPoint = KcGePoint3d(-1, -2, 0);
  EXPECT_TRUE(WriteItem(row, picked, nullptr));
  EXPECT_TRUE(vertex(2).first.isEqualTo(KcGePoint3d(-1, -2, 0)));
  KcGePoint3d base;
  EXPECT_TRUE(PickBase(row, typedX, base));
  EXPECT_TRUE(base.isEqualTo(KcGePoint3d(-1, -2, 0)));
  // A pick has no starting point when the vertex number is out of range or the item is no
  // coordinate.
  EXPECT_FALSE(PickBase(row, xOutside, base));
  EXPECT_FALSE(PickBase(row, xAsWidth, base));
}

}  // namespace
