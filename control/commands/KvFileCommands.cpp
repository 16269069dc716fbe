// The file, print and export commands.
#include "control/commands/KvFileCommands.h"

#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/KvControlKv.h"
#include "control/api/KvSecretText.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/commands/KvCommandPlatform_p.h"
#include "control/commands/KvDrawingFile.h"
#include "control/dialogs/KvDialogs.h"
#include "control/print/KvPrintDialogs.h"
#include "control/window/COcxDoc.h"

#include "drawing/database/KvFormatLibraries.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"

#include "afx/core/afxfile.h"
#include "afx/core/afxhost.h"
#include "base/KvError.h"
#include "base/KvProcessFiles.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"

#include <cmath>
#include <string>
#include <vector>

namespace KvFileCommands {

namespace {

// FastOpenDwg is the one reader here that passes the second value; ReadDrawing, ImportDwf and
// OpenWebDwg pass the first.
constexpr std::int32_t kReadAll = 0x11FFFF;
constexpr std::int32_t kFastReadContent = 0x120558;
constexpr int kSaveVersion = 409;
constexpr int kDxfSaveVersion = 31;
// In drawing units. Plot ends when either side of a picked window is shorter than this.
constexpr double kSmallestPrintSide = 0.00001;

// Empty until a host installs one; ChooseFile and AskFile then fall back to the platform's dialog.
FileChooser g_fileChooser;
//! The main print dialog with both pick buttons.
void StandardPrintDialog(COcxDlg* control, double cx, double cy, double width, double height, bool windowGiven,
                         bool& pickWindow) {
  // The dialog answers through an int, where anything but zero asks for a window pick. The ratio
  // is taken only because the call needs a place for it; it is dropped here.
  int request = 0;
  double ratio = 0;
  Kv::DoPrintDialog(control, &request, 1, &ratio, cx, cy, width, height, windowGiven);
  pickWindow = request != 0;
}

// Never empty: it starts with the standard dialog, and SetPrintDialog puts that back for an empty
// function. Plot relies on this and calls it without a test.
PrintDialog g_printDialog = StandardPrintDialog;

KvDocArx* ActiveDocument() { return Kv::ActiveArxDoc(); }

// Null without an active document or without the table of controls.
COcxDlg* ActiveControl() {
  COcxDlgObjectAlloc* controls = Tarvo52::Data().m_instances;
  KvDocArx* document = ActiveDocument();
  return (document && controls) ? controls->FindByDocument(document) : nullptr;
}

void Message(const CString& text) { Kv::KvMessageBox(text, 0, nullptr); }

CString LastError() { return Kv::ErrObj().Get(); }

//! "text" with the last error in place of %s, or `plain` when there is none.
void ReportFailure(PCXSTR withReason, PCXSTR plain) {
  // The error text outlives the call that set it, so a command clears it with Set2(u"") just
  // before the work whose failure it reports here. Without that, an older reason would be shown.
  const CString reason = LastError();
  if (reason.IsEmpty()) {
    Message(plain);
    return;
  }
  CString text;
  text.Format(withReason, reason);
  Message(text);
}

// The filter goes through Format, so it must hold exactly one %s, for the build name, and any
// literal percent sign would have to be doubled.
CString WithBuildName(PCXSTR filter) {
  CString text;
  text.Format(filter, Kv::GetBulidName());
  return text;
}

CString FolderSetting(PCXSTR key, const CString& fallback) {
  return Tarvo::GetProfileStringW(key, fallback.GetString(), u"Tarvo");
}

//! The common steps of the dialogs: the first folder, the dialog, the folder remembered, and for the
//! open commands the caption. False when cancelled.
bool ChooseFile(bool open, const CString& filter, PCXSTR extension, PCXSTR folderKey, const CString& fallback,
                CString& path, bool useDefaultDirectory = false, bool setCaption = false) {
  FileDialogRequest request;
  request.open = open;
  request.filter = filter;
  request.extension = extension;
  // The default directory wins over the remembered folder only when the caller asks for it and it
  // is set. OpenDwg and OpenKvg ask for it; the other commands start from the folder under their
  // own key.
  request.folder = useDefaultDirectory && !Kv::DefaultDirectory().IsEmpty() ? Kv::DefaultDirectory()
                                                                            : FolderSetting(folderKey, fallback);
  const bool chosen = g_fileChooser ? g_fileChooser(request, path)
                                    : KvCommandPlatform::RunFileDialog(ActiveControl(), open, request.filter,
                                                                       request.extension, request.folder, path);
  // An empty path counts as a cancel even when the dialog answered true, so callers never get an
  // empty name together with true.
  if (!chosen || path.IsEmpty()) {
    return false;
  }
  // For "C:\work\a.dwg" the last backslash is at index 7: "C:\work\" is remembered, with its
  // closing backslash, and the caption becomes "a.dwg". A name without a backslash leaves the
  // remembered folder alone and is the caption as a whole.
  const int slash = path.ReverseFind(u'\\');
  if (slash >= 0) {
    Tarvo::SetProfileString(folderKey, path.Left(slash + 1).GetString(), u"Tarvo");
  }
  if (setCaption) {
    KvCommandPlatform::SetCaption(ActiveControl(), slash >= 0 ? path.Mid(slash + 1) : path);
  }
  return true;
}

// "Plan.DWG" gives "dwg", and a path without a dot gives an empty text. Callers can therefore
// compare with lower-case literals only.
CString LowerExtension(const CString& path) {
  const int dot = path.ReverseFind(u'.');
  CString extension = dot < 0 ? CString() : path.Mid(dot + 1);
  extension.MakeLower();
  return extension;
}

bool IsReadOnlyOpen() { return Tarvo52::Data().m_onlyReadOpen != 0; }

void OpenChosen(const CString& path, const XCHAR* password, bool partialLoad) {
  // Cleared first, so that a text found after a failed read comes from this read. When the read
  // leaves none, the message with the path is shown instead.
  Kv::ErrObj().Set2(u"");
  if (!ReadDrawing(ActiveDocument(), path, IsReadOnlyOpen(), password, partialLoad)) {
    CString plain;
    plain.Format(u"打开文件%s失败", path);
    Message(LastError().IsEmpty() ? plain : LastError());
  }
}

// Turns the exception of a failed rename into false. SaveDwg depends on that: it then goes on to
// write, with no backup noted.
bool MoveFile(const CString& from, const CString& to) {
  try {
    CFile::Rename(from.GetString(), to.GetString());
    return true;
  } catch (const CException&) {
    // The class layer throws its exceptions by value.
    AfxOutputDebugString(u"CFile::Rename failed");
    return false;
  }
}

//! The points at the start of the command's arguments.
std::vector<KcGePoint3d> LeadingPoints() {
  // Reading stops at the first argument of another type, so a point, a point and a string give two
  // points. No arguments give an empty vector.
  std::vector<KcGePoint3d> points;
  for (const resbuf* rb = Kv::kcedGetArgs(); rb && (rb->restype == 5002 || rb->restype == 1010); rb = rb->rbnext) {
    points.emplace_back(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
  }
  return points;
}

//! Two points picked on screen, in world coordinates; false when either prompt did not end normally.
bool PickPrintWindow(double& cx, double& cy, double& width, double& height) {
  double first[3] = {0.0, 0.0, 0.0};
  double second[3] = {0.0, 0.0, 0.0};
  Kv::kcedInitGet(0x600, nullptr);
  if (Kv::kcedGetPoint(nullptr, u"\n 点取打印范围第一点:", first) != KvRb::kRtNorm) {
    return false;
  }
  // The settings of kcedInitGet hold for the next prompt only, so they are given again for the
  // second point.
  Kv::kcedInitGet(0x600, nullptr);
  if (Kv::kcedGetCorner(first, u"\n 点取打印范围第二点:", second) != KvRb::kRtNorm) {
    return false;
  }
  // Both picks are in user coordinates and are converted before measuring, so under a turned user
  // system the window still lies along the world axes. The results are written only after both
  // picks succeeded; a cancelled pick leaves the caller's values as they were.
  KcGeMatrix3d toWorld;
  Kv::getUcsToWcsMatrix(toWorld);
  const KcGePoint3d a = KcGePoint3d(first[0], first[1], first[2]).transformBy(toWorld);
  const KcGePoint3d b = KcGePoint3d(second[0], second[1], second[2]).transformBy(toWorld);
  // Picks at world (2, 8) and (10, 2) give the centre (6, 5), width 8 and height 6. The absolute
  // values make the order of the corners irrelevant.
  cx = (a.x + b.x) / 2.0;
  cy = (a.y + b.y) / 2.0;
  width = std::fabs(a.x - b.x);
  height = std::fabs(a.y - b.y);
  return true;
}

}  // namespace

// An empty function brings the platform's dialog back.
void SetFileChooser(FileChooser chooser) { g_fileChooser = std::move(chooser); }

// The bare dialog: unlike ChooseFile it neither remembers the folder nor sets the caption, and an
// empty path is left for the caller to check.
bool AskFile(const FileDialogRequest& request, CString& path) {
  return g_fileChooser ? g_fileChooser(request, path)
                       : KvCommandPlatform::RunFileDialog(ActiveControl(), request.open, request.filter,
                                                          request.extension, request.folder, path);
}

void SetPrintDialog(PrintDialog dialog) {
  g_printDialog = dialog ? std::move(dialog) : PrintDialog(StandardPrintDialog);
}

// The extension alone chooses the reader. Pictures come first because they do not need the
// document to be a COcxDoc.
bool ReadDrawing(KvDocArx* document, const CString& path, bool readOnly, const XCHAR* password, bool partialLoad) {
  const CString extension = LowerExtension(path);
  if (extension == u"bmp" || extension == u"jpg" || extension == u"png") {
    return Kv::OpenImageAsDrawing(document, path);
  }
  // The cast gives null both for no document and for one of another class. The reason is set here
  // so that OpenChosen can show it.
  auto* own = dynamic_cast<COcxDoc*>(document);
  if (own == nullptr) {
    Kv::ErrObj().Set2(u"没有打开的图纸");
    return false;
  }
  // A DWF is read with the third argument true; the caller's read-only flag, password and partial
  // load are not passed on.
  if (extension == u"dwf") {
    return own->ReadDrawingFile(path, false, true, kReadAll, nullptr, nullptr, 0, false, nullptr, false, 0, false, 0) ==
           1;
  }
  // Any other extension, or none, ends up here. Only the result 1 is success.
  return own->ReadDrawingFile(path, readOnly, false, kReadAll, password, nullptr, 0, false, nullptr, partialLoad, 0,
                              false, 0) == 1;
}

// The number follows the full name: "plan.dwg" gives "plan.dwg1.bak", or "plan.dwg2.bak" when the
// first exists. Earlier backups thus keep their names.
CString FreeBackupName(const CString& path) {
  CString name;
  for (int n = 1;; ++n) {
    name.Format(u"%s%d.bak", path, n);
    if (!Kv::IsFileExist(name.GetString(), false)) {
      return name;
    }
  }
}

void OpenDwg() {
  CString path;
  // The document is tested first, so without one no dialog appears and no folder is remembered.
  if (ActiveDocument() == nullptr ||
      !ChooseFile(true,
                  WithBuildName(u"DWG files (*.dwg)|*.dwg|DXF files (*.dxf)|*.dxf|%s (*.kvg)|*.kvg|Jpg files "
                                u"(*.jpg)|*.jpg|Png files (*.png)|*.png|BMP files (*.bmp)|*.bmp||"),
                  u"dwg", u"OpenDir", Kv::GetAppPath(), path, true, true)) {
    return;
  }
  OpenChosen(path, nullptr, Tarvo52::Data().m_partialLoad);
}

void OpenKvg() {
  CString path;
  if (ActiveDocument() == nullptr ||
      !ChooseFile(true,
                  WithBuildName(u"%s (*.kvg)|*.kvg|DWG files (*.dwg)|*.dwg|DXF files (*.dxf)|*.dxf|Jpg files "
                                u"(*.jpg)|*.jpg|Png files (*.png)|*.png|BMP files (*.bmp)|*.bmp||"),
                  u"kvg", u"OpenDirKvg", Kv::GetAppPath(), path, true, true)) {
    return;
  }
  CString password;
  // The password is asked only for a file that has one, and cancelling that prompt ends the
  // command before anything is read.
  if (CKvFileOpt().IsHavePassword(path.GetString()) && !KvCommandPlatform::AskPassword(ActiveControl(), password)) {
    return;
  }
  // An empty password is passed as null. The pointer refers to the text of `password`, so the wipe
  // below must stay after the read.
  OpenChosen(path, password.IsEmpty() ? nullptr : password.GetString(), false);
  KvWipeText(password);
}

void FastOpenDwg() {
  CString path;
  auto* document = dynamic_cast<COcxDoc*>(ActiveDocument());
  // This command calls the document's reader itself instead of going through ReadDrawing, so it
  // needs a COcxDoc from the start.
  if (document == nullptr || !ChooseFile(true, u"DWG files (*.dwg)|*.dwg|DXF files (*.dxf)|*.dxf||", u"dwg", u"OpenDir",
                                         Kv::GetAppPath(), path, false, true)) {
    return;
  }
  if (document->ReadDrawingFile(path, IsReadOnlyOpen(), false, kFastReadContent, nullptr, nullptr, 0, false, nullptr,
                                false, 0, false, 0) != 1) {
    CString text;
    text.Format(u"打开dwg文件%s失败", path);
    Message(text);
  }
}

void ImportDwf() {
  CString path;
  auto* document = dynamic_cast<COcxDoc*>(ActiveDocument());
  if (document == nullptr ||
      !ChooseFile(true, u"DWF files (*.dwf)|*.dwf||", u"dwf", u"OpenDir", Kv::GetAppPath(), path, false, true)) {
    return;
  }
  // The same arguments as the DWF branch of ReadDrawing, so the read-only setting plays no part in
  // an import.
  if (document->ReadDrawingFile(path, false, true, kReadAll, nullptr, nullptr, 0, false, nullptr, false, 0, false, 0) !=
      1) {
    CString text;
    text.Format(u"导入dwf文件%s失败", path);
    Message(text);
  }
}

void OpenWebDwg() {
  CString path;
  if (ActiveDocument() == nullptr || !KvShowWebFileDialog(path)) {
    return;
  }
  Kv::ErrObj().Set2(u"");
  // The facade's wide text: UTF-16 on Windows, one code unit per character natively.
  const std::wstring wide(path.GetString(), path.GetString() + path.GetLength());
  // Here 0 means success, while ReadDrawingFile and WriteDrawingFile report it with 1.
  if (Tarvo::OpenWebDwg(ActiveControl(), wide.c_str(), kReadAll, nullptr, false) != 0) {
    return;
  }
  CString text;
  text.Format(u"打开路径:%s 的文件失败,原因:%s", path.GetString(), LastError().GetString());
  Message(text);
}

void SaveDwg() {
  KvDocArx* document = ActiveDocument();
  if (document == nullptr) {
    return;
  }
  const CString path = document->FileName();
  CString lower = path;
  lower.MakeLower();
  // A drawing without a name, or one whose name holds a web address, has no local file to write
  // back to, so a new name is asked. The lower-case copy serves this test only.
  if (path.IsEmpty() || lower.Find(u"http://") >= 0 || lower.Find(u"ftp://") >= 0 || lower.Find(u"https://") >= 0) {
    SaveAsDwg();
    return;
  }
  const CString backup = FreeBackupName(path);
  // The order matters: the rename comes last and runs only when the file exists and backups are
  // switched on. True therefore means that the old file now bears the backup name.
  const bool backedUp =
      Kv::IsFileExist(path.GetString(), false) && Tarvo52::Data().m_autoBakFile && MoveFile(path, backup);
  Kv::ErrObj().Set2(u"");
  if (Kv::WriteDrawingFile(ActiveControl(), path, nullptr, kSaveVersion, nullptr, nullptr, 1, false) == 1) {
    // The backup is hidden only once the new file is written.
    if (backedUp) {
      KvCommandPlatform::SetHidden(backup);
    }
    Message(u"保存成功");
    return;
  }
  ReportFailure(u"保存文件失败!详细原因为：%s", u"保存文件失败!");
  if (backedUp) {
    MoveFile(backup, path);
  }
}

void SaveAsDwg() {
  CString path;
  if (ActiveDocument() == nullptr ||
      !ChooseFile(false, WithBuildName(u"dwg(*.dwg) | *.dwg|dxf(*.dxf) | *.dxf|%s (*.kvg)|*.kvg||"), u"dwg",
                  u"SaveDwgDir", Kv::GetAppPath(), path)) {
    return;
  }
  // "Plan.DXF" is saved with 31, and a dwg or kvg name with 409; the case of the extension does
  // not matter.
  const int version = LowerExtension(path) == u"dxf" ? kDxfSaveVersion : kSaveVersion;
  Kv::ErrObj().Set2(u"");
  if (Kv::WriteDrawingFile(ActiveControl(), path, nullptr, version, nullptr, nullptr, 1, false) == 1) {
    Message(u"保存成功");
    return;
  }
  Message(LastError().IsEmpty() ? CString(u"保存文件失败!") : LastError());
}

void SaveAsKvg() {
  CString path;
  if (ActiveDocument() == nullptr ||
      !ChooseFile(false, WithBuildName(u"%s (*.kvg)|*.kvg||"), u"kvg", u"SaveKvgDir", Kv::GetAppPath(), path)) {
    return;
  }
  Kv::ErrObj().Set2(u"");
  if (Kv::WriteDrawingFile(ActiveControl(), path, nullptr, kSaveVersion, nullptr, nullptr, 1, false) == 1) {
    Message(u"保存成功");
    return;
  }
  ReportFailure(u"保存文件失败! 详细原因为：%s", u"保存文件失败!");
}

void ExportDwf() {
  CString path;
  KvDocArx* document = ActiveDocument();
  if (document == nullptr ||
      !ChooseFile(false, u"dwf(*.dwf) | *.dwf||", u"dwf", u"SaveDwfDir", Kv::GetAppPath(), path)) {
    return;
  }
  Kv::ErrObj().Set2(u"");
  if (COdDbOpt().ExportDWF(document->DataBase(), path.GetString())) {
    Message(u"导出dwf成功");
    return;
  }
  ReportFailure(u"导出dwf文件失败!原因为：%s", u"导出dwf文件失败!");
}

void ExportPdf() {
  CString path;
  // Shares the remembered folder "SaveDwfDir" with ExportDwf, so each of the two starts where the
  // other last saved.
  if (ActiveDocument() == nullptr ||
      !ChooseFile(false, u"pdf(*.pdf) | *.pdf||", u"pdf", u"SaveDwfDir", Kv::GetAppPath(), path)) {
    return;
  }
  Kv::ErrObj().Set2(u"");
  auto exporter = KvDrawingFileExports::Installed().exportPicture;
  if (exporter != nullptr && exporter(ActiveControl(), path, u"pdf")) {
    Message(u"导出Pdf成功");
    return;
  }
  // Set after the attempt, so that the failure text names the lack of an exporter as its reason.
  if (exporter == nullptr) {
    Kv::ErrObj().Set2(u"不支持导出pdf文件");
  }
  ReportFailure(u"导出Pdf文件失败!原因为：%s", u"导出Pdf文件失败!");
}

void ExportJpg() {
  CString path;
  if (ActiveDocument() == nullptr ||
      !ChooseFile(false, u"jpg(*.jpg) | *.jpg | png(*.png) | *.png||", u"jpg", u"SaveJpgDir", Kv::GetDllPath(), path)) {
    return;
  }
  Kv::ErrObj().Set2(u"");
  // The same installed function serves ExportPdf; the last argument tells it which format to
  // write.
  auto exporter = KvDrawingFileExports::Installed().exportPicture;
  if (exporter != nullptr && exporter(ActiveControl(), path, u"jpg")) {
    Message(u"保存成功");
    return;
  }
  if (exporter == nullptr) {
    Kv::ErrObj().Set2(u"不支持导出jpg文件");
  }
  ReportFailure(u"保存Jpg文件失败!原因为：%s", u"保存Jpg文件失败!");
}

void Plot() {
  if (ActiveDocument() == nullptr) {
    return;
  }
  const std::vector<KcGePoint3d> points = LeadingPoints();
  double cx = 0.0;
  double cy = 0.0;
  double width = 10.0;
  double height = 10.0;
  // Only exactly two leading points make a window: (0, 0) and (20, 10) give the centre (10, 5),
  // width 20 and height 10. With any other number the dialog gets a 10 by 10 window at the origin,
  // marked as not given.
  if (points.size() == 2) {
    cx = (points[0].x + points[1].x) / 2.0;
    cy = (points[0].y + points[1].y) / 2.0;
    width = std::fabs(points[0].x - points[1].x);
    height = std::fabs(points[0].y - points[1].y);
  }
  bool windowGiven = points.size() == 2;
  // Each successful pick shows the dialog again with the new window. The loop ends when the dialog
  // asks for no pick, when a pick is cancelled or when the window is too small.
  for (;;) {
    bool pickWindow = false;
    g_printDialog(ActiveControl(), cx, cy, width, height, windowGiven, pickWindow);
    // Matters from the second round on, which is reached only with a picked window.
    windowGiven = true;
    if (!pickWindow || !PickPrintWindow(cx, cy, width, height)) {
      return;
    }
    // Picks at (0, 0) and (5, 0) give height 0, so the command prints the notice and ends without
    // showing the dialog again.
    if (width < kSmallestPrintSide || height < kSmallestPrintSide) {
      Kv::kcutPrintf(u"%s", u"打印范围太小");
      return;
    }
  }
}

}  // namespace KvFileCommands
