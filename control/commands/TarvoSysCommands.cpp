// The view, layer, undo and diagnostic commands of the group "SysCmd".
#include "control/commands/TarvoSysCommands.h"

#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/KvControlKv.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoLanguage.h"
#include "control/commands/KvCommandPlatform_p.h"
#include "control/dialogs/KvDialogs.h"
#include "control/window/CLayoutControl.h"
#include "control/window/COcxDoc.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableIterator.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvDatabaseFunctions.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/CCmdRun.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelKv.h"

#include "afx/core/afxhost.h"
#include "base/KvConstants.h"
#include "base/KvProcessFiles.h"
#include "geometry/KcGeTool.h"

#include <cmath>
#include <vector>

namespace TarvoSysCommands {

namespace {
// Carries out the commands on whichever document is active at the moment of the call; those that
// need a document look it up and do nothing without it. View tools start through StartTool, which
// depends on a starter function registered beforehand with SetViewToolStarter. Dialogs, folder
// choice and file copying go through KvCommandPlatform, with the owning control found from the
// document. Layer and erase commands open records through object pointers that live for one turn
// of a loop, so a record is released before the next is opened.
constexpr int kEmpty = 5000;
// The type of a command argument whose resval.rpoint holds a point.
constexpr int kPointType = 5002;

// One starter for all documents; while it is null, no view tool starts.
ViewToolStarter g_viewToolStarter = nullptr;

KvDocArx* ActiveDocument() { return Kv::ActiveArxDoc(); }

// Null when there is no document, no list of controls yet, or no control showing the document.
COcxDlg* ControlOf(KvDocArx* document) {
  COcxDlgObjectAlloc* controls = Tarvo52::Data().m_instances;
  return (document && controls) ? controls->FindByDocument(document) : nullptr;
}

// False without an active document or a starter, or when the starter refuses. Most callers print
// their prompt only after true, so no hint appears for a tool that is not running.
bool StartTool(ViewTool tool, const double* firstCorner = nullptr) {
  KvDocArx* document = ActiveDocument();
  return document != nullptr && g_viewToolStarter != nullptr && g_viewToolStarter(tool, document, firstCorner);
}

//! The command line stays in the started tool's state until the tool ends.
void KeepToolCommandStatus() {
  KvDocArx* document = ActiveDocument();
  if (document != nullptr && document->CmdRun() != nullptr) {
    document->CmdRun()->SetIsAutoRestoreCmdStatus(false);
  }
}

void PrintEscExit() {
  Kv::kcutPrintf(u"%s", Text(u"ID_ARX_ESCEXIT", u"按 Esc 退出，或单击右键显示快捷菜单\n").GetString());
}

//! Regenerates the active drawing (the aerial view, when there is one, follows its display).
void RegenerateActive() { Kv::Regen(nullptr, KcDbObjectId(), true); }

// The text in done needs one %d for the number of copied files. Cancelling the folder choice ends
// without a message.
void CopyFilesTo(const std::vector<CString>& files, PCXSTR title, PCXSTR done) {
  CString folder;
  if (!KvCommandPlatform::BrowseForFolder(ControlOf(ActiveDocument()), title, folder)) {
    return;
  }
  int copied = 0;
  for (const CString& file : files) {
    // Keeps the part after the last backslash, so C:\logs\a.log is copied as a.log; a name without
    // a backslash is used whole.
    const int slash = file.ReverseFind(u'\\');
    CString target;
    target.Format(u"%s\\%s", folder, slash < 0 ? file : file.Mid(slash + 1));
    if (KvCommandPlatform::CopyFileOver(file, target)) {
      ++copied;
    } else {
      // A failed copy does not stop the others. It is named only in the debug output, and the
      // final count leaves it out: three files with one failure report 2.
      CString line;
      line.Format(u"拷贝文件失败:%s to %s", file, target);
      AfxOutputDebugString(line);
    }
  }
  CString message;
  message.Format(done, copied);
  Kv::KvMessageBox(message, 0, nullptr);
}

}  // namespace

// Replaces the starter for later calls; null turns the tools off again.
void SetViewToolStarter(ViewToolStarter starter) { g_viewToolStarter = starter; }

CString Text(PCXSTR key, PCXSTR chinese) { return TarvoLanguage::Get()->GetLanguageText(key, chinese, nullptr); }

void RealTimePan() {
  if (StartTool(ViewTool::kPan)) {
    PrintEscExit();
  }
}

void RealTimeZoom() {
  if (StartTool(ViewTool::kRealTimeZoom)) {
    PrintEscExit();
  }
}

// Asks for a keyword and runs the matching zoom. An empty answer takes the default shown in angle
// brackets, the real-time zoom; a cancelled prompt does nothing.
void Zoom() {
  CString prompt;
  prompt.Format(u"\n%s<%s>:", Text(u"ID_ARX_ZOOM1", u"[范围(E)/窗口(W)]"), Text(u"ID_ARX_ZOOM2", u"实时"));
  // Must come directly before kcedGetKword, since the keywords it sets apply to the next input
  // call.
  Kv::kcedInitGet(0, u"E W");
  XCHAR answer[512] = {};
  const int result = Kv::kcedGetKword(prompt.GetString(), answer);
  if (result == KvRb::kRtNorm && CString(answer).CompareNoCase(u"E") == 0) {
    ZoomExtents();
  } else if (result == KvRb::kRtNorm && CString(answer).CompareNoCase(u"W") == 0) {
    WindowZoom();
  } else if (result == kEmpty) {
    RealTimeZoom();
  }
}

void ZoomExtents() {
  if (KvDocArx* document = ActiveDocument()) {
    Kv::ZoomE(document->KcApDoc());
  }
}

void ZoomPrevious() {
  if (KvDocArx* document = ActiveDocument()) {
    KcDbAbstractViewTableRecordImp::PrvView(document->GetAcitveViewportId());
  }
}

// A point as the command's first argument becomes the window's first corner; otherwise the tool
// gets null. The pointer leads into the argument list and is not copied here.
void WindowZoom() {
  const resbuf* args = Kv::kcedGetArgs();
  const bool hasCorner = args != nullptr && args->restype == kPointType;
  if (StartTool(ViewTool::kZoomWindow, hasCorner ? args->resval.rpoint : nullptr)) {
    Kv::kcutPrintf(u"%s", Text(u"ID_WindowZoom", u"\n 点取缩放区域:").GetString());
    KeepToolCommandStatus();
  }
}

void IntelliSel() {
  KvDocArx* document = ActiveDocument();
  if (document == nullptr) {
    return;
  }
  constexpr std::int32_t kInputAssistBits = 118;
  // A named object, so that it lasts until the function returns and covers the start of the tool.
  KvDisableInputAssist noAssist(document->DataBase(), kInputAssistBits);
  if (StartTool(ViewTool::kIntelliSelect)) {
    Kv::kcutPrintf(u"%s", Text(u"ID_II_FISTPOINT", u"\n 指定对角点:").GetString());
    KeepToolCommandStatus();
  }
}

// Prints the prompt first and whether or not the tool starts, unlike the tools that print after a
// successful start.
void GridEdit() {
  Kv::kcutPrintf(u"%s", Text(u"ID_GRIDEDIT", u"** 拉伸 ** \n指定拉伸点:").GetString());
  StartTool(ViewTool::kGridEdit);
}

void GridEditEx() {
  Kv::kcutPrintf(u"%s", u"** 拉伸 ** \n指定拉伸点:");
  StartTool(ViewTool::kGridEditEx);
}

void Regenerate() { RegenerateActive(); }

// Adds an eighth of a turn to the active viewport's twist, in model space only, and keeps the
// result within one turn: 15/8 pi plus 1/4 pi is 17/8 pi, which is stored as 1/8 pi.
void TurnView45() {
  KvDocArx* document = ActiveDocument();
  if (document == nullptr) {
    return;
  }
  if (!document->IsModelSpace()) {
    Kv::kcutPrintf(u"%s", u"\n 视图的旋转命令只能在模形空间中使用");
    return;
  }
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(document->GetAcitveViewportId(), KcDb::kForWrite);
  if (record.openStatus() != Kcad::eOk) {
    return;
  }
  constexpr double kTurn = 2.0 * KvConst::kPi;
  double twist = record->viewTwist() + KvConst::kPi / 4.0;
  if (twist > kTurn) {
    twist = std::fmod(twist, kTurn);
  }
  // Repeated additions can land a hair below a full turn, or exactly on it, which the test above
  // lets through. Both count as 0, so eight calls from 0 end at 0.
  if (std::fabs(twist - kTurn) < 0.0001) {
    twist = 0.0;
  }
  record->setViewTwist(twist);
}

void MagnifyingGlass() {
  if (StartTool(ViewTool::kMagnifier)) {
    PrintEscExit();
  }
}

void AerialView() {
  if (StartTool(ViewTool::kAerial)) {
    PrintEscExit();
  }
}

// Cancelling the dialog leaves the background unchanged. The colour is set before regenerating, so
// the drawing is rebuilt against the new background.
void ViewColor() {
  KvDocArx* document = ActiveDocument();
  std::uint32_t colour = 0;
  if (document == nullptr || !KvCommandPlatform::RunColorDialog(ControlOf(document), colour)) {
    return;
  }
  if (KvDisplay* display = document->DisplayHandle()) {
    KvDisplay::SetBkColor(display, static_cast<COLORREF>(colour));
  }
  RegenerateActive();
}

// Flips the quality setting of the active display. Only the switch to high quality regenerates;
// the switch to fast drawing returns after its message.
void DrawMode() {
  KvDocArx* document = ActiveDocument();
  KvDisplay* display = document ? document->DisplayHandle() : nullptr;
  if (display == nullptr) {
    return;
  }
  const bool on = !KvDisplay::GetHighQualityDraw(display);
  KvDisplay::SetHighQualityDraw(display, on);
  if (!on) {
    Kv::kcutPrintf(u"%s", Text(u"ID_ARX_DRAWMODE2", u"\n 切换到快速绘图模式").GetString());
    return;
  }
  Kv::kcutPrintf(u"%s", Text(u"ID_ARX_DRAWMODE1", u"\n 切换到高质量绘图模式").GetString());
  RegenerateActive();
}

// Flips the display of line widths and regenerates in both directions.
void ShowLineWeight() {
  KvDocArx* document = ActiveDocument();
  KvDisplay* display = document ? document->DisplayHandle() : nullptr;
  if (display == nullptr) {
    return;
  }
  const bool on = !KvDisplay::GetIsShowWidth(display);
  KvDisplay::SetIsShowWidth(display, on);
  Kv::kcutPrintf(u"%s", on ? u"\n 切换到显示线重状态" : u"\n 切换到不显示线重状态");
  RegenerateActive();
}

// Does nothing if the control, its document or the layout tabs are absent.
void LayoutTabSelChange() {
  COcxDlg* control = ControlOf(ActiveDocument());
  COcxDoc* doc = control != nullptr ? control->GetOcxDoc() : nullptr;
  if (CLayoutControl* tabs = doc != nullptr ? doc->GetLayoutControl() : nullptr) {
    tabs->SwitchToPendingLayout();
  }
}

// Erases what was selected before the command, without asking for a selection.
void DeleteHotKey() {
  KvxDbgSelSet selection;
  if (selection.impliedSelect() != KvxDbgSelSet::kSelected) {
    return;
  }
  KcArray<KcDbObjectId> ids;
  selection.asArray(ids);
  // Works through a copied list of ids. An entity that cannot be opened for writing is skipped and
  // the rest still go.
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForWrite);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    KcDbObjectPointer<KcDbLayerTableRecord> layer(entity->layerId(), KcDb::kForRead);
    // Entities on locked or frozen layers stay, as do those whose layer cannot be read.
    if (layer.openStatus() != Kcad::eOk || layer->isLocked() || layer->isFrozen()) {
      continue;
    }
    entity->erase(true);
  }
}

// The display's buffer is invalidated after the database has been changed, so the next drawing
// starts from the restored state.
void Undo() {
  KvDocArx* document = ActiveDocument();
  if (document == nullptr || document->DataBase() == nullptr) {
    return;
  }
  document->DataBase()->undoController()->UndoCmd(false);
  if (KvDisplay* display = document->DisplayHandle()) {
    KvDisplay::InvalidateTempObjectBufer(display);
  }
}

void Redo() {
  KvDocArx* document = ActiveDocument();
  if (document == nullptr || document->DataBase() == nullptr) {
    return;
  }
  document->DataBase()->undoController()->RedoCmd();
  if (KvDisplay* display = document->DisplayHandle()) {
    KvDisplay::InvalidateTempObjectBufer(display);
  }
}

// Keeps asking for entities and turns off the layer of each one picked, until the selection
// returns something other than kRtNorm.
void SelOffLayer() {
  int result = KvRb::kRtNorm;
  while (result == KvRb::kRtNorm) {
    std::int32_t name[2] = {0, 0};
    double point[3] = {0.0, 0.0, 0.0};
    result = Kv::kcedEntSel(Text(u"ID_ARX_OFFLAYER", u"\n 选择需要关闭图层的实体:").GetString(), name, point);
    KcDbObjectId id;
    // The continue goes back to the loop's test: a failed or cancelled selection ends the loop
    // there, while a picked entity whose id cannot be found leads to a new prompt.
    if (result != KvRb::kRtNorm || Kv::kcdbGetObjectId(id, name) != Kcad::eOk) {
      continue;
    }
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    // Opened for writing before the name is read, so a layer is reported as turned off only when
    // it can be changed.
    KcDbObjectPointer<KcDbLayerTableRecord> layer(entity->layerId(), KcDb::kForWrite);
    CString layerName;
    if (layer.openStatus() != Kcad::eOk || layer->getNameEx(layerName) != Kcad::eOk) {
      continue;
    }
    Kv::kcutPrintf(Text(u"ID_ARX_OFFLAYER2", u"\n 关闭图层: %s").GetString(), layerName.GetString());
    layer->setIsOff(true);
  }
  // Hands the result that ended the loop back to the caller of the command.
  Kv::kcedSetRetArgs(Kv::kcutBuildList(5003, result, 5000));
}

// Turns on the layers that are off and names them; layers already on are left alone and not
// listed.
void OpenAllLayer() {
  KvDocArx* document = ActiveDocument();
  KcDbDatabase* database = document ? document->DataBase() : nullptr;
  if (database == nullptr) {
    return;
  }
  KcDbSymbolTablePointer<KcDbLayerTable> table(database, KcDb::kForRead);
  // Made by newIterator and owned here, hence the delete after the loop.
  KcDbLayerTableIterator* it = nullptr;
  if (table.openStatus() != Kcad::eOk || table->newIterator(it) != Kcad::eOk) {
    return;
  }
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getRecordId(id);
    KcDbObjectPointer<KcDbLayerTableRecord> layer(id, KcDb::kForWrite);
    CString name;
    // The name is read before the change, so a layer whose name cannot be read stays off.
    if (layer.openStatus() == Kcad::eOk && layer->isOff() && layer->getNameEx(name) == Kcad::eOk) {
      layer->setIsOff(false);
      Kv::kcutPrintf(u"\n 已经打开图层:%s", name.GetString());
    }
  }
  // Deleted while the table is still open, because the table pointer lets go only when the
  // function returns.
  delete it;
}

// The message appears when KvShowLayerManager answers false.
void LayerManager() {
  if (!KvShowLayerManager()) {
    Kv::kcutPrintf(u"%s", u"\n 不支持图层管理器");
  }
}

void About() { Kv::PrintBuildInformation(ActiveDocument()); }

// The temporary folder is printed even when there are no files to copy, so the user can look
// there.
void CopyBugFiles() {
  Kv::kcutPrintf(u"\n系统临时目录:%s\n", Kv::GetTempPathW().GetString());
  std::vector<CString> files;
  Tarvo::GetKvBugFiles(files);
  if (files.empty()) {
    Kv::KvMessageBox(u"当前没有错误文件!", 0, nullptr);
    return;
  }
  CopyFilesTo(files, u"选择KvBug文件存放目录", u"拷贝%d个KvBug文件");
}

// Works like CopyBugFiles on the log files, without printing the folder.
void CopyLogFiles() {
  std::vector<CString> files;
  Tarvo::GetKvLogFiles(files);
  if (files.empty()) {
    Kv::KvMessageBox(u"当前没有日志文件!", 0, nullptr);
    return;
  }
  CopyFilesTo(files, u"选择KvLog文件存放目录", u"拷贝%d个KvLog文件");
}

void TestStructuredException() { KvCommandPlatform::ExerciseStructuredException(); }

void FullScreen() {
  if (COcxDlg* control = ControlOf(ActiveDocument())) {
    control->FullScreen(2);
  }
}

void ToolbarOption() {
  if (COcxDlg* control = ControlOf(ActiveDocument())) {
    KvCommandPlatform::RunToolbarCustomise(control);
  }
}

}  // namespace TarvoSysCommands

// Writes to the command face of the given document, which need not be the active one; without a
// document or a face nothing is printed.
void Kv::PrintBuildInformation(KvDocBase* doc) {
  CCmdFace* face = doc != nullptr ? doc->GetCmdFace() : nullptr;
  if (face == nullptr) {
    return;
  }
  CString name;
  CString description;
  CString source;
  Kv::GetBulidInformation(name, description, source);
  int version = 0;
  int date = 0;
  Kv::GetBulidVersion(version, date);
  CString line;
  auto print = [&](const CString& text) { face->AcutPrintfNoFormat(text.GetString(), 0); };
  line.Format(u"\n %s", description);
  print(line);
  print(u"\n Tarvo");
  print(u"\n ---------------------------------------------------");
  // Version and date are joined without a separator: 3 and 45 would print as 345.
  line.Format(u"\n 详细打包版本:%d%d", version, date);
  print(line);
  line.Format(u"\n 打包日期:%d", date);
  print(line);
  line.Format(u"\n 核心DLL程序路径:%s", Kv::GetDllPath());
  print(line);
  line.Format(u"\n 系统临时文件路径:%s", Kv::GetTempPathW());
  print(line);
  // This line and the browser line appear only when their condition holds, so their absence is
  // informative too.
  if (Tarvo52::Data().m_newEditStatus != 0) {
    print(u"\n kvedit:new");
  }
  if (Kv::IsChrome()) {
    print(u"\n chrome:true");
  }
  line.Format(u"\n source:%s", source);
  print(line);
  // Reports a geometry library whose version is not the expected 1.
  if (KcGeTool::getVersion() != 1) {
    print(u"\n error kvgeversion");
  }
  print(u"\n https://tarvo.example");
}
