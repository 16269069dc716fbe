// Shared pieces of the drawing and dimension command tests: the commands registered under their
// names and flags (unless the control registered them already), a document with a 400 x 300 view
// showing the drawing window (0, 0)-(400, 300), commands run from command strings while a script of
// user input plays, and a dump of the drawing (entities with what they draw, block records) to show
// that a cancelled command changed nothing.
#pragma once

#include "control/api/CTarvoMessageCycleSafeProc.h"
#include "control/commands/KvDimensionCommands.h"
#include "control/commands/KvDrawingCommands.h"
#include "tests/control/api/DrawingLibraryStart.h"
#include "tests/control/commands/StartedControlTestKit.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEdCommand.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvViewData.h"
#include "kernel/testkit/KvScriptedInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace drawtest {

//! One row of the command table: name, flag word, handler.
struct CommandRow {
  PCXSTR name;
  std::int32_t flags;
  void (*handler)();
};

//! The rows of the drawing and dimension commands, as the control registers them in "SysCmd".
inline const std::vector<CommandRow>& CommandRows() {
  using namespace KvDrawingCommands;
  using namespace KvDimensionCommands;
  static const std::vector<CommandRow> rows = {
      {u"_Line", 1, CmdLine},
      {u"_DrawRect", 1, CmdDrawRect},
      {u"_DrawArc", 1, CmdDrawArc},
      {u"_DrawCircle", 1, CmdDrawCircle},
      {u"_DrawSpline", 1, CmdDrawSpline},
      {u"_DrawEllipse", 1, CmdDrawEllipse},
      {u"_DrawEllipseArc", 1, CmdDrawEllipseArc},
      {u"_DrawPoint", 1, CmdDrawPoint},
      {u"_DrawText", 1, CmdDrawText},
      {u"_DrawAlignedDimension", 1, CmdDrawAlignedDimension},
      {u"_DrawRotatedDimension", 1, CmdDrawRotatedDimension},
      {u"_DrawRadialDimension", 1, CmdDrawRadialDimension},
      {u"_DrawDiametricDimension", 1, CmdDrawDiametricDimension},
      {u"_Draw2LineAngularDimension", 1, CmdDraw2LineAngularDimension},
      {u"_ObliqueDimension", 1, CmdObliqueDimension},
  };
  return rows;
}

class DrawCommandsFixture : public ::testing::Test {
 protected:
  static constexpr PCXSTR kTestGroup = u"KvDrawCommandsTest";

  static void SetUpTestSuite() {
    kvtest::StartDrawingLibrary();
    // The control registers its table when the system is started; a test program that has not started
    // it gets the rows here under their names and flags.
    KcEdCommandStack* stack = Kv::kcedRegCmds();
    for (const CommandRow& row : CommandRows()) {
      if (!stack->lookupGlobalCmd(row.name)) {
        stack->addCommand(kTestGroup, row.name, row.name, row.flags, row.handler);
      }
    }
  }
  static void TearDownTestSuite() { Kv::kcedRegCmds()->removeGroup(kTestGroup); }

  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 400, 300}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(&m_doc);
    Kv::MessageCycleManager()->Reset();
    ASSERT_TRUE(Kv::ZoomW(0, 0, 400, 300, m_doc.KcApDoc()));
    // The document belongs to no control window: the control's message guard (which holds every
    // message of a document without one on Windows) stands aside, as it does natively.
    m_guardWindows = CTarvoMessageCycleSafeProc::Instance().SetWindows({});
  }
  void TearDown() override {
    CTarvoMessageCycleSafeProc::Instance().SetWindows(m_guardWindows);
    Kv::SetActiveDoc(nullptr);
  }

  KcDbDatabase* Db() { return m_doc.DataBase(); }
  CString History() { return m_doc.GetCmdFace()->GetCmdDisplay(); }
  //! The drawing point shown at a view pixel.
  KcGePoint3d DrawingAt(int x, int y) {
    const KcGePoint2d d = KvDisplay::GetViewData(m_doc.DisplayHandle())->VpointToDpoint(KcGePoint2d(x, y));
    return KcGePoint3d(d.x, d.y, 0);
  }
  //! Runs the command string while the script plays.
  void Run(PCXSTR command, const std::function<void(KvScriptedInput&)>& script) {
    KvScriptedInput input(&m_doc);
    script(input);
    input.Install();
    Kv::kcDocManager()->sendStringToExecute(m_doc.KcApDoc(), command, true, false, false);
  }
  //! The first real of the last command's result list; NaN without one.
  static double ReturnedValue() {
    const resbuf* list = Kv::kcedGetRetArgs();
    return list && list->restype == 5001 ? list->resval.rreal : std::nan("");
  }
  //! The model space's entities, oldest first.
  std::vector<KcDbObjectId> Entities() {
    std::vector<KcDbObjectId> ids;
    KcDbObjectPointer<KcDbBlockTableRecord> space(Db()->modelSpace(), KcDb::kForRead);
    KcDbBlockTableRecordIterator* walk = nullptr;
    if (space.openStatus() != Kcad::eOk || space->newIterator(walk, false) != Kcad::eOk) {
      return ids;
    }
    for (; !walk->done(); walk->step(false)) {
      KcDbObjectId id;
      walk->getEntityId(id);
      ids.push_back(id);
    }
    delete walk;
    return ids;
  }
  //! The entities with what they draw, and the names of the block records.
  std::vector<std::string> Dump() {
    std::vector<std::string> dump = cmdtest::DumpEntities(Db());
    KcDbObjectPointer<KcDbBlockTable> blocks(Db()->blockTableId(), KcDb::kForRead);
    KcDbSymbolTableIterator* walk = nullptr;
    if (blocks.openStatus() == Kcad::eOk && blocks->newIterator(walk) == Kcad::eOk) {
      for (; !walk->done(); walk->step()) {
        KcDbObjectId id;
        walk->getRecordId(id);
        dump.push_back(std::string("block ") + KvxDbgUtils::getSymbolTableRecordName(id, true).ToUtf8().GetString());
      }
      delete walk;
    }
    return dump;
  }

  KvDocArx m_doc;

 private:
  CTarvoMessageCycleSafeProc::Windows m_guardWindows;
};

}  // namespace drawtest
