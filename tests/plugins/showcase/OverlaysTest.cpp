// The view overlays through the registry, read back as the view's temporary objects paint them: the
// fixed rectangle of the current document (sizes from the corners truncated, odd sizes losing a
// pixel, the outline's exact pixels), flag crosses numbered across two documents, each drawn on its
// own view where the view's transform puts its point, hidden and shown again and freed with their
// document or the unload; bad items and a missing current document answer false.
#include "tests/plugins/showcase/OverlayPicture.h"
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "plugins/showcase/CDrawFixRect.h"

#include "control/api/Tarvo.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvTempDisplayObject.h"

#include <algorithm>
#include <cstdint>

namespace {

using Pixels = std::set<std::pair<int, int>>;

class ShowcaseOverlaysTest : public ShowcaseFixture {
 protected:
  static KvTempDisplayObjectControl* Overlays(COcxDlg* control) {
    return KvDisplay::GetTempDisplayObjectControl(DisplayOf(control));
  }
  //! The red pixels the view's temporary objects paint over a white 400 x 300 view.
  static Pixels RedOnView(COcxDlg* control) {
    OverlayPicture picture(400, 300);
    Overlays(control)->DrawAll(picture.Dc());
    return picture.Red();
  }
  static bool DrawFixRect(double x1, double y1, double x2, double y2) {
    KvResbuf arguments;
    for (double v : {x1, y1, x2, y2}) {
      arguments.AddDouble(v);
    }
    KvResbuf result;
    const bool answer = Call(u"Showcase_DrawFixRect", arguments, result);
    EXPECT_EQ(result.GetCount(), 0);
    return answer;
  }
  static std::int32_t AddFlagAt(double x, double y) {
    KvResbuf arguments;
    arguments.AddPoint({x, y, 0});
    KvResbuf result;
    EXPECT_TRUE(Call(u"Showcase_AddFlag", arguments, result));
    return result.GetCount() == 1 ? result.AtLong(0) : -1;
  }
  static bool ShowFlag(std::int32_t number, const std::int32_t* show) {
    KvResbuf arguments;
    arguments.AddLong(number);
    if (show != nullptr) {
      arguments.AddLong(*show);
    }
    KvResbuf result;
    const bool answer = Call(u"Showcase_ShowFlag", arguments, result);
    EXPECT_EQ(result.GetCount(), 0);
    return answer;
  }
  static Pixels CrossAt(COcxDlg* control, double x, double y) {
    const CPoint p = Tarvo::DocToViewCoord(control, KcGePoint3d(x, y, 0));
    return CrossPixels(p.x, p.y);
  }
  //! Destroys the control's document as closing it does.
  void CloseDocument(COcxDlg* control) {
    COcxDoc* doc = DocOf(control);
    control->SetDocument(nullptr);
    const auto owned = std::find_if(m_docs.begin(), m_docs.end(), [doc](const auto& d) { return d.get() == doc; });
    ASSERT_NE(owned, m_docs.end());
    m_docs.erase(owned);
  }
};

TEST_F(ShowcaseOverlaysTest, TheFixedRectangleTakesTruncatedCornersInAnyOrder) {
  // The outline's corners worked out by hand: sizes from truncated corners, integer half sizes about
  // the truncated centre.
  struct Case {
    double x1, y1, x2, y2;
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {100, 50, 20, 10, 20, 10, 100, 50},  // 80 x 40 about (60, 30)
      {20, 10, 100, 50, 20, 10, 100, 50},
      {0, 0, 5, 5, 0, 0, 4, 4},              // 5 x 5 about 2.5: a pixel lost
      {0.9, 0.9, 10.9, 10.9, 0, 0, 10, 10},  // 10 x 10 (0 to 10) about 5.9, drawn at 5
  };
  const int before = Overlays(m_control)->GetCount();
  for (const Case& c : cases) {
    ASSERT_TRUE(DrawFixRect(c.x1, c.y1, c.x2, c.y2)) << c.x1;
    EXPECT_EQ(RedOnView(m_control), OutlinePixels(c.left, c.top, c.right, c.bottom)) << c.x1 << "," << c.y1;
  }
  EXPECT_EQ(Overlays(m_control)->GetCount(), before + 1) << "one rectangle a document, hooked in once";
}

TEST_F(ShowcaseOverlaysTest, BadItemsAndNoCurrentDocumentAnswerFalse) {
  const int before = Overlays(m_control)->GetCount();
  KvResbuf withInteger;
  withInteger.AddDouble(0);
  withInteger.AddDouble(0);
  withInteger.AddLong(20);
  withInteger.AddDouble(20);
  KvResbuf three;
  for (double v : {0.0, 0.0, 20.0}) {
    three.AddDouble(v);
  }
  KvResbuf empty;
  KvResbuf notAPoint;
  notAPoint.AddString(u"1,1");
  KvResbuf result;
  EXPECT_FALSE(Call(u"Showcase_DrawFixRect", withInteger, result)) << "an integer item";
  EXPECT_FALSE(Call(u"Showcase_DrawFixRect", three, result)) << "a missing item";
  EXPECT_FALSE(Call(u"Showcase_AddFlag", empty, result));
  EXPECT_FALSE(Call(u"Showcase_AddFlag", notAPoint, result));
  EXPECT_FALSE(Call(u"Showcase_ShowFlag", empty, result));
  EXPECT_FALSE(Call(u"Showcase_ShowFlag", notAPoint, result));
  EXPECT_EQ(Overlays(m_control)->GetCount(), before) << "nothing hooked into the view";

  Kv::SetActiveDoc(nullptr);
  ASSERT_EQ(Tarvo::GetCurOcxHandle(), nullptr);
  EXPECT_FALSE(DrawFixRect(0, 0, 20, 20)) << "no current control";
  KvResbuf point;
  point.AddPoint({1, 1, 0});
  EXPECT_FALSE(Call(u"Showcase_AddFlag", point, result)) << "no current document";
  EXPECT_EQ(result.GetCount(), 0);
  EXPECT_EQ(Overlays(m_control)->GetCount(), before);
}

TEST_F(ShowcaseOverlaysTest, FlagsAreNumberedAcrossDocumentsAndGoWithTheirDocument) {
  COcxDlg* second = AddControl(400, 300);
  ASSERT_TRUE(Kv::ZoomW(0, 0, 200, 150, DocOf(second)->KcApDoc()));
  EXPECT_EQ(AddFlagAt(100, 100), 1);
  Tarvo::SetCurOcxHandle(second);
  EXPECT_EQ(AddFlagAt(50, 50), 2);
  Tarvo::SetCurOcxHandle(m_control);
  EXPECT_EQ(AddFlagAt(300, 200), 3);

  // Each view draws its own crosses. (0, 0)-(400, 300) on 400 x 300 pixels is a unit a pixel, y down;
  // the second view shows half that window, two pixels a unit.
  const Pixels one = CrossAt(m_control, 100, 100);
  const Pixels three = CrossAt(m_control, 300, 200);
  const Pixels two = CrossAt(second, 50, 50);
  EXPECT_EQ(one, CrossPixels(100, 200));
  EXPECT_EQ(two, CrossPixels(100, 200));
  EXPECT_EQ(one.size(), 61u) << "two diagonals of 31 pixels sharing the centre";
  Pixels both = one;
  both.insert(three.begin(), three.end());
  EXPECT_EQ(RedOnView(m_control), both);
  EXPECT_EQ(RedOnView(second), two);

  // Numbers belong to their document; a missing switch hides, 1 shows again.
  const std::int32_t on = 1;
  EXPECT_FALSE(ShowFlag(2, &on)) << "flag 2 is the other document's";
  EXPECT_TRUE(ShowFlag(1, nullptr));
  EXPECT_EQ(RedOnView(m_control), three);
  EXPECT_TRUE(ShowFlag(1, &on));
  EXPECT_EQ(RedOnView(m_control), both);

  // Closing the second document frees its drawer; a new document starts without flags and the
  // numbers go on.
  CloseDocument(second);
  EXPECT_EQ(RedOnView(m_control), both);
  COcxDlg* third = AddControl(400, 300);
  ASSERT_TRUE(Kv::ZoomW(0, 0, 400, 300, DocOf(third)->KcApDoc()));
  EXPECT_TRUE(RedOnView(third).empty());
  Tarvo::SetCurOcxHandle(third);
  EXPECT_FALSE(ShowFlag(3, &on)) << "the first document's";
  EXPECT_EQ(AddFlagAt(50, 50), 4);
  EXPECT_EQ(RedOnView(third), CrossAt(third, 50, 50));
}

TEST_F(ShowcaseOverlaysTest, ANewRectangleIsHiddenAndTheUnloadTakesTheDrawersOffTheView) {
  CDrawFixRect fresh(m_control);
  EXPECT_FALSE(fresh.IsVisible());
  EXPECT_EQ(fresh.Width(), 10);
  EXPECT_EQ(fresh.Height(), 10);
  OverlayPicture picture(40, 40);
  EXPECT_EQ(fresh.Draw(picture.Dc()), 0);
  EXPECT_TRUE(picture.Red().empty());

  const int before = Overlays(m_control)->GetCount();
  EXPECT_EQ(AddFlagAt(5, 5), 1);
  EXPECT_EQ(AddFlagAt(50, 5), 2);
  ASSERT_TRUE(DrawFixRect(0, 0, 30, 30));
  EXPECT_EQ(Overlays(m_control)->GetCount(), before + 2) << "a flag drawer and a rectangle drawer";
  UnloadModule();
  EXPECT_EQ(Overlays(m_control)->GetCount(), before);
  EXPECT_TRUE(RedOnView(m_control).empty());
}

}  // namespace
