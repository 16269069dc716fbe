// The built-in edit commands run from command strings with scripted input: what they leave equals
// the transformation computed here applied to the originals' geometry (points mapped one by one,
// radii scaled), entities on locked layers stay, and one undo brings the drawing back to the same
// dump. The table registers its rows in the group "SysCmd"; the threaded-task command runs only
// tasks of the task table; the drags' own rules (no transformation on the base point, the scale's
// reference length and cap, the remembered factor).
#include "control/api/CTarvoSystemEventManager.h"
#include "control/api/TarvoEvents.h"
#include "control/commands/CDrawCommand.h"
#include "control/commands/CMirrorEntitysJig.h"
#include "control/commands/CMoveEntitysJig.h"
#include "control/commands/CRotationEntitysJig.h"
#include "control/commands/CScaleEntitysJig.h"
#include "control/commands/KvClipboard.h"
#include "control/commands/KvEditCommands.h"
#include "control/commands/KvEditSteps.h"
#include "control/commands/KvFileCommands.h"
#include "tests/control/api/DrawingLibraryStart.h"
#include "tests/control/commands/ShapeTestKit.h"
#include "tests/control/commands/StartedControlTestKit.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/CCmdRunManager.h"
#include "drawing/editor/KcEdCommand.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvEditorUtilities.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/editor/KvThreadTaskTable.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvException.h"
#include "kernel/core/KvViewData.h"
#include "kernel/testkit/KvScriptedInput.h"

#include "afx/test/MessageBoxScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the order given and drops no duplicates, so a drag built from Ids({m_line, m_circle}) gets
// the line first and the circle second.
KcArray<KcDbObjectId> Ids(std::initializer_list<KcDbObjectId> ids) {
  KcArray<KcDbObjectId> list;
  for (const KcDbObjectId& id : ids) {
    list.append(id);
  }
  return list;
}

using cmdtest::AddCircle;
using cmdtest::AddLine;
using cmdtest::CommandsFixture;

using shapetest::Mapped;
using shapetest::SameShape;
using shapetest::SameShapes;
using shapetest::Shape;
using shapetest::ShapeOf;

//! Records the copies the copy command reports.
class CopyListener : public CTarvoSystemEventReactor {
 public:
  // Keeps just the number of source-to-copy pairs, so nothing here refers to the command's map
  // after the call returns.
  void CopyCommand(KcApDocument* /*doc*/, const std::map<KcDbObjectId, KcDbObjectId>& copies) override {
    passes.push_back(copies.size());
  }
  // One entry for each reported placement, in the order they happen: two placements of four
  // entities give {4, 4}.
  std::vector<std::size_t> passes;
};

// Gives each test a line, a circle and an arc that commands may change, and a second line on a
// locked layer that most of them must skip. Tests compare shapes captured before a command with
// shapes read afterwards through the same ids, so the ids stay valid while the geometry changes.
class EditCommandsTest : public CommandsFixture {
 protected:
  void SetUp() override {
    CommandsFixture::SetUp();
    m_line = AddLine(Db(), KcGePoint3d(1, 2, 0), KcGePoint3d(5, 6, 0));
    m_circle = AddCircle(Db(), KcGePoint3d(10, 10, 0), 2.0);
    m_arc = kvtest::appendEntity(Db()->currentSpaceId(), new KcDbArc(KcGePoint3d(4, 12, 0), 3.0, 0.3, 2.0));
    m_locked = kvtest::makeLayer(*Db(), u"Locked");
    {
      // The braces end the pointer's life, and with it the open for write, before the layer is
      // used again for the entity below.
      KcDbObjectPointer<KcDbLayerTableRecord> layer(m_locked, KcDb::kForWrite);
      layer->setIsLocked(true);
    }
    // Its y range of 15 to 18 lies above the other line and the circle, which lets a small window
    // pick it without them.
    m_onLocked = AddLine(Db(), KcGePoint3d(2, 15, 0), KcGePoint3d(6, 18, 0));
    {
      KcDbObjectPointer<KcDbEntity> entity(m_onLocked, KcDb::kForWrite);
      entity->setLayer(m_locked);
    }
    // The remembered factor and angle are static and outlive a test, so they are put back here. A
    // negative factor means that none is remembered: the first scale then offers no default, and
    // an empty answer is refused. The rotation's first prompt shows no default after this reset
    // either.
    CScaleEntitysJig::SetRememberedFactor(-1.0);
    CRotationEntitysJig::SetRememberedAngle(-10.0);
    // Set once the fixture's entities are in place; the tests that run `u` rely on recorded
    // changes to get back to their first dump.
    Db()->undoController()->SetRecordUndo(true);
  }

  // Callers build the argument list in the call itself and keep no pointer to it, so none of them
  // releases it afterwards.
  void Run(PCXSTR command, resbuf* arguments = nullptr) {
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), command, true, false, false, arguments);
  }
  //! Runs `command` with `script` played as the user's input (the selection window comes first when
  //! `select` is set: every fixture entity lies inside -20,-20 to 25,25; a first corner near an
  //! entity would pick it instead).
  void Play(PCXSTR command, const std::vector<CString>& typed, bool select = true) {
    // The display has to exist before the window is typed, since the selection looks entities up
    // through it.
    if (select) {
      ShowDrawing();
    }
    KvScriptedInput input(Doc());
    if (select) {
      // Two opposite corners, then an empty entry that ends the selection. Whatever is in `typed`
      // answers the prompts that come after it.
      input.Type(u"-20,-20").Type(u"25,25").Type(u"");
    }
    for (const CString& text : typed) {
      // "<esc>" is this helper's own marker for the Escape key; any other text, the empty one
      // included, is typed as it stands.
      if (text == u"<esc>") {
        input.Esc();
      } else {
        input.Type(text);
      }
    }
    // The script must be in place before the command starts, because the command asks for its
    // input while Run is still executing. `input` is a local, so it lives until the command has
    // returned.
    input.Install();
    Run(command);
  }
  //! The selection window finds entities through the display: one that shows the whole fixture.
  void ShowDrawing() {
    // Done once for a test: later Play calls keep the same display and zoom, so typed points go on
    // meaning the same pixels.
    if (m_displayed) {
      return;
    }
    // The control has no window here: the display gets a size of its own, so that a typed point
    // picks within a small box and two corners make a window.
    Doc()->CreateLayoutDisplay();
    KvViewData* view = KvDisplay::GetViewData(Doc()->DisplayHandle());
    // A failed ASSERT returns from this helper only. The calling test goes on, with m_displayed
    // still false, so later failures in the same test may just follow from this one.
    ASSERT_NE(view, nullptr);
    view->SetViewSize(400, 300, true);
    // The zoom window reaches beyond the selection window of -20,-20 to 25,25 on all sides, so
    // both typed corners and the entities between them are in view.
    ASSERT_TRUE(Kv::ZoomW(-30, -30, 50, 50, Doc()->KcApDoc()));
    Kv::Regen(Doc()->KcApDoc());
    m_displayed = true;
  }
  // The text keeps growing through a test. A check that concerns one command notes the length
  // before running it and searches from there.
  CString History() { return Doc()->GetCmdFace()->GetCmdDisplay(); }
  // The order line, circle, arc is relied on: tests match these ids by index with shapes they
  // captured earlier.
  std::vector<KcDbObjectId> Unlocked() const { return {m_line, m_circle, m_arc}; }
  //! The model space's entities other than the fixture's.
  std::vector<KcDbObjectId> Added() const {
    // Found by exclusion, so results of earlier commands in the same test count too unless they
    // were undone.
    std::vector<KcDbObjectId> added;
    for (const KcDbObjectId& id : cmdtest::ModelEntities(Db())) {
      if (id != m_line && id != m_circle && id != m_arc && id != m_onLocked) {
        added.push_back(id);
      }
    }
    return added;
  }
  // The third argument lets an erased object be opened. Without it the open would fail for exactly
  // the entities this is meant to find, and the answer would be false.
  bool Erased(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead, true);
    return entity.openStatus() == Kcad::eOk && entity->isErased();
  }

  KcDbObjectId m_locked, m_line, m_circle, m_arc, m_onLocked;
  bool m_displayed = false;
};

// --- The table

TEST_F(EditCommandsTest, TheTableIsRegisteredInTheSystemGroupInItsOrderAndFlags) {
  // Walks the table and looks up each row in the command stack, so a row that was not registered
  // fails by name; the collected names are then compared with the full list.
  KcEdCommandStack* stack = Kv::kcedRegCmds();
  ASSERT_NE(stack, nullptr);
  std::vector<std::string> names;
  for (const CDrawCommand::Entry& entry : CDrawCommand::Commands()) {
    // The lookup gets the lower-case name while localName must still have the table's spelling, so
    // this also shows that lookups ignore case.
    CString lower = entry.name;
    lower.MakeLower();
    const KcEdCommand* command = stack->lookupGlobalCmd(lower.GetString());
    ASSERT_NE(command, nullptr) << lower.ToUtf8().GetString();
    EXPECT_EQ(CString(command->groupName()), CString(u"SysCmd"));
    EXPECT_EQ(CString(command->localName()), CString(entry.name));
    EXPECT_EQ(command->commandFlags(), entry.flags);
    EXPECT_EQ(command->functionAddr(), entry.handler);
    names.push_back(CString(entry.name).ToUtf8().GetString());
  }
  // The whole table, in its order.
  const std::vector<std::string> order = {"_Line",
                                          "_DrawRect",
                                          "_DrawArc",
                                          "_DrawCircle",
                                          "_DrawSpline",
                                          "_DrawEllipse",
                                          "_DrawEllipseArc",
                                          "_DrawPoint",
                                          "_InsertBlock",
                                          "_DrawText",
                                          "_InsertImage",
                                          "_Erase",
                                          "_Move",
                                          "_Rotation",
                                          "_Copy",
                                          "_Scale",
                                          "_Offset",
                                          "_Mirror",
                                          "_SampleCurve",
                                          "_DrawAlignedDimension",
                                          "_DrawRotatedDimension",
                                          "_DrawRadialDimension",
                                          "_DrawDiametricDimension",
                                          "_Draw2LineAngularDimension",
                                          "_ObliqueDimension",
                                          "Kv_TestException",
                                          "Kv_LoadTzEntity",
                                          "KVOCXSYS_ThreadTask"};
  // Compares the sequence as well as the content: a row that is added, removed or moved has to be
  // changed in the list above too.
  EXPECT_EQ(names, order);
  // Flag word 1 for all but the last two rows.
  for (const std::string& name : order) {
    if (name != "Kv_LoadTzEntity" && name != "KVOCXSYS_ThreadTask") {
      EXPECT_EQ(stack->lookupGlobalCmd(CString::FromUtf8(name.c_str()).GetString())->commandFlags(), 1) << name;
    }
  }
  // The last two rows are looked up in all lower and all upper case, which checks the case rule
  // from both sides together with their own flag words.
  EXPECT_EQ(stack->lookupGlobalCmd(u"kv_loadtzentity")->commandFlags(), 0x0D000000);
  EXPECT_EQ(stack->lookupGlobalCmd(u"KVOCXSYS_THREADTASK")->commandFlags(), 0x05000000);
}

// --- Move, scale and mirror: a table of runs, each checked against the transformation computed here

struct TransformCase {
  // One run of a command and what it must do to the geometry. The map is written out by hand in
  // each row, so the expected shapes do not come from the matrices of the code under test.
  const char* name;
  PCXSTR command;
  std::vector<CString> typed;
  //! The map of points and the factor of radii; a mirror swaps an arc's ends.
  std::function<KcGePoint3d(const KcGePoint3d&)> map;
  // Applied to radii only, since mapping a centre point says nothing about size: the circle of
  // radius 2 must come out with radius 5 under the factor 2.5.
  double factor;
  // Set for mirrors: a reflection turns a counter-clockwise arc round, so its old end becomes its
  // start.
  bool reverses;
  //! The sources stay and the mapped shapes are added.
  bool copies;
};

// Matches the mirror line typed as 0,0 and 0,10, which is the Y axis.
KcGePoint3d ReflectInX0(const KcGePoint3d& p) { return KcGePoint3d(-p.x, p.y, p.z); }

//! Reflection in the line through a and b, computed from the projection onto it.
KcGePoint3d ReflectIn(const KcGePoint3d& p, const KcGePoint3d& a, const KcGePoint3d& b) {
  // Needs a and b to differ, or the division below is by zero. Example with a = (3,-1), b = (7,4)
  // and p = (8,-5): dx = 4, dy = 5, t = (5*4 - 4*5) / 41 = 0, so the foot is a itself and the
  // image is (6 - 8, -2 + 5) = (-2, 3).
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
  const double fx = a.x + t * dx, fy = a.y + t * dy;
  return KcGePoint3d(2 * fx - p.x, 2 * fy - p.y, p.z);
}

TEST_F(EditCommandsTest, MovedScaledAndMirroredEntitiesEqualTheTransformAndUndoRestoresTheDrawing) {
  const KcGePoint3d a(3, -1, 0), b(7, 4, 0);
  // Worked values: moving from 1,1 to 4,-2 shifts by (3,-3), so the line (1,2)-(5,6) becomes
  // (4,-1)-(8,3). Scaling by 2.5 about 3,4 takes the circle's centre (10,10) to (3 + 17.5, 4 + 15)
  // = (20.5, 19). Rotating 90 degrees about 2,3 takes (5,6) to (-1,6).
  const TransformCase cases[] = {
      {"move",
       u"_Move",
       {u"1,1", u"4,-2"},
       [](const KcGePoint3d& p) { return p + KcGeVector3d(3, -3, 0); },
       1.0,
       false,
       false},
      {"scale 2.5 about 3,4",
       u"_scale",
       {u"3,4", u"2.5"},
       [](const KcGePoint3d& p) { return KcGePoint3d(3 + 2.5 * (p.x - 3), 4 + 2.5 * (p.y - 4), 0); },
       2.5,
       false,
       false},
      {"scaled copies",
       u"_Scale",
       {u"0,0", u"C", u"0.5"},
       [](const KcGePoint3d& p) { return KcGePoint3d(0.5 * p.x, 0.5 * p.y, 0); },
       0.5,
       false,
       true},
      {"rotate 90 about 2,3",
       u"_Rotation",
       {u"2,3", u"90"},
       [](const KcGePoint3d& p) { return KcGePoint3d(2 - (p.y - 3), 3 + (p.x - 2), 0); },
       1.0,
       false,
       false},
      {"rotated copies",
       u"_rotation",
       {u"0,0", u"C", u"-90"},
       [](const KcGePoint3d& p) { return KcGePoint3d(p.y, -p.x, 0); },
       1.0,
       false,
       true},
      {"mirror in place", u"_Mirror", {u"0,0", u"0,10", u"Y"}, ReflectInX0, 1.0, true, false},
      {"mirrored copies by default",
       u"_MIRROR",
       {u"3,-1", u"7,4", u""},
       [&](const KcGePoint3d& p) { return ReflectIn(p, a, b); },
       1.0,
       true,
       true},
  };
  // The cases share one drawing and run in turn. The undo that ends each case is what gives the
  // next one its starting geometry. The factor remembered by a scale is not undone, but the scale
  // rows type their own factor.
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> before = cmdtest::DumpEntities(Db());
    std::vector<Shape> expected;
    std::vector<Shape> before3;
    // Captured before the command runs, because a command without copies changes these same
    // entities in place and the originals could not be read back.
    for (const KcDbObjectId& id : Unlocked()) {
      before3.push_back(ShapeOf(id));
      expected.push_back(Mapped(before3.back(), c.map, c.factor, c.reverses));
    }
    const Shape locked = ShapeOf(m_onLocked);
    const std::size_t count = cmdtest::ModelEntities(Db()).size();
    Play(c.command, c.typed);
    EXPECT_TRUE(SameShape(ShapeOf(m_onLocked), locked)) << "the locked layer's entity stays";
    const std::vector<KcDbObjectId> now = cmdtest::ModelEntities(Db());
    if (c.copies) {
      // Three more, not four: the locked line lies inside the selection window, yet it gets no
      // copy.
      ASSERT_EQ(now.size(), count + 3);
      EXPECT_TRUE(SameShapes(Added(), expected));
      for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(SameShape(ShapeOf(Unlocked()[i]), before3[i])) << "the source " << i << " stays";
      }
      EXPECT_EQ(cmdtest::DumpEntities(Db()).size(), before.size() + 3);
    } else {
      // The same number of entities must be left. A mirror that kept its sources here, or a move
      // that added new objects, would show up in this count.
      ASSERT_EQ(now.size(), count);
      for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(SameShape(ShapeOf(Unlocked()[i]), expected[i])) << "entity " << i;
      }
    }
    // A single `u` must take back all that the command did to the three entities; a command that
    // split its work over several undo steps would leave part of it behind.
    Run(u"u");
    EXPECT_EQ(cmdtest::DumpEntities(Db()), before) << "one undo restores the drawing";
  }
}

TEST_F(EditCommandsTest, CancelledOrEmptyRunsChangeNothing) {
  // Taken once for all the cases: as none of them may change the drawing, the same dump stays the
  // right answer after each.
  const std::vector<std::string> before = cmdtest::DumpEntities(Db());
  struct Case {
    const char* name;
    PCXSTR command;
    std::vector<CString> typed;
    // False for the cancelled erase, where Escape has to answer the selection prompt itself
    // instead of coming after a finished selection.
    bool select;
  } const cases[] = {
      {"move cancelled at the base point", u"_Move", {u"<esc>"}, true},
      {"move released on its base point", u"_Move", {u"2,2", u"2,2"}, true},
      {"scale cancelled at the factor", u"_Scale", {u"1,1", u"<esc>"}, true},
      {"first scale refuses an empty factor", u"_Scale", {u"1,1", u""}, true},
      {"mirror line of no length", u"_Mirror", {u"1,1", u"1,1"}, true},
      {"mirror cancelled at the keyword", u"_Mirror", {u"0,0", u"0,5", u"<esc>"}, true},
      {"erase cancelled at the selection", u"_Erase", {u"<esc>"}, false},
      {"copy cancelled at the base point", u"_Copy", {u"<esc>"}, true},
  };
  // The empty factor is refused only because no scale has succeeded since SetUp cleared the
  // remembered one. A successful scale placed earlier in the list would turn that Enter into an
  // accepted default.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play(c.command, c.typed, c.select);
    EXPECT_EQ(cmdtest::DumpEntities(Db()), before);
  }
  EXPECT_LT(CScaleEntitysJig::RememberedFactor(), 0.0) << "a cancelled scale remembers nothing";
}

TEST_F(EditCommandsTest, OnlyLockedEntitiesLeftSaysSoAndEraseSkipsThem) {
  // A selection of the locked entity alone: nothing left to move, scale or mirror.
  ShowDrawing();
  const std::vector<std::string> before = cmdtest::DumpEntities(Db());
  for (PCXSTR command : {u"_Move", u"_Scale", u"_Mirror"}) {
    KvScriptedInput input(Doc());
    // Typed from the upper left to the lower right, so that only entities wholly inside are taken.
    // The arc reaches up to y = 15, but it starts at 12 + 3 sin 0.3, about 12.9, below the
    // window's lower edge at 14, and is left out. The locked line, from (2,15) to (6,18), fits
    // inside.
    input.Type(u"0.5,19.5").Type(u"7,14").Type(u"");
    input.Install();
    Run(command);
  }
  EXPECT_EQ(cmdtest::DumpEntities(Db()), before);
  for (PCXSTR text : {u"没有能移动的对象", u"没有能缩放的对象", u"没有能镜像的对象"}) {
    EXPECT_NE(History().Find(text), -1) << CString(text).ToUtf8().GetString();
  }
  // The history already holds the three refusals, which all begin with the text searched for
  // below, so the erase is judged only on what follows this length.
  const CString said = History();
  // Nothing is typed beyond the selection: erase has no prompt after it.
  Play(u"_Erase", {});
  EXPECT_TRUE(Erased(m_line));
  EXPECT_TRUE(Erased(m_circle));
  EXPECT_TRUE(Erased(m_arc));
  EXPECT_FALSE(Erased(m_onLocked));
  EXPECT_EQ(History().Find(u"没有", said.GetLength()), -1) << "erase says nothing about the locked entity";
  Run(u"u");
  EXPECT_EQ(cmdtest::DumpEntities(Db()), before);
}

// --- Copy

TEST_F(EditCommandsTest, CopiesArePlacedFromTheFirstBasePointAndIncludeLockedEntities) {
  // The listener is a local and is registered by address, so it must be removed before the test
  // ends; that happens right after the command, ahead of the first ASSERT that could return early.
  CopyListener listener;
  CTarvoSystemEventManager::Instance().RegisterReactor(&listener);
  const std::vector<std::string> before = cmdtest::DumpEntities(Db());
  // Unlike in the move, scale and mirror tests, the locked line belongs to the sources: copying
  // leaves the original alone.
  std::vector<KcDbObjectId> sources = Unlocked();
  sources.push_back(m_onLocked);
  std::vector<Shape> originals;
  for (const KcDbObjectId& id : sources) {
    originals.push_back(ShapeOf(id));
  }
  // Base 1,1; copies at +10,0 and at +0,10 (from the first base point); Enter ends.
  Play(u"_Copy", {u"1,1", u"11,1", u"1,11", u""});
  CTarvoSystemEventManager::Instance().RemoveReactor(&listener);
  const std::vector<KcDbObjectId> now = cmdtest::ModelEntities(Db());
  // Four fixture entities and two placements of four copies each.
  ASSERT_EQ(now.size(), 12u);
  // The second placement tells the two possible bases apart: 1,11 measured from the first base 1,1
  // is (0,10), whereas measured from the first placement at 11,1 it would be (-10,10).
  const KcGeVector3d offsets[] = {KcGeVector3d(10, 0, 0), KcGeVector3d(0, 10, 0)};
  std::vector<Shape> expected;
  for (const KcGeVector3d& d : offsets) {
    for (const Shape& original : originals) {
      expected.push_back(Mapped(
          original, [&](const KcGePoint3d& p) { return p + d; }, 1.0, false));
    }
  }
  EXPECT_TRUE(SameShapes(Added(), expected));
  int onLocked = 0;
  for (const KcDbObjectId& id : Added()) {
    KcDbObjectPointer<KcDbEntity> copy(id, KcDb::kForRead);
    onLocked += copy->layerId() == m_locked ? 1 : 0;
  }
  EXPECT_EQ(onLocked, 2) << "the copies of the locked entity stay on its layer";
  // The reactor hears of each placement separately, with one pair for each source, the locked line
  // included.
  EXPECT_EQ(listener.passes, (std::vector<std::size_t>{4, 4}));
  for (std::size_t i = 0; i < sources.size(); ++i) {
    EXPECT_TRUE(SameShape(ShapeOf(sources[i]), originals[i]));
  }
  Run(u"u");
  EXPECT_EQ(cmdtest::DumpEntities(Db()), before);
}

// --- Arguments

TEST_F(EditCommandsTest, MoveWithTwoPointsAndIdsAsksNothingAndAnswersThePoints) {
  auto* text = new KcDbMText();
  text->setLocation(KcGePoint3d(2, 3, 0));
  text->setContents(u"Tarvo");
  const KcDbObjectId mtext = kvtest::appendEntity(Db()->currentSpaceId(), text);
  const Shape textBefore = ShapeOf(mtext);
  const Shape lineBefore = ShapeOf(m_line);
  const Shape lockedBefore = ShapeOf(m_onLocked);
  const std::vector<std::string> before = cmdtest::DumpEntities(Db());
  const double p[3] = {1, 1, 0}, q[3] = {4, 5, 0};
  // Two points, then three object ids, then the closing 5000. The locked line is passed by id on
  // purpose: naming an entity in the arguments does not get round its layer's lock.
  Run(u"_Move", Kv::kcutBuildList(1010, p, 1010, q, -8000, m_line.asOldId(), -8000, mtext.asOldId(), -8000,
                                  m_onLocked.asOldId(), 5000));
  // The second point less the first: (4,5) - (1,1) = (3,4).
  const auto shift = [](const KcGePoint3d& x) { return x + KcGeVector3d(3, 4, 0); };
  EXPECT_TRUE(SameShape(ShapeOf(m_line), Mapped(lineBefore, shift, 1.0, false)));
  EXPECT_TRUE(SameShape(ShapeOf(mtext), Mapped(textBefore, shift, 1.0, false))) << "the text keeps its height";
  EXPECT_TRUE(SameShape(ShapeOf(m_onLocked), lockedBefore));
  // The command answers with a linked list holding the base point first and the target point next.
  const resbuf* result = Kv::kcedGetRetArgs();
  ASSERT_NE(result, nullptr);
  ASSERT_NE(result->rbnext, nullptr);
  EXPECT_EQ(result->restype, 5009);
  EXPECT_TRUE(
      kvtest::samePoint(KcGePoint3d(result->resval.rpoint[0], result->resval.rpoint[1], 0), KcGePoint3d(1, 1, 0)));
  EXPECT_TRUE(kvtest::samePoint(KcGePoint3d(result->rbnext->resval.rpoint[0], result->rbnext->resval.rpoint[1], 0),
                                KcGePoint3d(4, 5, 0)));
  // The whole history can be searched here, as no command before this one in the test could have
  // asked for a base point.
  EXPECT_EQ(History().Find(u"指定基点"), -1) << "no prompt";
  Run(u"u");
  EXPECT_EQ(cmdtest::DumpEntities(Db()), before);

  // Only locked entities among the arguments: nothing to move.
  Run(u"_Move", Kv::kcutBuildList(1010, p, 1010, q, -8000, m_onLocked.asOldId(), 5000));
  EXPECT_NE(History().Find(u"没有能移动的对象"), -1);
  EXPECT_TRUE(SameShape(ShapeOf(m_onLocked), lockedBefore));
}

TEST_F(EditCommandsTest, MirrorTakesItsLineFromTheArgumentsOrTheCentreOfTheExtents) {
  // Called directly because the script below is put together by hand and does not pass through
  // Play, which would otherwise do it.
  ShowDrawing();
  const std::vector<Shape> originals = {ShapeOf(m_line), ShapeOf(m_circle), ShapeOf(m_arc)};
  // The centre of the three unlocked entities' extents, computed here: x from the line's 1 to the
  // circle's 12.
  double minX = 1e300, maxX = -1e300;
  // Only x is gathered: the line through the centre is vertical, so y maps to itself. With x from
  // 1 to 12 the centre is 6.5, and the line's start at x = 1 must land at x = 12.
  for (const KcDbObjectId& id : Unlocked()) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    KcDbExtents extents;
    ASSERT_EQ(entity->getGeomExtents(extents), Kcad::eOk);
    minX = std::min(minX, extents.minPoint().x);
    maxX = std::max(maxX, extents.maxPoint().x);
  }
  const double cx = (minX + maxX) / 2.0;
  {
    KvScriptedInput input(Doc());
    // After the window comes the answer to the keyword prompt at once. If the command did ask for
    // a point, it would receive "Y" in its place.
    input.Type(u"-20,-20").Type(u"25,25").Type(u"").Type(u"Y");
    input.Install();
    Run(u"_Mirror", Kv::kcutBuildList(1071, 1, 5000));
  }
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(SameShape(
        ShapeOf(Unlocked()[i]),
        Mapped(
            originals[i], [&](const KcGePoint3d& p) { return KcGePoint3d(2 * cx - p.x, p.y, 0); }, 1.0, true)))
        << "entity " << i;
  }
  EXPECT_EQ(History().Find(u"指定基点"), -1) << "no point is asked";
  // Brings the entities back, so that the shapes captured at the top serve as originals for the
  // second run as well.
  Run(u"u");
  const double p[3] = {0, 0, 0}, q[3] = {1, 1, 0};
  {
    KvScriptedInput input(Doc());
    input.Type(u"-20,-20").Type(u"25,25").Type(u"").Type(u"y");
    input.Install();
    Run(u"_Mirror", Kv::kcutBuildList(1010, p, 1010, q, 5000));
  }
  // Reflection in the line from 0,0 through 1,1 swaps the coordinates: the line (1,2)-(5,6)
  // becomes (2,1)-(6,5), while the circle's centre (10,10) stays.
  const auto swapXY = [](const KcGePoint3d& x) { return KcGePoint3d(x.y, x.x, 0); };
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(SameShape(ShapeOf(Unlocked()[i]), Mapped(originals[i], swapXY, 1.0, true))) << "entity " << i;
  }
}

// --- The scale drag

TEST_F(EditCommandsTest, TheScaleRemembersItsFactorAndOffersItAsTheDefault) {
  const Shape circle = ShapeOf(m_circle);
  // Scaling about the circle's own centre keeps it in place, so the radius alone shows the factor:
  // 2, then 4, then 8 after both runs. That is why the check below uses an unchanged point and a
  // factor of 4.
  Play(u"_Scale", {u"10,10", u"2"});
  EXPECT_DOUBLE_EQ(CScaleEntitysJig::RememberedFactor(), 2.0);
  EXPECT_NE(History().Find(u"[复制(C)]:"), -1);
  Play(u"_Scale", {u"10,10", u""});
  EXPECT_NE(History().Find(u"[复制(C)] <2.000>:"), -1) << History().ToUtf8().GetString();
  EXPECT_TRUE(SameShape(ShapeOf(m_circle), Mapped(
                                               circle, [](const KcGePoint3d& p) { return p; }, 4.0, false)))
      << "Enter scaled by the remembered 2 again";
}

TEST_F(EditCommandsTest, TheRotationRemembersItsAngleAndMeasuresFromAReference) {
  const Shape line = ShapeOf(m_line);
  // The remembered angle is in radians, while the typed value and the default shown in the prompt
  // are in degrees.
  const double turn = 30.0 * std::acos(-1.0) / 180.0;
  // The inner lambda copies `angle`, which belongs to the outer call and is gone by the time
  // Mapped uses the returned function.
  const auto turned = [&](double angle) {
    return [=](const KcGePoint3d& p) {
      return KcGePoint3d(std::cos(angle) * p.x - std::sin(angle) * p.y, std::sin(angle) * p.x + std::cos(angle) * p.y,
                         0);
    };
  };
  Play(u"_Rotation", {u"0,0", u"30"});
  EXPECT_NEAR(CRotationEntitysJig::RememberedAngle(), turn, 1e-12);
  EXPECT_NE(History().Find(u"[复制(C)/参照(R)]:"), -1);
  Play(u"_Rotation", {u"0,0", u""});
  EXPECT_NE(History().Find(u"[复制(C)/参照(R)] <30.000>:"), -1) << History().ToUtf8().GetString();
  EXPECT_TRUE(SameShape(ShapeOf(m_line), Mapped(line, turned(2 * turn), 1.0, false))) << "Enter turned by 30 again";
  // A reference of 90 degrees and the pointer along +Y: no turn.
  const Shape before = ShapeOf(m_line);
  // The turn is the pointer's direction less the reference: from 0,0 to 0,5 is 90 degrees, and 90
  // - 90 = 0.
  Play(u"_Rotation", {u"0,0", u"R", u"90", u"0,5"});
  EXPECT_TRUE(SameShape(ShapeOf(m_line), before));
  // A turn of zero is remembered like any other and replaces the 30 degrees.
  EXPECT_NEAR(CRotationEntitysJig::RememberedAngle(), 0.0, 1e-12);
  // The centre of the extents from the arguments: the entities turn about it without a point prompt.
  KcDbExtents box;
  // Measured now, after the turns above have moved the entities; extents from the start of the
  // test would give another centre.
  for (const KcDbObjectId& id : Unlocked()) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    KcDbExtents extents;
    ASSERT_EQ(entity->getGeomExtents(extents), Kcad::eOk);
    box.addExt(extents);
  }
  const KcGePoint3d c((box.minPoint().x + box.maxPoint().x) / 2, (box.minPoint().y + box.maxPoint().y) / 2, 0);
  const Shape circle = ShapeOf(m_circle);
  {
    KvScriptedInput input(Doc());
    input.Type(u"-20,-20").Type(u"25,25").Type(u"").Type(u"180");
    input.Install();
    // The prompt for a base point is already in the history from the earlier runs, so only the
    // text after this length counts.
    const CString said = History();
    Run(u"_Rotation", Kv::kcutBuildList(1071, 1, 5000));
    EXPECT_EQ(History().Find(u"指定基点", said.GetLength()), -1);
  }
  // Half a turn about c sends p to 2c - p, so the expected shape needs no sine or cosine.
  EXPECT_TRUE(SameShape(
      ShapeOf(m_circle),
      Mapped(
          circle, [&](const KcGePoint3d& p) { return KcGePoint3d(2 * c.x - p.x, 2 * c.y - p.y, 0); }, 1.0, false)));
}

TEST_F(EditCommandsTest, AnOffsetAddsTheCurveAtTheShownDistanceOnThePickedSide) {
  ShowDrawing();
  const std::vector<std::string> before = cmdtest::DumpEntities(Db());
  // Two equal points give a distance of zero, which ends the command before it asks for a curve.
  // No selection window is typed in this test, because offset picks its own object.
  Play(u"_Offset", {u"1,1", u"1,1"}, false);
  EXPECT_NE(History().Find(u"偏移距离为零"), -1);
  EXPECT_EQ(History().Find(u"选择编移对象"), -1) << "no pick after a zero distance";
  EXPECT_EQ(cmdtest::DumpEntities(Db()), before);
  // Distance 5 from (0,0) to (3,4); the line (1,2)-(5,6) picked at its middle, offset to the side of
  // (0,10): moved by 5 along its left normal (-1,1)/sqrt(2).
  Play(u"_Offset", {u"0,0", u"3,4", u"3,4", u"0,10"}, false);
  // The four entries are the two distance points, with sqrt(9 + 16) = 5 between them, the pick on
  // the line, and the side. 3,4 comes twice because it also happens to be the line's middle.
  EXPECT_NE(History().Find(u"偏移距离是5.000000"), -1) << History().ToUtf8().GetString();
  // k is about 3.536, so the new line runs from about (-2.536, 5.536) to (1.464, 9.536), towards
  // the side of 0,10.
  const double k = 5.0 / std::sqrt(2.0);
  const std::vector<KcDbObjectId> added = Added();
  ASSERT_EQ(added.size(), 1u);
  EXPECT_TRUE(
      SameShape(ShapeOf(added[0]), Shape{"line", {KcGePoint3d(1 - k, 2 + k, 0), KcGePoint3d(5 - k, 6 + k, 0)}}));
  EXPECT_TRUE(SameShape(ShapeOf(m_line), Shape{"line", {KcGePoint3d(1, 2, 0), KcGePoint3d(5, 6, 0)}}));
  // A cancelled side point adds nothing.
  Play(u"_Offset", {u"0,0", u"3,4", u"3,4", u"<esc>"}, false);
  // Still the one curve from the run before, as that was not undone.
  EXPECT_EQ(Added().size(), 1u);
}

TEST_F(EditCommandsTest, TheScaleFollowsThePointerOverTheReferenceLengthUpToItsCap) {
  // Plan box of the line and the circle: x 1 to 12, y 2 to 12; reference (10 + 11) / 3 = 7.
  CScaleEntitys scale(Ids({m_line, m_circle}), KcGePoint3d(0, 0, 0));
  EXPECT_DOUBLE_EQ(scale.ReferenceLength(), 7.0);
  // The pointer is 70 from the base, and 70 / 7 = 10; only the distance counts, not the direction.
  scale.SetCurrentPoint(KcGePoint3d(0, 70, 0));
  EXPECT_DOUBLE_EQ(scale.Scale(), 10.0);
  // A distance of zero would give a scale of zero and collapse the entities, so the last usable
  // value of 10 is kept.
  scale.SetCurrentPoint(KcGePoint3d(0, 0, 0));
  EXPECT_DOUBLE_EQ(scale.Scale(), 10.0) << "on the base point the scale stays";
  // 7e6 / 7 is 1,000,000, which is cut to the cap of 100,000.
  scale.SetCurrentPoint(KcGePoint3d(7e6, 0, 0));
  EXPECT_DOUBLE_EQ(scale.Scale(), 100000.0);
  // A lone point has a box of no size. The reference falls back to 1, since a length of 0 could
  // not be divided by.
  const KcDbObjectId point = kvtest::appendEntity(Db()->currentSpaceId(), new KcDbPoint(KcGePoint3d(3, 3, 0)));
  EXPECT_DOUBLE_EQ(CScaleEntitys(Ids({point}), KcGePoint3d(0, 0, 0)).ReferenceLength(), 1.0) << "no extent";
}

// --- The drags

TEST_F(EditCommandsTest, AMoveDragHidesTheOriginalsAndGivesNoTransformOnTheBasePoint) {
  // The drag shows one clone for each entity and hides the originals meanwhile, so whatever ends a
  // drag has to make them visible again.
  CCMoveEntitys move(Ids({m_line, m_circle}), true, KcGePoint3d(1, 1, 0));
  EXPECT_EQ(move.CloneCount(), 2);
  {
    KcDbObjectPointer<KcDbEntity> line(m_line, KcDb::kForRead);
    EXPECT_EQ(line->visibility(), KcDb::kInvisible);
  }
  KcGeMatrix3d matrix;
  // The current point still equals the base point, so there is no displacement and the call
  // answers false. Both point outputs may be null when the caller wants only the matrix.
  EXPECT_FALSE(CCMoveEntitys::GetTransform(nullptr, nullptr, move, matrix));
  move.SetCurrentPoint(KcGePoint3d(4, 5, 0));
  KcGePoint3d base, current;
  ASSERT_TRUE(CCMoveEntitys::GetTransform(&base, &current, move, matrix));
  EXPECT_TRUE(kvtest::samePoint(matrix * KcGePoint3d(0, 0, 0), KcGePoint3d(3, 4, 0)));
  const KcGeMatrix3d outside = KcGeMatrix3d::scaling(2.0);
  // A matrix set from outside takes the place of the one worked out from the points: the pointer
  // is still at 4,5, yet the scaling comes back unchanged.
  move.SetOutsideMatrix(&outside);
  ASSERT_TRUE(CCMoveEntitys::GetTransform(nullptr, nullptr, move, matrix));
  EXPECT_TRUE(matrix.isEqualTo(outside));
}

// A global, because the callback is a plain function with no context argument. Tests that count
// calls set it to zero first.
int g_transformCalls = 0;
int ShiftByPoint(double point[3], double matrix[4][4]) {
  ++g_transformCalls;
  // Writes only the x and y cells of the translation column and leaves the others as the caller
  // passed them.
  matrix[0][3] = point[0];
  matrix[1][3] = point[1];
  return 0;
}

// The drawing library's drag-with-transform request reaches the edit commands' drag (other tests put
// the facade's hooks back to none, so they are installed here again as the library's load does).
TEST_F(EditCommandsTest, TheLibrarysDragRequestReachesTheSelectionSetDrag) {
  CDrawCommand::InstallHooks();
  std::int32_t set[2] = {0, 0};
  Kv::MakeSelectionSet(KcArray<KcDbObjectId>(), set);
  double point[3] = {0, 0, 0};
  g_transformCalls = 0;
  // The refusal has to come before the drag begins: no input is scripted here, and the callback
  // must not have been called.
  EXPECT_EQ(Kv::kcedDragGen(set, nullptr, 0, ShiftByPoint, point), 5000) << "an empty set is not dragged";
  EXPECT_EQ(g_transformCalls, 0);
  Kv::kcedSSFree(set);
}

TEST_F(EditCommandsTest, ADragOfASelectionSetAnswersThePointAndChangesNothing) {
  std::int32_t empty[2] = {0, 0};
  double point[3] = {0, 0, 0};
  // A set that was never made, with both numbers zero, is refused with the same answer as an empty
  // one.
  EXPECT_EQ(KvEditCommands::DragGenSelectionSet(point, empty, nullptr, ShiftByPoint), 5000);
  std::int32_t set[2] = {0, 0};
  KcArray<KcDbObjectId> members;
  members.append(m_line);
  Kv::MakeSelectionSet(members, set);
  const std::vector<std::string> before = cmdtest::DumpEntities(Db());
  g_transformCalls = 0;
  KvScriptedInput input(Doc());
  // The typed point ends the drag, and `point` must come back holding it in place of its starting
  // zeros.
  input.Type(u"6,7");
  input.Install();
  EXPECT_EQ(KvEditCommands::DragGenSelectionSet(point, set, u"\n drag", ShiftByPoint), KvRb::kRtNorm);
  EXPECT_TRUE(kvtest::samePoint(KcGePoint3d(point[0], point[1], point[2]), KcGePoint3d(6, 7, 0)));
  // Only a lower bound, because how often the callback runs depends on how many positions the drag
  // goes through.
  EXPECT_GE(g_transformCalls, 1);
  // The callback's matrix moves only what the drag shows; applying it to the entities is left to
  // the caller.
  EXPECT_EQ(cmdtest::DumpEntities(Db()), before);
  Kv::kcedSSFree(set);
}

// --- The service commands

struct TaskLog {
  std::vector<int> phases;
};
// The table holds this object's address along with the function, so the log is a global that
// outlives the test body. It is cleared at the start of the test.
TaskLog g_tasks;
unsigned long RecordPhase(void* argument, int phase) {
  static_cast<TaskLog*>(argument)->phases.push_back(phase);
  return 0;
}

TEST_F(EditCommandsTest, TheThreadedTaskCommandRunsOnlyTasksOfTheTableInWellFormedLists) {
  g_tasks.phases.clear();
  const std::int32_t token = KvThreadTaskTable::Add(&RecordPhase, &g_tasks, u"task");
  ASSERT_NE(token, 0);
  // No arguments, the title missing, a forged function address: refused, the task not called.
  Run(u"KVOCXSYS_ThreadTask");
  // The token is right but the title is missing, so the shape of the list alone is reason enough
  // to refuse it.
  Run(u"KVOCXSYS_ThreadTask", Kv::kcutBuildList(-8000, static_cast<std::int64_t>(token), -8000, std::int64_t{0}, 5000));
  // Here the shape is right, but the first value is an address where a token belongs. The command
  // looks the value up in the table and does not call what it points to.
  Run(u"KVOCXSYS_ThreadTask",
      Kv::kcutBuildList(-8000, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(&RecordPhase)), -8000,
                        static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(&g_tasks)), 5005, u"forged", 5000));
  EXPECT_TRUE(g_tasks.phases.empty());
  Run(u"KVOCXSYS_ThreadTask", KvThreadTaskTable::BuildArguments(token, u"task"));
  // One accepted run calls the task three times, with the phases 1, 0 and 2 in that order.
  EXPECT_EQ(g_tasks.phases, (std::vector<int>{1, 0, 2}));
  Run(u"KVOCXSYS_ThreadTask", KvThreadTaskTable::BuildArguments(token, u"task"));
  EXPECT_EQ(g_tasks.phases.size(), 3u) << "a spent token is refused";
}

// The fault leaves the command through the runner's guard, and no runner stays named as running.
TEST_F(EditCommandsTest, TheTestExceptionReachesTheCommandGuardAndTheDocumentGoesOn) {
  afx::test::MessageBoxScript boxes;
  // The setting is not tied to this test's control, so its former value is kept and put back once
  // the command has run.
  const bool guarding = Kv::IsEnablePermanentTrySeh();
  Kv::SetEnablePermanentTrySeh(true);
  Run(u"Kv_TestException");
  Kv::SetEnablePermanentTrySeh(guarding);
  EXPECT_TRUE(boxes.boxes().empty()) << "the message after the fault is never shown";
  EXPECT_EQ(ArxData::current()->cmdRunManager()->runningRunner(), nullptr)
      << "no runner stays named as running once the fault has left the command";
#if !defined(_WIN32)
  // On Windows the guard jumps back over the command's scopes, so the document's own record of the
  // running command is not unwound; natively the exception unwinds it and the document goes on.
  Doc()->SetPendingTzPath(u"C:\\nowhere\\tiles.dwg");
  Run(u"kv_loadtzentity");
  EXPECT_TRUE(Doc()->GetPendingTzPath().IsEmpty()) << "the tile command reached the document";
#endif
}

TEST_F(EditCommandsTest, LoadTzEntityUsesUpTheDocumentsPendingTiles) {
  // The path names no drawing made by the test: what matters is that the command takes the pending
  // path and clears it, so that a second run would not use it again.
  Doc()->SetPendingTzPath(u"C:\\nowhere\\tiles.dwg");
  Run(u"Kv_LoadTzEntity");
  EXPECT_TRUE(Doc()->GetPendingTzPath().IsEmpty());
}

// --- The clipboard's paste drags with the move jig

TEST_F(EditCommandsTest, APasteIsPlacedWithTheMoveDrag) {
  if (!BridgeLoaded()) {
    GTEST_SKIP() << "the DWG bridge is not here";
  }
  ASSERT_NE(KvClipboard::GetDragger(), nullptr) << "the edit commands install the move drag for pastes";
  KcArray<KcDbObjectId> ids;
  ids.append(m_line);
  ASSERT_FALSE(KvClipboard().CopySelection(Doc(), ids, KcGePoint3d(), false, false).IsEmpty());
  COcxDlg* target = MakeControl();
  // Paste takes no document, so the target has to be the active one beforehand. The scripted input
  // is bound to the target's document for the same reason.
  Kv::SetActiveDoc(target->GetDocument());
  {
    KvScriptedInput input(Doc(target));
    input.Type(u"21,12");
    input.Install();
    KvClipboard().Paste();
  }
  const std::vector<KcDbObjectId> pasted = cmdtest::ModelEntities(Db(target));
  // The target is a new control with an empty model space, so the single entity can only be the
  // pasted line.
  ASSERT_EQ(pasted.size(), 1u);
  // The drag starts at the lower left of the pasted line (1,2): it moves by 20,10.
  EXPECT_TRUE(
      SameShape(ShapeOf(pasted[0]),
                Mapped(
                    ShapeOf(m_line), [](const KcGePoint3d& p) { return p + KcGeVector3d(20, 10, 0); }, 1.0, false)));
  KcDbObjectPointer<KcDbEntity> entity(pasted[0], KcDb::kForRead);
  // The move drag hides the entities it carries, so the paste must show them again when it ends.
  EXPECT_EQ(entity->visibility(), KcDb::kVisible);
}

}  // namespace

namespace {

// --- The commands that hand over

//! A file holding the head of a PNG picture of `width` by `height` pixels.
std::uint32_t Crc32(const std::string& bytes) {
  // Works bit by bit, lowest bit first, with all bits set at the start and inverted at the end, as
  // the PNG format requires of its checksums.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) {
      // The subtraction makes a mask out of the lowest bit: 1 gives all ones and lets the
      // polynomial through, 0 gives zero and leaves a plain shift.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

void AppendBigEndian(std::string& bytes, std::uint32_t value) {
  // Shifting makes the result independent of the machine's byte order: 40 is written as the bytes
  // 00 00 00 28.
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
}

void AppendChunk(std::string& png, const char* type, const std::string& data) {
  // The length counts the data alone, whereas the checksum covers the type and the data. `type`
  // must have at least four characters, as exactly four are read.
  AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  png += body;
  AppendBigEndian(png, Crc32(body));
}

//! A whole grey RGBA picture of `width` x `height` pixels (one stored deflate block: keep it small), so
//! that the platform's own decoder reads it too.
CString WritePng(PCXSTR name, std::uint32_t width, std::uint32_t height) {
  std::string header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  // The length is given because the text holds zero bytes; as a plain C string it would end at the
  // first of them.
  header.append(std::string("\x08\x06\0\0\0", 5));
  std::string raw;
  for (std::uint32_t row = 0; row < height; ++row) {
    // PNG puts a filter byte in front of each row, and 0 leaves the row's bytes as they are. A row
    // therefore takes 1 + 4 * width bytes.
    raw.push_back('\0');
    raw.append(4 * width, '\x80');
  }
  // The Adler-32 sum that closes a zlib stream. It is taken over the uncompressed rows, not over
  // the block that carries them.
  std::uint32_t a = 1, b = 0;
  for (unsigned char byte : raw) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  // A stored block gives its length in 16 bits, so the rows together may take at most 65535 bytes.
  // A picture of 40 x 30 needs 30 * 161 = 4830.
  const auto size = static_cast<std::uint16_t>(raw.size());
  std::string zlib("\x78\x01\x01", 3);
  // The length goes low byte first and is followed by its complement in the same order: 4830 is
  // 0x12DE, written DE 12 21 ED. The checksum below goes high byte first instead.
  zlib.push_back(static_cast<char>(size & 0xFF));
  zlib.push_back(static_cast<char>(size >> 8));
  zlib.push_back(static_cast<char>(~size & 0xFF));
  zlib.push_back(static_cast<char>((~size >> 8) & 0xFF));
  zlib += raw;
  AppendBigEndian(zlib, (b << 16) | a);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", zlib);
  AppendChunk(png, "IEND", std::string());
  const CString path = Kv::GetTempPathW() + name;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement and
  // is complete when the path is returned. Removing it is up to the caller.
  std::ofstream(kvtest::FsPath(path), std::ios::binary) << png;
  return path;
}

class HandOverTest : public EditCommandsTest {
 protected:
  void SetUp() override {
    // The base goes first because starting the control installs its own image dialog. The call
    // below returns that dialog, so that TearDown can put it back.
    EditCommandsTest::SetUp();
    // The control's own dialog has no window here: the preset is taken as it comes.
    m_productImageDialog = KvEditCommands::SetImageDialog([](KvEditCommands::ImageChoice&) { return true; });
  }
  void TearDown() override {
    // The chooser set by ChooseFile captures this fixture, so it must be gone before the fixture
    // is destroyed.
    KvFileCommands::SetFileChooser(nullptr);
    KvEditCommands::SetImageDialog(m_productImageDialog);
    EditCommandsTest::TearDown();
  }
  //! The dialogs answer `path` (or cancel when empty); the last request is kept.
  void ChooseFile(const CString& path) {
    // `path` is copied into the function, so the same answer serves all later dialogs until
    // ChooseFile is called again.
    KvFileCommands::SetFileChooser([this, path](const KvFileCommands::FileDialogRequest& request, CString& chosen) {
      m_request = request;
      chosen = path;
      return !path.IsEmpty();
    });
  }
  template <class T>
  std::vector<KcDbObjectId> AddedOf() const {
    std::vector<KcDbObjectId> found;
    for (const KcDbObjectId& id : Added()) {
      // Opening through a pointer of type T fails for an entity of another class, and that failure
      // is the filter.
      KcDbObjectPointer<T> entity(id, KcDb::kForRead);
      if (entity.openStatus() == Kcad::eOk) {
        found.push_back(id);
      }
    }
    return found;
  }
  KvFileCommands::FileDialogRequest m_request;
  KvEditCommands::ImageDialog m_productImageDialog;
};

TEST_F(HandOverTest, AnImageIsPlacedAtThePickedPointAtTheTypedScale) {
  EXPECT_TRUE(m_productImageDialog) << "start-up installs the control's insert-image dialog";
  const CString picture = WritePng(u"kvedit-picture.png", 40, 30);
  ChooseFile(picture);
  // At scale 1 a pixel is one unit, so 40 x 30 pixels at scale 2 give sides of 80 and 60.
  Play(u"_InsertImage", {u"5,6", u"2"}, false);
  EXPECT_NE(m_request.filter.Find(u"png(*.png)"), -1);
  std::vector<KcDbObjectId> images = AddedOf<KcDbRasterImage>();
  ASSERT_EQ(images.size(), 1u);
  {
    KcDbObjectPointer<KcDbRasterImage> image(images[0], KcDb::kForRead);
    KcGePoint3d origin;
    KcGeVector3d u, v;
    image->getOrientation(origin, u, v);
    EXPECT_TRUE(kvtest::samePoint(origin, KcGePoint3d(5, 6, 0)));
    EXPECT_TRUE(kvtest::samePoint(KcGePoint3d::kOrigin + u, KcGePoint3d(80, 0, 0)));
    EXPECT_TRUE(kvtest::samePoint(KcGePoint3d::kOrigin + v, KcGePoint3d(0, 60, 0)));
  }
  // A dialog that answers Cancel, or a cancelled point, adds nothing.
  KvEditCommands::SetImageDialog([](KvEditCommands::ImageChoice&) { return false; });
  Play(u"_InsertImage", {}, false);
  KvEditCommands::SetImageDialog([](KvEditCommands::ImageChoice&) { return true; });
  Play(u"_InsertImage", {u"<esc>"}, false);
  // With every value from the dialog no prompt is asked.
  KvEditCommands::SetImageDialog([](KvEditCommands::ImageChoice& choice) {
    choice.pointOnScreen = choice.scaleOnScreen = false;
    choice.point = KcGePoint3d(1, 1, 0);
    choice.scale = 0.5;
    return true;
  });
  Play(u"_InsertImage", {}, false);
  images = AddedOf<KcDbRasterImage>();
  // One image from the first run and one from the dialog's own values; the refused dialog and the
  // cancelled point between them added none.
  EXPECT_EQ(images.size(), 2u);
  // A file that does not load as a picture says so and adds nothing.
  const CString notPicture = Kv::GetTempPathW() + u"kvedit-not-a-picture.png";
  std::ofstream(kvtest::FsPath(notPicture), std::ios::binary) << "plain text";
  ChooseFile(notPicture);
  // The dialog that answers everything is still installed, so the file's content is the only thing
  // left to stop this run.
  Play(u"_InsertImage", {}, false);
  EXPECT_EQ(AddedOf<KcDbRasterImage>().size(), 2u);
  EXPECT_NE(History().Find(u"图片文件不能打开"), -1);
  std::error_code ignored;
  std::filesystem::remove(kvtest::FsPath(picture), ignored);
  std::filesystem::remove(kvtest::FsPath(notPicture), ignored);
}

TEST_F(HandOverTest, ABlockFromADrawingFileStartsAtATenthOfItsSizeAndIsReadOnce) {
  if (!BridgeLoaded()) {
    GTEST_SKIP() << "the DWG bridge is not here";
  }
  const CString path = Kv::GetTempPathW() + u"kveditblock.dwg";
  {
    // The source database lives only in this block and is gone before the command reads the file.
    KcDbDatabase source(true, true);
    AddLine(&source, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
    ASSERT_EQ(COdDbOpt().saveAs(&source, path.GetString(), nullptr, nullptr, 23, static_cast<KcDb::SaveType>(0)),
              Kcad::eOk);
  }
  ChooseFile(path);
  Play(u"_InsertBlock", {u"7,8"}, false);
  std::vector<KcDbObjectId> references = AddedOf<KcDbBlockReference>();
  ASSERT_EQ(references.size(), 1u);
  {
    KcDbObjectPointer<KcDbBlockReference> reference(references[0], KcDb::kForRead);
    EXPECT_TRUE(kvtest::samePoint(reference->position(), KcGePoint3d(7, 8, 0)));
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, 0.1);
    KcDbObjectPointer<KcDbBlockTableRecord> block(reference->blockTableRecord(), KcDb::kForRead);
    ASSERT_EQ(block.openStatus(), Kcad::eOk);
    CString name;
    block->getNameEx(name);
    // The block is named after the file, without its folder and extension, and later runs find it
    // again by that name.
    EXPECT_EQ(name, CString(u"kveditblock"));
  }
  // The block exists now: the file is not read again (it is gone).
  std::error_code ignored;
  std::filesystem::remove(kvtest::FsPath(path), ignored);
  // The chooser still answers the deleted path, so this insert can only succeed by using the block
  // already in the drawing.
  Play(u"_InsertBlock", {u"20,8"}, false);
  EXPECT_EQ(AddedOf<KcDbBlockReference>().size(), 2u);
  // Cancelling the drag places nothing.
  Play(u"_InsertBlock", {u"<esc>"}, false);
  EXPECT_EQ(AddedOf<KcDbBlockReference>().size(), 2u);
}

}  // namespace

// The shared copy of the drags: an object of the source's class that holds what the source wrote, in no
// database; a database object that is no entity is copied as well.
TEST(CloneObjectByDwgFiler, CopiesAnyDatabaseObjectOutsideEveryDatabase) {
  kvtest::StartDrawingLibrary();  // its classes, whatever ran before
  KcDbDatabase db(true, true);
  auto* line = new KcDbLine(KcGePoint3d(1, 2, 0), KcGePoint3d(7, -3, 0));
  line->setColorIndex(3);
  const KcDbObjectId id = kvtest::appendEntity(db.modelSpace(), line);
  {
    KcDbObjectPointer<KcDbLine> source(id, KcDb::kForRead);
    ASSERT_EQ(source.openStatus(), Kcad::eOk);
    // The caller owns the clone, and the unique_ptr deletes it. That is possible because the clone
    // belongs to no database, as the null id and null database below confirm.
    std::unique_ptr<KcRxObject> copy(Kv::CloneObjectByDwgFiler(source.object()));
    auto* clone = KcDbLine::cast(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, source.object());
    EXPECT_EQ(clone->startPoint(), KcGePoint3d(1, 2, 0));
    EXPECT_EQ(clone->endPoint(), KcGePoint3d(7, -3, 0));
    EXPECT_EQ(clone->colorIndex(), 3);
    EXPECT_TRUE(clone->objectId().isNull());
    EXPECT_EQ(clone->database(), nullptr);
  }
  // The record itself is never added to a database either, so the copy cannot depend on the source
  // having an id.
  KcDbXrecord record;
  resbuf* chain = Kv::kcutBuildList(1, u"note", 70, 12, 0);
  record.setFromRbChain(*chain);
  std::unique_ptr<KcRxObject> copy(Kv::CloneObjectByDwgFiler(&record));
  auto* clone = KcDbXrecord::cast(copy.get());
  ASSERT_NE(clone, nullptr);
  resbuf* copied = nullptr;
  ASSERT_EQ(clone->rbChain(&copied), Kcad::eOk);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(CString(copied->resval.rstring), CString(u"note"));
  ASSERT_NE(copied->rbnext, nullptr);
  EXPECT_EQ(copied->rbnext->resval.rint, 12);
  // The chain read back from the clone is separate from the one built above, and the test releases
  // both.
  Kv::kcutRelRb(copied);
  Kv::kcutRelRb(chain);
  // Null gives null, so a caller may pass on the result of a failed open without testing it first.
  EXPECT_EQ(Kv::CloneObjectByDwgFiler(nullptr), nullptr);
}
