// The view's selection tool: picking with Shift, Ctrl, single selection and the alternate style,
// layers that cannot be picked, groups, Escape, commands starting and ending; window and crossing
// selection through the view's messages, checked against the exact geometry of random lines, arcs
// and polylines with bulges; the grip limit.
#include "control/view/IntelliSelectNewJig.h"
#include "control/view/IntelliSelectSysSystemEvent.h"
#include "control/view/IntelliSelectWindow.h"
#include "tests/control/view/ViewToolsTestKit.h"

#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbGroup.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/entities/KcDbCurve.h"

#include "kernel/core/KvFaces.h"
#include "kernel/testkit/KvScriptedInput.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

using viewtest::Ids;
using viewtest::Shape;
using SelectionTest = viewtest::ViewToolsFixture;
using viewtest::kCtrl;
using viewtest::kShift;

TEST_F(SelectionTest, APickAddsRemovesReplacesAndTogglesByTheKeysAndSwitches) {
  // Two lines crossing at (50, 40) and a third apart.
  const KcDbObjectId a = Add(Shape::Line({30, 40}, {70, 40}));
  const KcDbObjectId b = Add(Shape::Line({50, 20}, {50, 60}));
  const KcDbObjectId c = Add(Shape::Line({10, 10}, {20, 10}));
  SetDrawOrder(a, 5);
  SetDrawOrder(b, 3);
  Regen();

  EXPECT_EQ(Click(50, 40), 1);
  EXPECT_EQ(Current(), Ids{a}) << "the higher draw order wins";
  EXPECT_TRUE(Highlighted(a));
  ASSERT_EQ(m_events.events.size(), 1u);
  EXPECT_TRUE(m_events.events[0].added);
  EXPECT_EQ(m_events.events[0].changed, Ids{a});
  EXPECT_EQ(m_grips.owners, Ids{a}) << "a picked entity shows its grips";

  SetDrawOrder(b, 9);
  EXPECT_EQ(Click(50, 40), 1);
  EXPECT_EQ(Current(), (Ids{a, b}));
  EXPECT_EQ(Click(15, 10), 1);
  EXPECT_EQ(Current(), (Ids{a, b, c}));
  EXPECT_EQ(Click(40, 40, kShift), 1);
  EXPECT_EQ(Doc()->GetTempMessageCommandManager()->GetCurCmd(), nullptr);
  EXPECT_EQ(Current(), (Ids{b, c})) << "Shift removes";
  EXPECT_FALSE(Highlighted(a));
  EXPECT_EQ(m_tool->Selected(), (Ids{b, c}));
  EXPECT_EQ(m_grips.owners, (Ids{b, c}));

  Doc()->SetSingleSelection(true);
  EXPECT_EQ(Click(40, 40), 1);
  EXPECT_EQ(Current(), Ids{a}) << "a plain click replaces in single selection";
  EXPECT_FALSE(Highlighted(b));
  EXPECT_EQ(Click(15, 10, kShift), 1);
  EXPECT_EQ(Current(), (Ids{a, c})) << "Shift adds in single selection";
  Doc()->SetSingleSelection(false);

  Doc()->SetCorelDRAWMode(true);
  EXPECT_EQ(Click(15, 10, kCtrl), 1);
  EXPECT_EQ(Current(), Ids{a}) << "Ctrl on a selected entity deselects it";
  EXPECT_EQ(Click(50, 55, kCtrl), 1);
  EXPECT_EQ(Current(), (Ids{a, b})) << "Ctrl on another adds it";
  EXPECT_EQ(Click(15, 10), 1);
  EXPECT_EQ(Current(), Ids{c}) << "a plain click replaces in the alternate style";
  EXPECT_FALSE(Highlighted(a));
  Doc()->SetCorelDRAWMode(false);

  // Escape takes everything down once; then there is nothing to take and the key goes on.
  EXPECT_EQ(Key(27), 1);
  EXPECT_TRUE(Current().empty());
  EXPECT_TRUE(m_tool->Selected().empty());
  EXPECT_FALSE(Highlighted(c));
  EXPECT_TRUE(m_grips.owners.empty());
  EXPECT_EQ(m_events.events.back().changed, Ids{c});
  EXPECT_FALSE(m_events.events.back().added);
  EXPECT_EQ(Key(27), 0);

  // Switched off, or in a control made in its passive mode, the tool lets clicks pass.
  m_tool->SetEnabled(false);
  EXPECT_EQ(m_tool->OnViewLButtonDown(0, Pixel(15, 10)), 0);
  m_tool->SetEnabled(true);
  Doc()->SetCreationValue(1);
  EXPECT_EQ(m_tool->OnViewLButtonDown(0, Pixel(15, 10)), 0);
  Doc()->SetCreationValue(0);
  EXPECT_TRUE(Current().empty());
}

TEST_F(SelectionTest, LockedAndExcludedLayersAreNotPickedAndGroupsComeWhole) {
  const KcDbObjectId lockedLayer = kvtest::makeLayer(*Db(), u"Walls");
  const KcDbObjectId excludedLayer = kvtest::makeLayer(*Db(), u"Doors");
  {
    KcDbObjectPointer<KcDbLayerTableRecord> record(lockedLayer, KcDb::kForWrite);
    record->setIsLocked(true);
  }
  const KcDbObjectId onLocked = Add(Shape::Line({10, 10}, {30, 10}));
  const KcDbObjectId onExcluded = Add(Shape::Line({10, 30}, {30, 30}));
  for (auto [id, layer] : {std::pair{onLocked, lockedLayer}, std::pair{onExcluded, excludedLayer}}) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    ASSERT_EQ(entity->setLayer(layer), Kcad::eOk);
  }
  const KcDbObjectId grouped1 = Add(Shape::Line({60, 10}, {80, 10}));
  const KcDbObjectId grouped2 = Add(Shape::Line({60, 30}, {80, 30}));
  {
    KcDbDictionary* groups = nullptr;
    ASSERT_EQ(Db()->getGroupDictionary(groups, KcDb::kForWrite), Kcad::eOk);
    auto* group = new KcDbGroup(u"Pair");
    KcDbObjectId groupId;
    ASSERT_EQ(groups->setAt(u"Pair", group, groupId), Kcad::eOk);
    group->append(grouped1);
    group->append(grouped2);
    group->close();
    groups->close();
  }
  Regen();

  Tarvo52::Data().m_selectLockLayer = true;
  Tarvo52::Data().SetDisableSelectLayer(u"doors;other");
  EXPECT_EQ(Click(20, 10), 1);
  EXPECT_EQ(Current(), Ids{onLocked}) << "locked layers are selectable while the switch allows";
  EXPECT_EQ(Click(20, 30), 1);
  EXPECT_EQ(Current(), Ids{onLocked}) << "an excluded layer, whatever its case, never";

  Tarvo52::Data().m_selectLockLayer = false;
  m_tool->ClearHighlight(true);
  m_tool->ClearSelectionSet(false, false);
  EXPECT_EQ(Click(20, 10), 1);
  EXPECT_TRUE(Current().empty());

  for (int style : {0, 1, 2, 3}) {
    ASSERT_TRUE(Db()->GetImp()->SysVar()->SetSysVar(KvDabebaseSystemVariable::kPICKSTYLE, style));
    m_tool->ClearSelectionSet(false, false);
    EXPECT_EQ(Click(70, 10), 1);
    EXPECT_EQ(Current(), (style == 1 || style == 3 ? Ids{grouped1, grouped2} : Ids{grouped1})) << style;
  }
}

TEST_F(SelectionTest, CommandsStartingAndEndingTakeTheSelectionDown) {
  const KcDbObjectId a = Add(Shape::Line({10, 10}, {30, 10}));
  Regen();
  IntelliSelectSysSystemEvent events;
  for (bool autoClear : {true, false}) {
    Tarvo52::Data().m_autoClearSelect = autoClear;
    ASSERT_EQ(Click(20, 10), 1);
    ASSERT_EQ(Current(), Ids{a});
    m_events.events.clear();
    events.StartRunCommand(Doc(), u"LINE", nullptr);
    ASSERT_EQ(m_events.events.size(), 1u);
    EXPECT_EQ(m_events.events[0].changed, Ids{a}) << "the command hears what it inherits";
    EXPECT_EQ(Highlighted(a), !autoClear);
    EXPECT_EQ(Current(), Ids{a}) << "the command may use the selection";
    events.EndRunCommand(Doc(), u"LINE", nullptr);
    EXPECT_TRUE(Current().empty());
    EXPECT_TRUE(m_tool->Selected().empty());
    EXPECT_FALSE(Highlighted(a));
  }
  ASSERT_EQ(Click(20, 10), 1);
  for (PCXSTR exempt : {u"intellisel", u"GRIDEDIT", u"Kv_Properties", u"GridEditEx"}) {
    events.StartRunCommand(Doc(), exempt, nullptr);
    events.EndRunCommand(Doc(), exempt, nullptr);
    EXPECT_EQ(Current(), Ids{a}) << CString(exempt).ToUtf8().GetString();
  }
  events.DatabaseReInit(Doc());
  EXPECT_TRUE(m_tool->Selected().empty());
}

TEST_F(SelectionTest, AClickIntoEmptySpaceDragsAWindowThatSelectsOnTheNextClick) {
  const KcDbObjectId inside = Add(Shape::Line({20, 20}, {30, 25}));
  const KcDbObjectId across = Add(Shape::Line({35, 20}, {60, 20}));
  Regen();
  std::int32_t pointStatus = 0;
  Db()->GetImp()->SysVar()->GetSysVar(u"GETPOINTESTATUS", pointStatus);

  EXPECT_EQ(Click(10, 10), 1);
  EXPECT_NEAR(m_tool->FirstCorner().x, 10, 0.2);
  EXPECT_NEAR(m_tool->FirstCorner().y, 10, 0.2);
  auto* command = dynamic_cast<IntelliSelectMessageCommand*>(Doc()->GetTempMessageCommandManager()->GetCurCmd());
  ASSERT_NE(command, nullptr) << "\"IntelliSel\" runs the window";

  EXPECT_EQ(Send(WM_MOUSEMOVE, 0, Pixel(40, 30)), 0) << "the move goes on to the other commands";
  ASSERT_NE(command->RubberBand(), nullptr);
  EXPECT_NEAR(command->RubberBand()->m_second.x, 40, 0.2);
  EXPECT_FALSE(command->RubberBand()->IsCrossing());
  EXPECT_EQ(Click(40, 30), 1);
  EXPECT_EQ(Doc()->GetTempMessageCommandManager()->GetCurCmd(), nullptr);
  EXPECT_EQ(Current(), Ids{inside}) << "dragged to the right: wholly inside only";
  EXPECT_TRUE(Highlighted(inside));
  std::int32_t after = 0;
  Db()->GetImp()->SysVar()->GetSysVar(u"GETPOINTESTATUS", after);
  // Any command notes that it has no last point (bits 1 and 8); the input assistance bits are as
  // they were before the click.
  EXPECT_EQ(after & 0x76, pointStatus & 0x76);

  // Dragged to the left: a crossing, which also takes the line through the rectangle.
  EXPECT_EQ(Click(45, 30), 1);
  EXPECT_EQ(Send(WM_MOUSEMOVE, 0, Pixel(15, 15)), 0);
  command = dynamic_cast<IntelliSelectMessageCommand*>(Doc()->GetTempMessageCommandManager()->GetCurCmd());
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->RubberBand()->IsCrossing());
  EXPECT_EQ(Click(15, 15), 1);
  EXPECT_EQ(Current(), (Ids{inside, across}));

  // With Shift the window removes what it encloses.
  EXPECT_EQ(Click(10, 10), 1);
  EXPECT_EQ(Click(40, 30, kShift), 1);
  EXPECT_EQ(Current(), Ids{across});

  // A window still dragged when the document closes goes quietly with it.
  EXPECT_EQ(Click(10, 10), 1);
  EXPECT_NE(Doc()->GetTempMessageCommandManager()->GetCurCmd(), nullptr);
}

// While a command waits for input in a nested cycle the window is a jig: dragged to the right it takes
// what lies wholly inside, to the left what it touches, dashed then; its band stays square to the screen.
TEST_F(SelectionTest, TheJigFormDragsTheWindowAndSelectsByIt) {
  const KcDbObjectId inside = Add(Shape::Line({20, 20}, {30, 25}));
  const KcDbObjectId across = Add(Shape::Line({35, 20}, {60, 20}));
  Regen();
  struct Case {
    KcGePoint2d first, second;
    bool crossing;
    Ids selected;
  };
  const Case cases[] = {{{10, 10}, {40, 30}, false, Ids{inside}}, {{45, 30}, {15, 15}, true, Ids{inside, across}}};
  for (const Case& c : cases) {
    m_tool->SetFirstCorner(KcGePoint3d(c.first.x, c.first.y, 0));
    KvScriptedInput input(Doc());
    input.MoveAt(KcGePoint2d(c.second.x + 1, c.second.y)).ClickAt(c.second);
    input.Install();
    IntelliSelectNewJig jig(m_tool);
    EXPECT_TRUE(IntelliSelectNewJig::DragWindow(jig));
    EXPECT_NEAR(jig.RubberBand().m_second.x, c.second.x, 0.2);
    EXPECT_NEAR(jig.RubberBand().m_second.y, c.second.y, 0.2);
    EXPECT_EQ(jig.RubberBand().IsCrossing(), c.crossing);
    EXPECT_EQ(Current(), c.selected);
  }
  EXPECT_NE(Doc()->GetCmdFace()->GetCmdDisplay().Find(u"指定对角点"), -1);

  // In a view turned by 30 degrees the band's sides run along the turned screen axes.
  IntelliSelectNewEnt band(KcGePoint3d(0, 0, 0), nullptr, Doc());
  band.m_twist = KvConst::kPi / 6;
  band.m_second = KcGePoint3d(10, 4, 0);
  KcGePoint3d corners[4];
  band.Corners(corners);
  const KcGeVector3d side = corners[1] - corners[0];
  const KcGeVector3d up = corners[3] - corners[0];
  EXPECT_NEAR(side.y * std::cos(KvConst::kPi / 6) - side.x * std::sin(KvConst::kPi / 6), 0.0, 1e-12);
  EXPECT_NEAR(side.dotProduct(up), 0.0, 1e-12);
  EXPECT_TRUE((corners[2] - KcGePoint3d(10, 4, 0)).length() < 1e-12 ||
              (corners[1] - KcGePoint3d(10, 4, 0)).length() < 1e-12 ||
              (corners[3] - KcGePoint3d(10, 4, 0)).length() < 1e-12)
      << "the dragged corner is one of the band's";
}

TEST_F(SelectionTest, TheExactGeometryIsTheEntitiesOwn) {
  // Dense points of each entity lie on the pieces, and every piece's middle is met by them.
  std::mt19937 random(7);
  for (int i = 0; i < 40; ++i) {
    const Shape shape = viewtest::RandomShape(random, 100, 75);
    std::unique_ptr<KcDbCurve> curve(static_cast<KcDbCurve*>(shape.MakeEntity()));
    double start = 0;
    double end = 0;
    curve->getStartParam(start);
    curve->getEndParam(end);
    std::vector<KcGePoint2d> samples;
    for (int k = 0; k <= 4000; ++k) {
      KcGePoint3d on;
      ASSERT_EQ(curve->getPointAtParam(start + (end - start) * k / 4000, on), Kcad::eOk);
      samples.emplace_back(on.x, on.y);
      double nearest = 1e300;
      for (const viewtest::Piece& piece : shape.Pieces()) {
        nearest = std::min(nearest, viewtest::Distance(piece, samples.back()));
      }
      ASSERT_LT(nearest, 1e-6) << shape.Text() << " sample " << k;
    }
    for (const viewtest::Piece& piece : shape.Pieces()) {
      const KcGePoint2d middle = piece.arc ? piece.At(piece.start + piece.sweep / 2)
                                           : KcGePoint2d((piece.a.x + piece.b.x) / 2, (piece.a.y + piece.b.y) / 2);
      double nearest = 1e300;
      for (const KcGePoint2d& sample : samples) {
        nearest = std::min(nearest, sample.distanceTo(middle));
      }
      EXPECT_LT(nearest, 0.05) << shape.Text();
    }
  }
}

TEST_F(SelectionTest, WindowAndCrossingMatchTheExactGeometry) {
  std::mt19937 random(18122026);
  std::vector<Shape> shapes;
  std::vector<KcDbObjectId> ids;
  for (int i = 0; i < 60; ++i) {
    shapes.push_back(viewtest::RandomShape(random, 100, 75));
    ids.push_back(Add(shapes.back()));
  }
  Regen();
  // A pixel is 0.125 units; curves are drawn as chords within a pixel.
  constexpr double kMargin = 0.4;
  std::uniform_real_distribution<double> x(0, 100);
  std::uniform_real_distribution<double> y(0, 75);
  int decided = 0;
  int selected = 0;
  for (int round = 0; round < 40; ++round) {
    const KcGePoint2d p1(x(random), y(random));
    const KcGePoint2d p2(x(random), y(random));
    const bool crossing = Pixel(p1.x, p1.y).x > Pixel(p2.x, p2.y).x;
    m_tool->ClearHighlight(true);
    m_tool->ClearSelectionSet(false, false);
    if (round % 2 == 0) {
      // Through the view's messages: the empty first click may hit an entity, so go direct then.
      IntelliSelect::SelectWindow(Doc(), m_tool, p1.x, p1.y, p2.x, p2.y);
    } else {
      m_tool->SetFirstCorner(KcGePoint3d(p1.x, p1.y, 0));
      Doc()->GetTempMessageCommandManager()->RunCmd(new IntelliSelectMessageCommand(m_tool));
      Send(WM_MOUSEMOVE, 0, Pixel(p2.x, p2.y));
      EXPECT_EQ(Click(p2.x, p2.y), 1);
    }
    const std::set<KcDbObjectId> chosen = Current();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      const viewtest::Verdict verdict = viewtest::Classify(shapes[i], p1, p2, kMargin, crossing);
      if (verdict == viewtest::Verdict::kUnknown) {
        continue;
      }
      ++decided;
      selected += verdict == viewtest::Verdict::kYes;
      EXPECT_EQ(chosen.contains(ids[i]), verdict == viewtest::Verdict::kYes)
          << (crossing ? "crossing" : "window") << " round " << round << " shape " << i << " " << shapes[i].Text();
    }
  }
  EXPECT_GT(decided, 2000);
  EXPECT_GT(selected, 100);
}

TEST_F(SelectionTest, AWindowOfMoreEntitiesThanTheGripLimitShowsNoGrips) {
  std::vector<KcDbObjectId> lines;
  for (int i = 0; i < 25; ++i) {
    lines.push_back(Add(Shape::Line({10.0 + 2 * i, 10}, {10.5 + 2 * i, 12})));
  }
  Regen();
  Doc()->SetMaxGridNum(20);
  IntelliSelect::SelectWindow(Doc(), m_tool, 5, 5, 70, 20);
  EXPECT_EQ(Current().size(), 25u) << "all are selected";
  EXPECT_TRUE(m_grips.owners.empty()) << "none shows grips";
  EXPECT_GE(m_grips.clears, 1);

  m_tool->ClearHighlight(true);
  m_tool->ClearSelectionSet(false, false);
  Doc()->SetMaxGridNum(30);
  IntelliSelect::SelectWindow(Doc(), m_tool, 5, 5, 70, 20);
  EXPECT_EQ(Current().size(), 25u);
  // Two grip objects an entity: grips stop once the view holds more than 30.
  EXPECT_EQ(m_grips.owners.size(), 16u);
  Doc()->SetMaxGridNum(200);
}

}  // namespace
