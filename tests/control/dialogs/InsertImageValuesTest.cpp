// The insert-image command's rubber bands and its dialog's check at OK, apart from the windows: the
// outline at the cursor, scaled by the cursor's distance (at most 100000, kept while the cursor is
// on the insertion point), turned towards the cursor; the messages OK shows in their order.
#include "control/dialogs/KvInsertImageDrawers.h"
#include "control/dialogs/KvInsertImageForm.h"
#include "tests/control/window/PanelTestKit.h"

#include "drawing/entities/EntityWorldDrawOption.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

std::string Narrow(const CString& text) { return text.ToUtf8().GetString(); }

using Corners = std::vector<KcGePoint2d>;

class InsertImageValuesTest : public PanelTest {
 protected:
  //! The start points of the lines the drawer draws for a cursor at `cursor`, which must close.
  Corners Outline(KcEdGetPointWorldDraw& drawer, const KcGePoint3d& cursor) {
    kvtest::LineRecorder recorder;
    EntityWorldDrawOption option(&recorder, m_doc->DataBase());
    drawer.draw(option.GetWorldDraw(), cursor);
    Corners corners;
    for (std::size_t i = 0; i < recorder.lines.size(); ++i) {
      corners.push_back(recorder.lines[i].first);
      EXPECT_TRUE(recorder.lines[i].second.isEqualTo(recorder.lines[(i + 1) % recorder.lines.size()].first))
          << "side " << i << " does not meet the next";
    }
    return corners;
  }
  static void ExpectCorners(const Corners& got, const Corners& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 1e-6 * (1 + std::fabs(want[i].x))) << "corner " << i;
      EXPECT_NEAR(got[i].y, want[i].y, 1e-6 * (1 + std::fabs(want[i].y))) << "corner " << i;
    }
  }
};

TEST_F(InsertImageValuesTest, ThePositionOutlineSitsAtTheCursor) {
  KvInsertImageGetPostion drawer(40, 30);
  ExpectCorners(Outline(drawer, KcGePoint3d(5, 6, 0)), {{5, 6}, {45, 6}, {45, 36}, {5, 36}});
}

// Base length L = (40 + 30) / 3, as the command gives it: a cursor 2L away doubles the outline.
TEST_F(InsertImageValuesTest, TheScaleOutlineFollowsTheDistanceKeepsItOnTheBaseAndStopsAt100000) {
  const double length = 70.0 / 3.0;
  KvInsertImageGetScale drawer(40, 30, length, KcGePoint3d(10, 20, 0));
  EXPECT_DOUBLE_EQ(drawer.Scale(), 1.0);
  // Straight below the base: only the distance counts.
  ExpectCorners(Outline(drawer, KcGePoint3d(10, 20 - 2 * length, 0)), {{10, 20}, {90, 20}, {90, 80}, {10, 80}});
  EXPECT_NEAR(drawer.Scale(), 2.0, 1e-12);
  ExpectCorners(Outline(drawer, KcGePoint3d(10, 20, 0)), {{10, 20}, {90, 20}, {90, 80}, {10, 80}});
  EXPECT_NEAR(drawer.Scale(), 2.0, 1e-12) << "a cursor on the base keeps the scale";
  Outline(drawer, KcGePoint3d(10 + 1e12, 20, 0));
  EXPECT_DOUBLE_EQ(drawer.Scale(), 100000.0);
  ExpectCorners(Outline(drawer, KcGePoint3d(10 + 1e12, 20, 0)),
                {{10, 20}, {10 + 4e6, 20}, {10 + 4e6, 20 + 3e6}, {10, 20 + 3e6}});
  EXPECT_NEAR(drawer.Follow(length / 2), 0.5, 1e-12);
  EXPECT_NEAR(drawer.Follow(0), 0.5, 1e-12);
}

TEST_F(InsertImageValuesTest, TheAngleOutlineTurnsTowardsTheCursor) {
  KvInsertImageGetAngle drawer(40, 30, 0.5, KcGePoint3d(1, 1, 0));
  EXPECT_DOUBLE_EQ(drawer.Angle(), 0.0);
  // Straight above: a quarter turn counter-clockwise, the width along +Y and the height along -X.
  ExpectCorners(Outline(drawer, KcGePoint3d(1, 9, 0)), {{1, 1}, {1, 21}, {-14, 21}, {-14, 1}});
  EXPECT_NEAR(drawer.Angle(), std::numbers::pi / 2, 1e-12);
  // Below and to the left: the angle stays in [0, 2pi).
  Outline(drawer, KcGePoint3d(-2, -2, 0));
  EXPECT_NEAR(drawer.Angle(), std::atan2(-3.0, -3.0) + 2 * std::numbers::pi, 1e-12);
}

// OK's check in its order: the typed point, angle and scale only when not on screen, then the size.
TEST(InsertImageFormTest, OkRefusesTheFirstBadValueInTheDialogsOrder) {
  struct Case {
    const char* what;
    KvInsertImageForm form;
    const char* message;
  };
  const auto form = [](auto change) {
    KvInsertImageForm f;
    f.width = u"40";
    f.height = u"30";
    change(f);
    return f;
  };
  const Case cases[] = {
      {"all on screen: only the size counts", form([](KvInsertImageForm& f) {
         f.pointOnScreen = f.scaleOnScreen = f.angleOnScreen = true;
         f.x = f.scale = f.angle = u"word";
       }),
       ""},
      {"a typed point", form([](KvInsertImageForm& f) {
         f.pointOnScreen = false;
         f.z = u"1e3";
         f.angle = u"x";
       }),
       "插入点坐标必须是数字!"},
      {"angle before scale", form([](KvInsertImageForm& f) {
         f.scaleOnScreen = false;
         f.scale = u"x";
         f.angle = u"x";
       }),
       "旋转角度必须是数字!"},
      {"a typed scale", form([](KvInsertImageForm& f) {
         f.scaleOnScreen = false;
         f.scale = u"2,5";
       }),
       "缩放比例必须是数字!"},
      {"width not a number before height", form([](KvInsertImageForm& f) {
         f.width = u"";
         f.height = u"x";
       }),
       "宽度必须是数字!"},
      {"height not a number before a small width", form([](KvInsertImageForm& f) {
         f.width = u"0.5";
         f.height = u"x";
       }),
       "高度必须是数字!"},
      {"width 0.5", form([](KvInsertImageForm& f) { f.width = u"0.5"; }), "宽度必须大于0!"},
      {"height 0", form([](KvInsertImageForm& f) { f.height = u"0"; }), "高度必须大于0!"},
      {"width 1, typed values", form([](KvInsertImageForm& f) {
         f.width = u"1";
         f.pointOnScreen = f.scaleOnScreen = false;
         f.x = u"-2.5";
         f.scale = u"0.25";
       }),
       ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Narrow(KvInsertImageRefusal(c.form)), c.message) << c.what;
  }
}

}  // namespace
