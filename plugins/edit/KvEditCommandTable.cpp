// The command table. Not-built rows share one handler template, instantiated per row so that each
// handler knows its own name.
#include "plugins/edit/KvEditCommandTable.h"

#include "plugins/edit/KvArcCommand.h"
#include "plugins/edit/KvBreakCommand.h"
#include "plugins/edit/KvChamferCommand.h"
#include "plugins/edit/KvCircleCommand.h"
#include "plugins/edit/KvColorCommand.h"
#include "plugins/edit/KvDialogCommands.h"
#include "plugins/edit/KvDivideMeasure.h"
#include "plugins/edit/KvDrawOrderCommand.h"
#include "plugins/edit/KvEditFileCommands.h"
#include "plugins/edit/KvExplodeCommand.h"
#include "plugins/edit/KvExtendCommand.h"
#include "plugins/edit/KvFilletCommand.h"
#include "plugins/edit/KvJoinCommand.h"
#include "plugins/edit/KvLineCommand.h"
#include "plugins/edit/KvLinetypeCommand.h"
#include "plugins/edit/KvListCommand.h"
#include "plugins/edit/KvOffsetCommand.h"
#include "plugins/edit/KvPlineCommand.h"
#include "plugins/edit/KvPolygonCommand.h"
#include "plugins/edit/KvRectangCommand.h"
#include "plugins/edit/KvTrimCommand.h"
#include "plugins/edit/KvUcsPlan.h"
#include "plugins/edit/KvXlineCommand.h"

#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/Resbuf.h"

#include <cstddef>

namespace KvEditCommandTable {

namespace {

constexpr std::int32_t kKeepPickFirst = 0x08000000;
constexpr int kRealCode = 1040;

void PrintNotBuilt(PCXSTR name) { Kv::kcutPrompt(NotBuiltText(name).GetString()); }

template <std::size_t N>
void NotBuilt();

RectangleCommand g_rectangle = &KvRectangCommand::Run;

void RunRectangle() { g_rectangle(RectangleArgument(Kv::kcedGetArgs())); }

// clang-format off
const std::vector<Row>& Table() {
  static const std::vector<Row> rows = {
      {u"Kv_Offset", 0, &KvOffsetCommand::Run, true},
      {u"Kv_Line", 0, &KvLineCommand::Run, true},
      {u"Kv_Circle", 0, &KvCircleCommand::Run, true},
      {u"Kv_Arc", 0, &KvArcCommand::Run, true},
      {u"Kv_Chamfer", 0, &KvChamferCommand::Run, true},
      {u"Kv_Fillet", 0, &KvFilletCommand::Run, true},
      {u"Kv_Trim", 0, &KvTrimCommand::Run, true},
      {u"Kv_Join", 0, &KvJoinCommand::Run, true},
      {u"Kv_Break", 0, &KvBreakCommand::Run, true},
      {u"Kv_Array", 0, &KvDialogCommands::RunArray, true},
      {u"Kv_Extend", 0, &KvExtendCommand::Run, true},
      {u"Kv_Explode", 0, &KvExplodeCommand::Run, true},
      {u"Kv_Pline", 0, &KvPlineCommand::RunPline, true},
      {u"Kv_Polygon2", 0, &KvPlineCommand::RunPolygon2, true},
      {u"Kv_Polygon", 0, &KvPolygonCommand::Run, true},
      {u"Kv_Rectang", 0, &RunRectangle, true},
      {u"Kv_Ucs", 0, &KvUcsPlan::RunUcs, true},
      {u"Kv_Plan", 0, &KvUcsPlan::RunPlan, true},
      {u"Kv_Linetype", 0, &KvLinetypeCommand::Run, true},
      {u"Kv_Hatch", 0, &KvDialogCommands::RunHatch, true},
      {u"Kv_New", 0, &KvEditFileCommands::RunNew, true},
      {u"Kv_Import", 0, &KvEditFileCommands::RunImport, true},
      {u"Kv_Export", 0, &KvEditFileCommands::RunExport, true},
      {u"Kv_Color", 0, &KvColorCommand::Run, true},
      {u"Kv_LWeight", 0, &KvDialogCommands::RunLineWeight, true},
      {u"Kv_Style", 0, &KvDialogCommands::RunTextStyle, true},
      {u"Kv_Dimstyle", 0, &KvDialogCommands::RunDimStyle, true},
      {u"Kv_Block", 0, &KvDialogCommands::RunBlock, true},
      {u"Kv_Insert", 0, &KvDialogCommands::RunInsert, true},
      {u"Kv_DrawOrder", 0, &KvDrawOrderCommand::RunDrawOrder, true},
      {u"Kv_DrawOrderTop", 0, &KvDrawOrderCommand::RunTop, true},
      {u"Kv_DrawOrderButtom", 0, &KvDrawOrderCommand::RunButtom, true},
      {u"Kv_DrawOrderTopmost", 0, &KvDrawOrderCommand::RunTopmost, true},
      {u"Kv_DrawOrderButtomost", 0, &KvDrawOrderCommand::RunButtomost, true},
      {u"Kv_QuickSelect", kKeepPickFirst, &KvDialogCommands::RunQuickSelect, true},
      {u"Kv_FindText", 0, &KvDialogCommands::RunFindText, true},
      {u"Kv_SelectRang", 0, &KvDialogCommands::RunSelectRange, true},
      {u"Kv_xline", 0, &KvXlineCommand::Run, true},
      {u"Kv_ddptype", 0, &KvDialogCommands::RunPointStyle, true},
      {u"Kv_List", 0, &KvListCommand::Run, true},
      {u"divide", 0, &KvDivideMeasure::RunDivide, true},
      {u"measure", 0, &KvDivideMeasure::RunMeasure, true},
  };
  return rows;
}
// clang-format on

template <std::size_t N>
void NotBuilt() {
  PrintNotBuilt(Table()[N].name);
}

}  // namespace

const std::vector<Row>& Rows() { return Table(); }

CString NotBuiltText(PCXSTR name) {
  CString text;
  text.Format(u"\n%s: not built yet\n", name);
  return text;
}

RectangleCommand SetRectangleCommand(RectangleCommand command) {
  const RectangleCommand previous = g_rectangle;
  g_rectangle = command != nullptr ? command : &KvRectangCommand::Run;
  return previous;
}

double RectangleArgument(const resbuf* arguments) {
  return arguments != nullptr && arguments->restype == kRealCode ? arguments->resval.rreal : -1.0;
}

}  // namespace KvEditCommandTable
