// The selection tool and the blinking in a real control window: clicks sent to the view window
// select by window and crossing as the exact geometry of random lines, arcs and polylines with
// bulges says, Shift-clicks take entities out again, and blinking runs on the view window's timer.
#include "control/api/COcxDlg.h"
#include "control/api/TarvoDataFields.h"
#include "control/view/CKvTwinkleManager.h"
#include "control/view/IntelliSelect.h"
#include "control/view/ViewTools.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/api/win/ControlWindowFixture.h"
#include "tests/control/view/ViewGeometryKit.h"
#include "tests/control/window/win/WindowPixels.h"
#include "tests/drawing/EntityTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using viewtest::Shape;

class SelectionWindowTest : public ControlWindowFixture {
 protected:
  //! A click or move at the drawing point, as the mouse sends it to the view window.
  void Mouse(UINT message, double x, double y, WPARAM keys = 0) {
    const KcGePoint2d pixel = KvDisplay::GetViewData(Doc()->DisplayHandle())->DpointToVpoint(KcGePoint2d(x, y));
    const LPARAM at = MAKELPARAM(static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y)));
    ::SendMessageW(m_view, message, keys | (message == WM_LBUTTONDOWN ? MK_LBUTTON : 0), at);
  }
  std::set<KcDbObjectId> Current() const {
    const std::set<KcDbObjectId>& ids = Db()->GetImp()->CurSelectEntId();
    return std::set<KcDbObjectId>(ids.begin(), ids.end());
  }
};

TEST_F(SelectionWindowTest, ClicksOnTheViewSelectByWindowAndCrossingAsTheGeometrySays) {
  std::mt19937 random(20261218);
  std::vector<Shape> shapes;
  std::vector<KcDbObjectId> ids;
  for (int i = 0; i < 30; ++i) {
    shapes.push_back(viewtest::RandomShape(random, 100, 75));
    ids.push_back(kvtest::appendEntity(Db()->currentSpaceId(), shapes.back().MakeEntity()));
  }
  Kv::Regen(Doc()->KcApDoc());
  // A first corner away from every entity, so that the click starts a rectangle.
  const auto emptyPoint = [&](std::mt19937& r) {
    std::uniform_real_distribution<double> x(1, 99);
    std::uniform_real_distribution<double> y(1, 74);
    for (;;) {
      const KcGePoint2d p(x(r), y(r));
      bool clear = true;
      for (const Shape& shape : shapes) {
        for (const viewtest::Piece& piece : shape.Pieces()) {
          clear = clear && viewtest::Distance(piece, p) > 3;
        }
      }
      if (clear) {
        return p;
      }
    }
  };
  // A pixel is 0.25 units here.
  constexpr double kMargin = 0.8;
  int decided = 0;
  int selected = 0;
  for (int round = 0; round < 16; ++round) {
    ASSERT_EQ(Tarvo::ClearCurrentSelect(m_control, 0), 1);
    const KcGePoint2d p1 = emptyPoint(random);
    const KcGePoint2d p2(std::uniform_real_distribution<double>(0, 100)(random),
                         std::uniform_real_distribution<double>(0, 75)(random));
    Mouse(WM_LBUTTONDOWN, p1.x, p1.y);
    Mouse(WM_MOUSEMOVE, p2.x, p2.y);
    Mouse(WM_LBUTTONDOWN, p2.x, p2.y);
    const bool crossing = p1.x > p2.x;
    const std::set<KcDbObjectId> chosen = Current();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      const viewtest::Verdict verdict = viewtest::Classify(shapes[i], p1, p2, kMargin, crossing);
      if (verdict == viewtest::Verdict::kUnknown) {
        continue;
      }
      ++decided;
      selected += verdict == viewtest::Verdict::kYes;
      EXPECT_EQ(chosen.contains(ids[i]), verdict == viewtest::Verdict::kYes)
          << (crossing ? "crossing" : "window") << " round " << round << " " << shapes[i].Text();
    }
    // Shift-clicking a selected line takes it out again.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      const viewtest::Piece& piece = shapes[i].Pieces().front();
      if (chosen.contains(ids[i]) && !piece.arc) {
        // A third of the way along, away from the grips at the ends and the middle (a click on a
        // grip stretches it).
        const KcGePoint2d middle(piece.a.x + (piece.b.x - piece.a.x) / 3, piece.a.y + (piece.b.y - piece.a.y) / 3);
        bool alone = piece.a.distanceTo(piece.b) > 12;
        for (std::size_t j = 0; j < shapes.size(); ++j) {
          for (const viewtest::Piece& other : shapes[j].Pieces()) {
            alone = alone && (j == i || viewtest::Distance(other, middle) > 2);
          }
        }
        if (alone) {
          Mouse(WM_LBUTTONDOWN, middle.x, middle.y, MK_SHIFT);
          EXPECT_FALSE(Current().contains(ids[i])) << shapes[i].Text();
          break;
        }
      }
    }
  }
  EXPECT_GT(decided, 300);
  EXPECT_GT(selected, 20);
}

TEST_F(SelectionWindowTest, BlinkingRunsOnTheViewWindowsTimerAndStops) {
  const KcDbObjectId line = kvtest::appendEntity(Db()->currentSpaceId(), Shape::Line({10, 10}, {60, 40}).MakeEntity());
  Kv::Regen(Doc()->KcApDoc());
  const std::int32_t period = Tarvo52::Data().m_twinkleTime;
  Tarvo::SetTwinkeTime(20);
  ASSERT_TRUE(Tarvo::TwinkeEnt(line, 3));
  CKvTwinkleManager* manager = CKvTwinkleManager::Find(Doc());
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->IsTimerRunning());
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!Tarvo::GetAllTwinkleEnt(m_control).empty() && std::chrono::steady_clock::now() < until) {
    kvtest::Pump(20);
  }
  EXPECT_TRUE(Tarvo::GetAllTwinkleEnt(m_control).empty()) << "three blinks, then the entity leaves";
  EXPECT_FALSE(manager->IsTimerRunning());
  Tarvo::SetTwinkeTime(period);
}

}  // namespace
