// The axis items of a point under Wine, in a grid whose owner records the change notices: a picked
// point is shown in the three items at three decimals and announced once, for the last item it
// changed, while the group says it is applying; a point that shows as the items already do announces
// nothing; the item's button asks the grid's parent for a pick of that item.
#if defined(_WIN32)

#  include "plugins/inspector/win/CKvGridCoordProperty.h"
#  include "tests/plugins/inspector/PaletteWindowFixture.h"

#  include "drawing/editor/KvEditorFunctions.h"

namespace {

using namespace palettetest;

//! A grid owner that records each change notice and whether the item's group was applying then.
class NoticeOwner : public CWnd {
 public:
  struct Notice {
    CMFCPropertyGridProperty* item;
    bool applying;
    double x, y, z;
  };
  std::vector<Notice> notices;
  std::vector<LPARAM> picks;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == AFX_WM_PROPERTY_CHANGED) {
      auto* item = reinterpret_cast<CKvGridCoordProperty*>(lParam);
      const KvCoordGroup* group = item->GetGroup();
      notices.push_back({item, group != nullptr && group->bApplying, group ? group->x : 0, group ? group->y : 0,
                         group ? group->z : 0});
      return 0;
    }
    if (message == CKvGridCoordProperty::kPickPointMessage) {
      picks.push_back(lParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class CoordGroupWindowTest : public PaletteWindowFixture {
 protected:
  void SetUp() override {
    PaletteWindowFixture::SetUp();
    PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(m_owner.CreateEx(0, cls, u"Owner", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_host, 77));
    ASSERT_TRUE(m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_owner, 6474));
    auto* group = new CMFCPropertyGridProperty(CString(u"点"));
    for (int axis = 0; axis < 3; ++axis) {
      m_axes[axis] =
          new CKvGridCoordProperty(CString(u"XYZ").Mid(axis, 1), Kv::kcdbRToS(axis + 1.0, -1, -1, false), u"", 0);
      group->AddSubItem(m_axes[axis]);
    }
    m_group = m_axes[0]->CreateGroup();
    m_axes[1]->SetGroup(m_group);
    m_axes[2]->SetGroup(m_group);
    m_group->pX = m_axes[0];
    m_group->pY = m_axes[1];
    m_group->pZ = m_axes[2];
    m_grid.AddProperty(group);
  }
  void TearDown() override {
    m_grid.RemoveAll();
    m_grid.DestroyWindow();
    m_owner.DestroyWindow();
    PaletteWindowFixture::TearDown();
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (CKvGridCoordProperty* axis : m_axes) {
      shown.push_back(Utf8(afx::test::PropertyGridDriver::valueText(*axis)));
    }
    return shown;
  }
  static std::string Text(double value) { return Utf8(Kv::kcdbRToS(value, -1, -1, false)); }

  NoticeOwner m_owner;
  CMFCPropertyGridCtrl m_grid;
  CKvGridCoordProperty* m_axes[3] = {};
  KvCoordGroup* m_group = nullptr;
};

TEST_F(CoordGroupWindowTest, APickedPointIsAnnouncedOnceForTheLastItemItChanged) {
  // The same point at three decimals: nothing changes, nothing is announced.
  m_axes[0]->m_ptPicked = KcGePoint3d(1.0001, 2, 3);
  m_axes[0]->m_bPicked = true;
  m_axes[0]->ApplyPickedPoint();
  EXPECT_TRUE(m_owner.notices.empty());
  EXPECT_EQ(Shown(), (std::vector<std::string>{Text(1), Text(2), Text(3)}));

  // Only Z differs: one notice, for Z, while applying, with the whole point.
  m_axes[0]->m_ptPicked = KcGePoint3d(1, 2, 7.25);
  m_axes[0]->ApplyPickedPoint();
  ASSERT_EQ(m_owner.notices.size(), 1u);
  EXPECT_EQ(m_owner.notices[0].item, m_axes[2]);
  EXPECT_TRUE(m_owner.notices[0].applying);
  EXPECT_DOUBLE_EQ(m_owner.notices[0].z, 7.25);
  EXPECT_FALSE(m_group->bApplying) << "only while announcing";

  // X and Y differ: one notice, for Y, the last one changed.
  m_axes[0]->m_ptPicked = KcGePoint3d(-4, 5.5, 7.25);
  m_axes[0]->ApplyPickedPoint();
  ASSERT_EQ(m_owner.notices.size(), 2u);
  EXPECT_EQ(m_owner.notices[1].item, m_axes[1]);
  EXPECT_EQ(Shown(), (std::vector<std::string>{Text(-4), Text(5.5), Text(7.25)}));

  // Nothing picked: nothing applied.
  m_axes[0]->m_bPicked = false;
  m_axes[0]->m_ptPicked = KcGePoint3d(100, 100, 100);
  m_axes[0]->ApplyPickedPoint();
  EXPECT_EQ(m_owner.notices.size(), 2u);

  // A typed axis: its number and axis; no number, or an item outside the group, none.
  int axis = -2;
  double value = 0;
  m_axes[1]->SetValue(COleVariant(CString(u"12.5")));
  EXPECT_TRUE(m_group->GetAxisValue(m_axes[1], axis, value));
  EXPECT_EQ(axis, 1);
  EXPECT_DOUBLE_EQ(value, 12.5);
  m_axes[2]->SetValue(COleVariant(CString(u"high")));
  EXPECT_FALSE(m_group->GetAxisValue(m_axes[2], axis, value));
  CKvGridCoordProperty stranger(CString(u"W"), CString(u"1"), u"", 0);
  EXPECT_FALSE(m_group->GetAxisValue(&stranger, axis, value));
  EXPECT_EQ(axis, -1);
}

TEST_F(CoordGroupWindowTest, TheButtonAsksTheGridsParentForAPickOfItsItem) {
  afx::test::PropertyGridDriver driver(m_grid);
  ASSERT_TRUE(driver.clickButton(*m_axes[1]));
  EXPECT_EQ(m_owner.picks, std::vector<LPARAM>{reinterpret_cast<LPARAM>(m_axes[1])});
  EXPECT_TRUE(m_owner.notices.empty()) << "a click changes no value";
}

}  // namespace

#endif
