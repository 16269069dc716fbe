// The property palette in a real control window under Wine, as start-up loads the plug-in: after its
// first paint the panel shows the palette with "无选择" and the group "基本"; two lines and a circle
// selected by a window drawn with the mouse fill the type combo and the grid ("*多种*" for what
// differs, the layer names as options), a layer chosen in the grid moves all three and tells the host
// once while made-up numbers sent to the write-back command change nothing, a type chosen in the
// combo stays chosen and shows only that type's rows, hiding the panel empties the grid and Escape
// pressed in the palette leaves it shown; the controls follow the panel's width.
#if defined(_WIN32)

#  include "tests/plugins/inspector/PaletteWindowFixture.h"

#  include "drawing/entities/KcDbCircle.h"
#  include "drawing/entities/KcDbLine.h"

#  include <set>

namespace {

using namespace palettetest;

class PaletteWindowTest : public PaletteWindowFixture {};

TEST_F(PaletteWindowTest, ShowsTheSelectionsTypesAndRowsAndAChosenTypeStays) {
  ASSERT_NE(Kv::kcedRegCmds()->lookupGlobalCmd(u"Kv_Properties"), nullptr) << "start-up loaded the plug-in";
  Run(u"Kv_ShowProperties");
  ASSERT_TRUE(Tarvo::IsShowPropertyEditWindow(m_control));
  HWND palette = Palette();
  ASSERT_NE(palette, nullptr) << "the palette is a child of the panel";
  kvtest::Pump(100);
  RECT dirty{};
  EXPECT_TRUE(::IsWindowVisible(palette));
  EXPECT_FALSE(::GetUpdateRect(palette, &dirty, FALSE)) << "painted";
  EXPECT_EQ(Types(), (std::pair<std::vector<std::string>, std::string>{{"无选择"}, "无选择"}));
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].first, "基本");
  ASSERT_FALSE(rows[0].second.empty());
  EXPECT_EQ(rows[0].second[rows[0].second.size() > 1 ? 1 : 0].substr(0, 10), "版本号=") << "the build version";

  // Two lines and a circle, selected by a window drawn around them.
  // The circle on a layer of its own.
  KcDbDatabase* db = m_control->GetOcxDoc()->DataBase();
  const KcDbObjectId walls = kvtest::makeLayer(*db, u"walls");
  auto* circle = new KcDbCircle(KcGePoint3d(50, 25, 0), KcGeVector3d::kZAxis, 5);
  ASSERT_EQ(circle->setLayer(walls), Kcad::eOk);
  std::vector<KcDbObjectId> ids;
  for (KcDbEntity* entity :
       std::vector<KcDbEntity*>{new KcDbLine(KcGePoint3d(10, 10, 0), KcGePoint3d(30, 20, 0)),
                                new KcDbLine(KcGePoint3d(15, 30, 0), KcGePoint3d(35, 15, 0)), circle}) {
    ids.push_back(kvtest::appendEntity(db->currentSpaceId(), entity));
  }
  ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 60, m_control->GetOcxDoc()->KcApDoc()));
  Click(2, 2);
  Click(70, 50);
  kvtest::Pump(100);
  const auto [entries, selected] = Types();
  EXPECT_EQ(selected, "全部(3)");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0], "全部(3)") << "the sum heads the list";
  EXPECT_EQ(std::set<std::string>(entries.begin() + 1, entries.end()), (std::set<std::string>{"直线(2)", "圆(1)"}));
  rows = Rows();
  ASSERT_FALSE(rows.empty());
  // The common rows of lines and circles: the entity's group, whose name row differs, and the curve's.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].second.front(), "名称=*多种*");
  EXPECT_EQ(rows[1].first, "曲线参数");
  // The layer differs: "*多种*" shown and first among the options, then every layer in table order.
  CMFCPropertyGridProperty* layer = Item(u"图层");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(Utf8(afx::test::PropertyGridDriver::valueText(*layer)), "*多种*");
  std::vector<std::string> options;
  for (const CString& option : afx::test::PropertyGridDriver::options(*layer)) {
    options.push_back(Utf8(option));
  }
  EXPECT_EQ(options, (std::vector<std::string>{"*多种*", "0", "walls"}));
  EXPECT_FALSE(layer->IsAllowEdit()) << "chosen, not typed";

  // Choosing a layer in the grid moves the three entities there and tells the host once.
  auto layerOf = [](const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    return entity.openStatus() == Kcad::eOk ? entity->layerId() : KcDbObjectId();
  };
  const KcDbObjectId zero = layerOf(ids[0]);
  ASSERT_NE(zero, walls);
  EventSink sink;
  Tarvo52::Data().m_customEvent = &sink;
  afx::test::PropertyGridDriver driver(*Grid());
  ASSERT_TRUE(driver.chooseOption(*layer, u"0"));
  kvtest::Pump(100);
  Tarvo52::Data().m_customEvent = nullptr;
  for (const KcDbObjectId& id : ids) {
    EXPECT_EQ(layerOf(id), zero);
  }
  std::vector<int> layerEvents;
  for (const auto& [name, count] : sink.events) {
    if (name == "Kv_ObjectLayerModify") {
      layerEvents.push_back(count);
    }
  }
  EXPECT_EQ(layerEvents, std::vector<int>{3}) << "once, with the three ids";

  // The write-back command sent by a script with made-up numbers changes nothing.
  ASSERT_TRUE(driver.chooseOption(*layer, u"walls")) << "the edited item stays in the grid";
  kvtest::Pump(100);
  for (const KcDbObjectId& id : ids) {
    ASSERT_EQ(layerOf(id), walls);
  }
  // Each write of a layer tells the host, so a number taken for the item would show here.
  EventSink after;
  Tarvo52::Data().m_customEvent = &after;
  for (const long long made : {0LL, -1LL, 1000LL, static_cast<long long>(reinterpret_cast<std::intptr_t>(layer))}) {
    Kv::kcDocManager()->sendStringToExecute(m_control->GetOcxDoc()->KcApDoc(), u"Kv_MProperties", true, false, false,
                                            Kv::kcutBuildList(-8000, made, 0));
  }
  kvtest::Pump(50);
  Tarvo52::Data().m_customEvent = nullptr;
  for (const KcDbObjectId& id : ids) {
    EXPECT_EQ(layerOf(id), walls);
  }
  for (const auto& [name, count] : after.events) {
    EXPECT_NE(name, "Kv_ObjectLayerModify") << count;
  }

  // Choosing the circles: the choice stays shown, the rows are the circle's.
  HWND combo = ::GetDlgItem(palette, kTypes);
  const int circles = static_cast<int>(
      ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"圆(1)")));
  ASSERT_GT(circles, 0);
  ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(circles), 0);
  ::SendMessageW(palette, WM_COMMAND, MAKEWPARAM(kTypes, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  kvtest::Pump(50);
  EXPECT_EQ(Types().second, "圆(1)");
  bool radius = false;
  for (const auto& [group, items] : Rows()) {
    for (const std::string& item : items) {
      radius = radius || item.rfind("半径=", 0) == 0;
    }
  }
  EXPECT_TRUE(radius) << "the circle's radius row";

  // Escape in the palette keeps it; hiding the panel empties the grid, showing it shows the selection.
  MSG escape{::GetDlgItem(palette, kGrid), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
  EXPECT_TRUE(CWnd::FromHandlePermanent(palette)->PreTranslateMessage(&escape));
  Run(u"Kv_Properties");
  EXPECT_FALSE(Tarvo::IsShowPropertyEditWindow(m_control));
  EXPECT_EQ(Grid()->GetPropertyCount(), 0);
  Run(u"Kv_Properties");
  EXPECT_EQ(Types().second, "全部(3)");
  EXPECT_GT(Grid()->GetPropertyCount(), 0);

  // The close button, a square of its height at the top right; separator and combo between.
  RECT client{};
  ::GetClientRect(palette, &client);
  const RECT close = ChildRect(palette, kClose), separator = ChildRect(palette, kSeparator),
             types = ChildRect(palette, kTypes), grid = ChildRect(palette, kGrid);
  const int h = close.bottom - close.top;
  EXPECT_EQ(close.right - close.left, h);
  EXPECT_EQ(close.right, client.right);
  EXPECT_EQ(separator.left, h / 2);
  EXPECT_EQ(separator.right, client.right - h - h / 2);
  EXPECT_EQ(types.left, separator.left);
  EXPECT_EQ(types.right, separator.right);
  EXPECT_EQ(grid.left, 2);
  EXPECT_EQ(grid.right, client.right - 2);
  EXPECT_EQ(grid.bottom, client.bottom - 2);

  // The close button hides the panel.
  ::SendMessageW(palette, WM_COMMAND, MAKEWPARAM(kClose, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(palette, kClose)));
  kvtest::Pump(50);
  EXPECT_FALSE(Tarvo::IsShowPropertyEditWindow(m_control));
}

}  // namespace

#endif
