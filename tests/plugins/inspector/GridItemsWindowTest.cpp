// The palette's colour, point and vertex items in a real control window under Wine, driven through
// the grid: a colour chosen in the colour list recolours the three selected entities in one undo
// step and tells the host once, the last entry runs the colour dialog (black first) from the
// palette's timer; a point picked with the item's button goes through "Kv_CoordProperties" and the
// drawing's prompt (scripted input) and moves the centres of both selected circles, a typed axis
// moves only that axis, a cancelled pick and made-up numbers change nothing; a polyline's vertex
// chosen in the selector shows that vertex, its widths are written as typed (negative ones made
// positive, huge ones capped) and its X moved; 2999 vertices are offered, 3000 are not. Text that is
// no number and vertex numbers out of range leave the entities as they were.
#if defined(_WIN32)

#  include "tests/plugins/inspector/PaletteWindowFixture.h"

#  include "control/api/CTarvoMessageCycleSafeProc.h"

#  include "drawing/complex/KcDbPolyline.h"
#  include "drawing/database/KcDbDatabase.h"
#  include "drawing/database/KvUndo.h"
#  include "drawing/document/KvColorServices.h"
#  include "drawing/editor/KvEditorFunctions.h"
#  include "drawing/entities/KcDbCircle.h"
#  include "drawing/entities/KcDbLine.h"

#  include "kernel/testkit/KvScriptedInput.h"

#  include "afx/test/win/CommonDialogScript.h"

#  include <algorithm>

namespace {

using namespace palettetest;
using afx::test::PropertyGridDriver;

//! Scripted input names no real window: the control's message guard stands aside while it plays.
struct GuardAside {
  GuardAside() : previous(CTarvoMessageCycleSafeProc::Instance().SetWindows({})) {}
  ~GuardAside() { CTarvoMessageCycleSafeProc::Instance().SetWindows(previous); }
  GuardAside(const GuardAside&) = delete;
  GuardAside& operator=(const GuardAside&) = delete;
  CTarvoMessageCycleSafeProc::Windows previous;
};

class GridItemsWindowTest : public PaletteWindowFixture {
 protected:
  void SetUp() override {
    PaletteWindowFixture::SetUp();
    Run(u"Kv_ShowProperties");
    ASSERT_NE(Palette(), nullptr);
  }
  KcDbDatabase* Db() const { return m_control->GetOcxDoc()->DataBase(); }
  KcDbObjectId Add(KcDbEntity* entity) { return kvtest::appendEntity(Db()->currentSpaceId(), entity); }
  //! Makes `ids` the control's selection, as a host does; the palette follows it.
  void Select(const std::vector<KcDbObjectId>& ids) {
    Tarvo::ClearCurrentSelect(m_control, 0);
    KcArray<KcDbObjectId> chosen;
    for (const KcDbObjectId& id : ids) {
      chosen.append(id);
    }
    Tarvo::AddCurrentSelect(m_control, chosen, 0, 1);
    kvtest::Pump(50);
  }
  CMFCPropertyGridProperty& Need(PCXSTR name) {
    CMFCPropertyGridProperty* item = Item(name);
    EXPECT_NE(item, nullptr) << Utf8(CString(name));
    static CMFCPropertyGridProperty none(CString(u"none"), COleVariant(CString()));
    return item != nullptr ? *item : none;
  }
  static std::string Shown(CMFCPropertyGridProperty& item) { return Utf8(PropertyGridDriver::valueText(item)); }
  //! Types `text` into the item's editor and presses Enter.
  void Type(CMFCPropertyGridProperty& item, PCXSTR text) {
    PropertyGridDriver driver(*Grid());
    ASSERT_TRUE(driver.beginEdit(item)) << Utf8(CString(item.GetName()));
    driver.typeValue(item, text);
    driver.pressEnter(item);
    kvtest::Pump(30);
  }
  static std::string Text(double value) { return Utf8(Kv::kcdbRToS(value, -1, -1, false)); }
  static CString ColorName(int index) {
    KcCmColor color;
    color.setColorIndex(static_cast<std::uint16_t>(index));
    CString name;
    unsigned long rgb = 0;
    Kv::kcedGetColorInformation(color, name, rgb);
    return name;
  }
  static KcCmColor ColorOf(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    return entity.openStatus() == Kcad::eOk ? entity->color() : KcCmColor();
  }
  static KcGePoint3d CentreOf(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbCircle> circle(id, KcDb::kForRead);
    return circle.openStatus() == Kcad::eOk ? circle->center() : KcGePoint3d(-1, -1, -1);
  }
  struct Vertex {
    KcGePoint3d point;
    double start = 0, end = 0;
  };
  static std::vector<Vertex> VerticesOf(const KcDbObjectId& id) {
    std::vector<Vertex> vertices;
    KcDbObjectPointer<KcDbPolyline> polyline(id, KcDb::kForRead);
    for (unsigned i = 0; polyline.openStatus() == Kcad::eOk && i < polyline->numVerts(); ++i) {
      Vertex vertex;
      polyline->getPointAt(i, vertex.point);
      polyline->getWidthsAt(i, vertex.start, vertex.end);
      vertices.push_back(vertex);
    }
    return vertices;
  }
  static bool Same(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    if (a.size() != b.size()) {
      return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!a[i].point.isEqualTo(b[i].point) || a[i].start != b[i].start || a[i].end != b[i].end) {
        return false;
      }
    }
    return true;
  }
  KcDbObjectId AddPolyline(int count) {
    auto* polyline = new KcDbPolyline();
    for (int i = 0; i < count; ++i) {
      polyline->addVertexAt(static_cast<unsigned>(i), KcGePoint2d(i * 2.0, (i % 2) * 3.0), 0.0, 0.5 + i, 1.5 + i);
    }
    return Add(polyline);
  }
  //! Whether the view shows the vertex marker's red within 6 pixels of the drawing point.
  bool MarkedNear(const KcGePoint3d& point) {
    COcxDoc* doc = m_control->GetOcxDoc();
    HWND view = doc->ViewArx()->GetSafeHwnd();
    ::RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    kvtest::Pump(50);
    const kvtest::Grab grab = kvtest::GrabClient(view);
    const KcGePoint2d pixel =
        KvDisplay::GetViewData(doc->DisplayHandle())->DpointToVpoint(KcGePoint2d(point.x, point.y));
    const int cx = static_cast<int>(std::lround(pixel.x)), cy = static_cast<int>(std::lround(pixel.y));
    for (int y = std::max(0, cy - 6); y <= std::min(grab.h - 1, cy + 6); ++y) {
      for (int x = std::max(0, cx - 6); x <= std::min(grab.w - 1, cx + 6); ++x) {
        const COLORREF c = grab.at(x, y);
        if (GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60) {
          return true;
        }
      }
    }
    return false;
  }
  static std::vector<std::string> ComboEntries(CMFCPropertyGridProperty& item) {
    std::vector<std::string> entries;
    HWND combo = item.m_pWndCombo != nullptr ? item.m_pWndCombo->GetSafeHwnd() : nullptr;
    const int count = combo != nullptr ? static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; ++i) {
      wchar_t text[128] = {};
      ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      entries.push_back(Utf8(CString(reinterpret_cast<const XCHAR*>(text))));
    }
    return entries;
  }
  static int Count(const EventSink& sink, const std::string& event, std::vector<int>& sizes) {
    for (const auto& [name, size] : sink.events) {
      if (name == event) {
        sizes.push_back(size);
      }
    }
    return static_cast<int>(sizes.size());
  }
};

TEST_F(GridItemsWindowTest, AColourChosenRecoloursTheSelectionInOneUndoStepAndTheDialogGivesAnyColour) {
  Db()->undoController()->SetRecordUndo(true);
  std::vector<KcDbObjectId> ids;
  for (int index : {1, 1, 3}) {
    auto* line = new KcDbLine(KcGePoint3d(index, 0, 0), KcGePoint3d(10, 10, 0));
    line->setColorIndex(static_cast<std::uint16_t>(index));
    ids.push_back(Add(line));
  }
  Select(ids);
  CMFCPropertyGridProperty& color = Need(u"颜色");
  EXPECT_EQ(Shown(color), "*多种*") << "the lines differ";
  EXPECT_FALSE(color.IsAllowEdit());
  // The swatch: the middle of the square of the row's height at the left of the value column.
  auto swatch = [this, &color] {
    Grid()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    kvtest::Pump(30);
    const kvtest::Grab grab = kvtest::GrabClient(Grid()->GetSafeHwnd());
    const CRect row = color.GetRect();
    const int left = Grid()->GetListRect().left + Grid()->GetLeftColumnWidth() + 1;
    return grab.at(left + row.Height() / 2, row.top + row.Height() / 2) & 0xFFFFFFu;
  };
  EXPECT_EQ(swatch(), RGB(255, 255, 255)) << "white while mixed (the colours below are drawn there)";

  // The list: ByLayer, ByBlock, 1 to 7, then the entry that opens the dialog; nothing appended for
  // a standard colour.
  PropertyGridDriver driver(*Grid());
  EXPECT_FALSE(driver.bold(color));
  ASSERT_TRUE(driver.beginEdit(color));
  std::vector<std::string> expected;
  for (int index : {256, 0, 1, 2, 3, 4, 5, 6, 7}) {
    expected.push_back(Utf8(ColorName(index)));
  }
  expected.push_back("选择颜色...");
  EXPECT_EQ(ComboEntries(color), expected);
  CRect editor;
  color.m_pWndInPlace->GetWindowRect(&editor);
  Grid()->ScreenToClient(&editor);
  EXPECT_GE(editor.left, Grid()->GetListRect().left + Grid()->GetLeftColumnWidth() + color.GetRect().Height())
      << "the editor starts right of the swatch";
  EXPECT_LE(editor.right, color.m_rectButton.left);

  EventSink sink;
  Tarvo52::Data().m_customEvent = &sink;
  ASSERT_TRUE(driver.chooseOption(color, ColorName(5)));
  kvtest::Pump(50);
  for (const KcDbObjectId& id : ids) {
    EXPECT_EQ(ColorOf(id).colorIndex(), 5);
  }
  EXPECT_EQ(swatch(), Kv::kcedGetRGB(5) & 0xFFFFFFu);
  EXPECT_TRUE(driver.bold(color)) << "a changed colour is marked";
  EXPECT_EQ(Shown(color), Utf8(ColorName(5)));
  std::vector<int> sizes;
  EXPECT_EQ(Count(sink, "Kv_ObjectColorModify", sizes), 1);
  EXPECT_EQ(sizes, std::vector<int>{3}) << "once, with the three ids";

  Db()->undoController()->UndoCmd(false);
  EXPECT_EQ(ColorOf(ids[0]).colorIndex(), 1);
  EXPECT_EQ(ColorOf(ids[1]).colorIndex(), 1);
  EXPECT_EQ(ColorOf(ids[2]).colorIndex(), 3) << "one undo step restores every entity";

  // The last entry changes nothing at once; the palette's timer runs the dialog a moment later.
  afx::test::CommonDialogScript dialogs;
  dialogs.color(RGB(10, 200, 30));
  ASSERT_TRUE(driver.chooseOption(color, u"选择颜色..."));
  EXPECT_TRUE(dialogs.seen().empty()) << "not from the grid's own handling";
  EXPECT_EQ(ColorOf(ids[2]).colorIndex(), 3);
  kvtest::Pump(150);
  ASSERT_EQ(dialogs.seen().size(), 1u);
  EXPECT_EQ(dialogs.seen()[0].color, RGB(0, 0, 0)) << "black first";
  for (const KcDbObjectId& id : ids) {
    const KcCmColor now = ColorOf(id);
    EXPECT_TRUE(now.isByColor());
    EXPECT_EQ(now.red(), 10);
    EXPECT_EQ(now.green(), 200);
    EXPECT_EQ(now.blue(), 30);
  }
  Tarvo52::Data().m_customEvent = nullptr;
  sizes.clear();
  EXPECT_EQ(Count(sink, "Kv_ObjectColorModify", sizes), 2);
  EXPECT_EQ(Shown(color), "10,200,30");
  EXPECT_EQ(swatch(), RGB(10, 200, 30));

  // Edited again, the list holds the dialog's colour after 7, selected, the dialog's entry last.
  Grid()->EndEditItem(FALSE);
  ASSERT_TRUE(driver.beginEdit(color));
  std::vector<std::string> entries = ComboEntries(color);
  ASSERT_EQ(entries.size(), expected.size() + 1);
  EXPECT_EQ(entries[9], "10,200,30");
  EXPECT_EQ(entries.back(), "选择颜色...");
  EXPECT_EQ(color.m_pWndCombo->GetCurSel(), 9);

  // A cancelled dialog changes nothing.
  dialogs.cancel(afx::test::CommonDialogScript::Kind::Color);
  ASSERT_TRUE(driver.chooseOption(color, u"选择颜色..."));
  kvtest::Pump(150);
  EXPECT_EQ(ColorOf(ids[0]).red(), 10);
}

TEST_F(GridItemsWindowTest, APickedPointMovesBothCentresATypedAxisOnlyThatAxis) {
  const KcDbObjectId first = Add(new KcDbCircle(KcGePoint3d(10, 20, 0), KcGeVector3d::kZAxis, 4));
  const KcDbObjectId second = Add(new KcDbCircle(KcGePoint3d(50, 20, 0), KcGeVector3d::kZAxis, 4));
  Select({first, second});
  CMFCPropertyGridProperty& x = Need(u"圆心坐标X");
  CMFCPropertyGridProperty& y = Need(u"圆心坐标Y");
  CMFCPropertyGridProperty& z = Need(u"圆心坐标Z");
  EXPECT_EQ(Shown(x), "*多种*");
  EXPECT_EQ(Shown(y), Text(20));
  EXPECT_EQ(Shown(z), Text(0));

  PropertyGridDriver driver(*Grid());
  // A point typed at the prompt.
  {
    GuardAside guard;
    KvScriptedInput input(m_control->GetOcxDoc());
    input.Type(u"30,45");
    input.Install();
    ASSERT_TRUE(driver.clickButton(y));
    kvtest::Pump(150);
  }
  EXPECT_TRUE(CentreOf(first).isEqualTo(KcGePoint3d(30, 45, 0)));
  EXPECT_TRUE(CentreOf(second).isEqualTo(KcGePoint3d(30, 45, 0)));
  EXPECT_EQ(Shown(x), Text(30));
  EXPECT_EQ(Shown(y), Text(45));

  // A cancelled pick.
  {
    GuardAside guard;
    KvScriptedInput input(m_control->GetOcxDoc());
    input.Esc();
    input.Install();
    ASSERT_TRUE(driver.clickButton(x));
    kvtest::Pump(150);
    EXPECT_GT(input.GetTakenCount(), 0u) << "the prompt asked";
  }
  EXPECT_TRUE(CentreOf(first).isEqualTo(KcGePoint3d(30, 45, 0)));
  EXPECT_TRUE(CentreOf(second).isEqualTo(KcGePoint3d(30, 45, 0)));
  EXPECT_EQ(Shown(x), Text(30));

  // A typed axis moves that axis of each circle, each keeping its other axes; text that is no number
  // moves nothing.
  {
    KcDbObjectPointer<KcDbCircle> circle(first, KcDb::kForWrite);
    ASSERT_EQ(circle.openStatus(), Kcad::eOk);
    circle->setCenter(KcGePoint3d(1, 2, 0));
  }
  Select({first, second});
  Type(Need(u"圆心坐标Y"), u"7");
  EXPECT_TRUE(CentreOf(first).isEqualTo(KcGePoint3d(1, 7, 0)));
  EXPECT_TRUE(CentreOf(second).isEqualTo(KcGePoint3d(30, 7, 0)));
  Type(Need(u"圆心坐标X"), u"abc");
  Type(Need(u"圆心坐标Z"), u"");
  EXPECT_TRUE(CentreOf(first).isEqualTo(KcGePoint3d(1, 7, 0)));
  EXPECT_TRUE(CentreOf(second).isEqualTo(KcGePoint3d(30, 7, 0)));

  // The pick command sent by a script with made-up numbers asks for nothing.
  GuardAside guard;
  KvScriptedInput input(m_control->GetOcxDoc());
  input.Type(u"90,90");
  input.Install();
  for (const long long made :
       {0LL, -1LL, 77LL, static_cast<long long>(reinterpret_cast<std::intptr_t>(Item(u"圆心坐标X")))}) {
    Kv::kcDocManager()->sendStringToExecute(m_control->GetOcxDoc()->KcApDoc(), u"Kv_CoordProperties", true, false,
                                            false, Kv::kcutBuildList(-8000, made, 0));
  }
  kvtest::Pump(50);
  EXPECT_EQ(input.GetTakenCount(), 0u);
  EXPECT_TRUE(CentreOf(first).isEqualTo(KcGePoint3d(1, 7, 0)));
}

TEST_F(GridItemsWindowTest, AChosenVertexIsShownAndItsWidthsAndPointWrittenAsTyped) {
  const KcDbObjectId id = AddPolyline(4);
  ASSERT_TRUE(Kv::ZoomW(-2, -2, 8, 5, m_control->GetOcxDoc()->KcApDoc()));
  Select({id});
  CMFCPropertyGridProperty& selector = Need(u"顶点");
  EXPECT_EQ(Shown(selector), "1");
  EXPECT_EQ(PropertyGridDriver::options(selector),
            (std::vector<CString>{CString(u"1"), CString(u"2"), CString(u"3"), CString(u"4")}));
  EXPECT_FALSE(selector.IsAllowEdit()) << "chosen, not typed";
  const std::vector<Vertex> before = VerticesOf(id);
  ASSERT_EQ(before.size(), 4u);
  EXPECT_EQ(Shown(Need(u"顶点X")), Text(before[0].point.x));
  EXPECT_EQ(Shown(Need(u"顶点终止线宽")), Text(before[0].end));

  // Choosing vertex 3 shows it and marks it, writing nothing.
  PropertyGridDriver driver(*Grid());
  ASSERT_TRUE(driver.chooseOption(selector, u"3"));
  kvtest::Pump(30);
  EXPECT_EQ(Shown(Need(u"顶点X")), Text(before[2].point.x));
  EXPECT_EQ(Shown(Need(u"顶点Y")), Text(before[2].point.y));
  EXPECT_EQ(Shown(Need(u"顶点起始线宽")), Text(before[2].start));
  EXPECT_EQ(Shown(Need(u"顶点终止线宽")), Text(before[2].end));
  EXPECT_TRUE(Same(VerticesOf(id), before));
  EXPECT_TRUE(MarkedNear(before[2].point)) << "the marker's red cross on the third vertex";
  EXPECT_FALSE(MarkedNear(before[0].point));

  // Widths as typed: negative made positive, huge ones capped; text that is no number nothing.
  struct Case {
    PCXSTR item;
    PCXSTR typed;
    double start, end;
  };
  const Case cases[] = {
      {u"顶点起始线宽", u"-5", 5.0, before[2].end}, {u"顶点终止线宽", u"123456789", 5.0, 9999999.0},
      {u"顶点终止线宽", u"2.25", 5.0, 2.25},        {u"顶点起始线宽", u"wide", 5.0, 2.25},
      {u"顶点起始线宽", u"5x", 5.0, 2.25},
  };
  for (const Case& c : cases) {
    Type(Need(c.item), c.typed);
    const std::vector<Vertex> now = VerticesOf(id);
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now[2].start, c.start) << Utf8(CString(c.typed));
    EXPECT_EQ(now[2].end, c.end) << Utf8(CString(c.typed));
    for (int other : {0, 1, 3}) {
      EXPECT_EQ(now[other].start, before[other].start) << "only the chosen vertex";
      EXPECT_EQ(now[other].end, before[other].end);
    }
  }

  // The vertex's X moves it, its Y stays.
  Type(Need(u"顶点X"), u"12.5");
  std::vector<Vertex> now = VerticesOf(id);
  EXPECT_TRUE(now[2].point.isEqualTo(KcGePoint3d(12.5, before[2].point.y, 0)));
  EXPECT_TRUE(now[1].point.isEqualTo(before[1].point));

  // A vertex number outside the polyline (as a script could leave in the selector) writes nothing.
  const std::vector<Vertex> kept = VerticesOf(id);
  for (PCXSTR number : {u"0", u"5", u"-1", u"abc"}) {
    selector.SetValue(COleVariant(CString(number)));
    Type(Need(u"顶点起始线宽"), u"8");
    Type(Need(u"顶点X"), u"40");
    EXPECT_TRUE(Same(VerticesOf(id), kept)) << Utf8(CString(number));
  }
}

TEST_F(GridItemsWindowTest, UpTo2999VerticesAreOfferedAndMoreAreNot) {
  struct Case {
    int count;
    std::string shown;
    int options;
    bool dependents;
  };
  const KcDbObjectId many = AddPolyline(2999);
  const KcDbObjectId tooMany = AddPolyline(3000);
  const std::pair<KcDbObjectId, Case> cases[] = {
      {many, {2999, "1", 2999, true}},
      {tooMany, {3000, "端点数太多", 0, false}},
  };
  for (const auto& [id, c] : cases) {
    Select({id});
    CMFCPropertyGridProperty& selector = Need(u"顶点");
    EXPECT_EQ(Shown(selector), c.shown) << c.count;
    const std::vector<CString> options = PropertyGridDriver::options(selector);
    ASSERT_EQ(static_cast<int>(options.size()), c.options) << c.count;
    if (!options.empty()) {
      EXPECT_EQ(options.front(), CString(u"1"));
      EXPECT_EQ(options.back(), CString(u"2999"));
    }
    EXPECT_EQ(Item(u"顶点X") != nullptr, c.dependents) << c.count;
    EXPECT_EQ(Item(u"顶点起始线宽") != nullptr, c.dependents) << c.count;
  }
  // Two polylines together show no vertex items.
  Select({many, tooMany});
  EXPECT_EQ(Item(u"顶点"), nullptr);
}

}  // namespace

#endif
