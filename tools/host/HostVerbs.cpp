// The verbs of tarvo-host: render, info, convert, and show (the window, on Windows).
#include "tools/host/HostVerbs.h"

#include "tools/host/HostDrawing.h"
#include "tools/host/HostPicture.h"
#include "tools/host/HostPlatform.h"
#include "tools/host/HostProgress.h"
#include "tools/host/HostRecovery.h"
#include "tools/host/HostVersions.h"
#include "tools/host/HostWindow.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableIterator.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableIterator.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/document/KvDrawToDc.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcRxClass.h"
#include "kernel/fonts/KvShxFilesManage.h"

#include "afx/core/afxpath.h"
#include "base/KvError.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

void Print(std::FILE* to, const CString& text) { std::fprintf(to, "%s\n", text.ToUtf8().GetString()); }

int Failed(std::FILE* err, const CString& error) {
  Print(err, u"tarvo-host: " + error);
  return 1;
}

//! Hands a verb's status to the program's ending, when it gave one, while the drawing is still open.
int Ended(HostVerbs::Finish finish, int status) {
  if (finish != nullptr) {
    finish(status);
  }
  return status;
}

//! One line on the error stream when the drawing needed recovery (`info` lists what the kit reported).
void TellRecovery(const HostDrawing& drawing, const CString& path, std::FILE* err) {
  if (!drawing.RecoveryLines().empty()) {
    Print(err, u"tarvo-host: " + path + u": damaged, read after recovery (tarvo-host info lists the repairs)");
  }
}

//! Opens the command's drawing with a progress bar on a terminal, and says when it needed recovery.
bool OpenDrawing(HostDrawing& drawing, const CString& path, std::FILE* err, CString& error) {
  {
    HostProgress progress(drawing.Document().GetInformationFace(), err, HostPlatform::ErrorIsTerminal(), "reading");
    if (!drawing.Open(path, error)) {
      return false;
    }
  }
  TellRecovery(drawing, path, err);
  return true;
}

//! The points of `pixels` at 72 per inch, in millimetres: a page that pdftoppm at 72 dpi turns into a
//! picture of the size a PNG render takes.
double MillimetresOf(int pixels) { return pixels * 25.4 / 72.0; }

//! The PDF export of the product (the bridge's export, as Tarvo::ExprotPdf reaches it): the model
//! alone, the layout named, or with --layouts the model and every paper layout with entities, each a
//! page of --size points whose extents fill it.
int RenderPdf(const HostCommand& command, HostDrawing& drawing, const CString& path, std::FILE* out, std::FILE* err) {
  KvPdfExportOptions options;
  // The bridge's default page is the second value wide and the first high.
  options.values[0] = MillimetresOf(command.height);
  options.values[1] = MillimetresOf(command.width);
  options.flag = command.allLayouts || !command.layout.IsEmpty();
  if (!command.layout.IsEmpty()) {
    options.list.push_back(command.layout.CompareNoCase(u"Model") == 0 ? CString(u"Model") : command.layout);
  }
  if (!command.colourPolicy.IsEmpty()) {
    options.map[CString(u"colorPolicy")] = command.colourPolicy;
  }
  Kv::ErrObj().Set2(u"");
  if (!COdDbOpt().ExportPdf(drawing.Database(), afx::FromNativePath(command.output).GetString(), options)) {
    const CString reason = Kv::ErrObj().Get();
    return Failed(err,
                  command.output + u": the PDF export failed" + (reason.IsEmpty() ? CString() : u" (" + reason + u")"));
  }
  CString done;
  done.Format(u"%s: exported into %s (%d x %d points a page)", afx::ToNativePath(path).GetString(),
              command.output.GetString(), command.width, command.height);
  Print(out, done);
  return 0;
}

//! The DWF export of the product (the bridge's export, as the command "ExportDwf" reaches it): the
//! active layout as one page.
int RenderDwf(const HostCommand& command, HostDrawing& drawing, const CString& path, std::FILE* out, std::FILE* err) {
  Kv::ErrObj().Set2(u"");
  if (!COdDbOpt().ExportDWF(drawing.Database(), afx::FromNativePath(command.output).GetString())) {
    const CString reason = Kv::ErrObj().Get();
    return Failed(err,
                  command.output + u": the DWF export failed" + (reason.IsEmpty() ? CString() : u" (" + reason + u")"));
  }
  Print(out, afx::ToNativePath(path) + u": exported into " + command.output);
  return 0;
}

int Render(const HostCommand& command, const CString& programFolder, std::FILE* out, std::FILE* err,
           HostVerbs::Finish finish) {
  const CString path = command.drawing.IsEmpty() ? HostVerbs::SamplePath(programFolder) : command.drawing;
  HostDrawing drawing;
  CString error;
  KcDbObjectId space;
  if (!OpenDrawing(drawing, path, err, error) || !drawing.SpaceOf(command.layout, space, error)) {
    return Failed(err, error);
  }
  if (command.outputKind == HostCommand::Output::kPdf) {
    return Ended(finish, RenderPdf(command, drawing, path, out, err));
  }
  if (command.outputKind == HostCommand::Output::kDwf) {
    return Ended(finish, RenderDwf(command, drawing, path, out, err));
  }
  const std::vector<KcDbObjectId> ids = drawing.EntitiesOf(space);
  KcGePoint3d lo(0, 0, 0), hi(1, 1, 0);
  double window[4];
  if (command.hasWindow) {
    // The given window fills the picture's width or height, centred: as a print fits it on the page.
    const double* w = command.window;
    HostVerbs::FitWindow(std::min(w[0], w[2]), std::min(w[1], w[3]), std::max(w[0], w[2]), std::max(w[1], w[3]),
                         command.width, command.height, window, 0.0);
  } else {
    drawing.SpaceExtents(space, ids, lo, hi);
    HostVerbs::FitWindow(lo.x, lo.y, hi.x, hi.y, command.width, command.height, window);
  }
  KcArray<KcDbObjectId> list;
  for (const KcDbObjectId& id : ids) {
    list.append(id);
  }
  // COLORREF order: 0x00BBGGRR.
  const std::uint32_t rgb = command.background;
  const std::uint32_t background = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
  bool painted = false;
  {
    // The regeneration shows its progress on the document's status face, which the bar follows.
    HostProgress progress(drawing.Document().GetInformationFace(), err, HostPlatform::ErrorIsTerminal(), "drawing");
    painted = HostPicture::Paint(
        command.width, command.height, command.outputKind,
        [&](CDC* dc) {
          Kv::DrawEnitysToDcShowingProgress(dc, drawing.Database(), list, command.width, command.height, &background,
                                            window[0], window[1], window[2], window[3], &drawing.Document());
        },
        command.output, error);
  }
  if (!painted) {
    return Ended(finish, Failed(err, error));
  }
  CString done;
  done.Format(u"%s: %d entities drawn into %s (%d x %d)", afx::ToNativePath(path).GetString(),
              static_cast<int>(ids.size()), command.output.GetString(), command.width, command.height);
  Print(out, done);
  std::fprintf(out, "window: %.17g %.17g %.17g %.17g\n", window[0], window[1], window[2], window[3]);
  return Ended(finish, 0);
}

//! The entity's type as a DXF file names it: every dimension kind is DIMENSION there, though the
//! rotated and aligned classes register names of their own; a class without a DXF name gives its own.
CString DxfTypeOf(const KcDbEntity& entity) {
  if (entity.isKindOf(KcDbDimension::desc())) {
    return u"DIMENSION";
  }
  const KcRxClass* cls = entity.isA();
  return cls && cls->DXF0() && *cls->DXF0() ? CString(cls->DXF0()) : CString(cls ? cls->name() : u"?");
}

//! Entity counts by DXF name, in name order.
std::map<std::string, int> CountByType(const std::vector<KcDbObjectId>& ids) {
  std::map<std::string, int> counts;
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      ++counts["(unreadable)"];
      continue;
    }
    ++counts[DxfTypeOf(*entity.object()).ToUtf8().GetString()];
  }
  return counts;
}

void PrintLayers(KcDbDatabase* db, std::FILE* out) {
  KcDbSymbolTablePointer<KcDbLayerTable> layers(db, KcDb::kForRead);
  KcDbLayerTableIterator* it = nullptr;
  if (layers.openStatus() != Kcad::eOk || layers->newIterator(it) != Kcad::eOk || !it) {
    return;
  }
  std::fprintf(out, "layers:\n");
  for (; !it->done(); it->step()) {
    KcDbLayerTableRecord* layer = nullptr;
    if (it->getRecord(layer, KcDb::kForRead) != Kcad::eOk || !layer) {
      continue;
    }
    const XCHAR* name = nullptr;
    layer->getName(name);
    std::fprintf(out, "  %s colour %d%s%s%s\n", CString(name ? name : u"").ToUtf8().GetString(),
                 layer->color().colorIndex(), layer->isOff() ? " off" : "", layer->isFrozen() ? " frozen" : "",
                 layer->isLocked() ? " locked" : "");
    layer->close();
  }
  delete it;
}

//! A shape-font file of a style, and what stands for it when the machine lacks it.
CString FontNote(const XCHAR* file, const XCHAR* standIn) {
  KvShxFilesManage* fonts = Kv::ShxFilesManager();
  const CString name(file ? file : u"");
  if (fonts->IsHaveShxFile(name.GetString())) {
    return name;
  }
  if (fonts->IsHaveShxFile(standIn)) {
    return name + u" (not found: drawn with " + standIn + u")";
  }
  return name + u" (not found, nor " + standIn + u": drawn in the substitute outline face)";
}

//! The text styles with their fonts; a shape font that is nowhere says which font stands for it.
void PrintTextStyles(KcDbDatabase* db, std::FILE* out) {
  KcDbSymbolTablePointer<KcDbTextStyleTable> styles(db, KcDb::kForRead);
  KcDbTextStyleTableIterator* it = nullptr;
  if (styles.openStatus() != Kcad::eOk || styles->newIterator(it) != Kcad::eOk || !it) {
    return;
  }
  KvShxFilesManage* fonts = Kv::ShxFilesManager();
  std::fprintf(out, "text styles:\n");
  for (; !it->done(); it->step()) {
    KcDbTextStyleTableRecord* style = nullptr;
    if (it->getRecord(style, KcDb::kForRead) != Kcad::eOk || !style) {
      continue;
    }
    const XCHAR *name = nullptr, *file = nullptr, *bigFile = nullptr, *typeface = nullptr;
    bool bold = false, italic = false;
    std::int32_t charset = 0, pitchAndFamily = 0;
    style->getName(name);
    style->fileName(file);
    style->bigFontFileName(bigFile);
    style->_font(typeface, bold, italic, charset, pitchAndFamily);
    CString line = u"  " + CString(name ? name : u"");
    if (typeface && *typeface) {
      line += u" TrueType " + CString(typeface);
    } else if (!file || !*file) {
      // no font named
    } else if (style->isShapeFile()) {
      line += u" shapes " + CString(file) + (fonts->IsHaveShxFile(file) ? u"" : u" (not found)");
    } else {
      line += u" font " + FontNote(file, fonts->GetDefTxtShx());
      if (bigFile && *bigFile) {
        line += u", big font " + FontNote(bigFile, fonts->GetDefBigTxtShx());
      }
    }
    style->close();
    Print(out, line);
  }
  delete it;
}

int Info(const HostCommand& command, std::FILE* out, std::FILE* err, HostVerbs::Finish finish) {
  HostDrawing drawing;
  CString error;
  if (!OpenDrawing(drawing, command.drawing, err, error)) {
    return Failed(err, error);
  }
  Print(out, u"file: " + command.drawing);
  Print(out, u"version: " + HostVersions::OfFile(command.drawing));
  const std::vector<KcDbObjectId> ids = drawing.EntitiesOf(drawing.Database()->modelSpace());
  std::fprintf(out, "model space: %d entities\n", static_cast<int>(ids.size()));
  for (const auto& [type, count] : CountByType(ids)) {
    std::fprintf(out, "  %s %d\n", type.c_str(), count);
  }
  KcGePoint3d lo, hi;
  if (drawing.SpaceExtents(drawing.Database()->modelSpace(), ids, lo, hi)) {
    std::fprintf(out, "extents: (%g, %g) - (%g, %g)\n", lo.x, lo.y, hi.x, hi.y);
  } else {
    std::fprintf(out, "extents: none\n");
  }
  PrintLayers(drawing.Database(), out);
  PrintTextStyles(drawing.Database(), out);
  if (!drawing.RecoveryLines().empty()) {
    std::fprintf(out, "recovery:\n");
    for (const CString& line : drawing.RecoveryLines()) {
      Print(out, u"  " + line);
    }
  }
  if (!drawing.AuditLines().empty()) {
    std::fprintf(out, "audit:\n");
    for (const CString& line : drawing.AuditLines()) {
      Print(out, u"  " + line);
    }
  }
  return Ended(finish, 0);
}

int Convert(const HostCommand& command, std::FILE* out, std::FILE* err, HostVerbs::Finish finish) {
  const CString lower = CString(command.output).MakeLower();
  const bool dxf = lower.Right(4) == u".dxf";
  if (!dxf && lower.Right(4) != u".dwg") {
    return Failed(err, command.output + u": the file written must end in .dxf or .dwg");
  }
  // DXF files are written in every version, DWG files by default in the newest the kit writes.
  const HostVersions::Version* version = !command.version.IsEmpty() ? HostVersions::Find(command.version)
                                         : dxf                      ? &HostVersions::Newest()
                                                                    : &HostVersions::NewestDwg();
  if (!version) {
    return Failed(err, u"unknown version " + command.version + u" (AC1009 .. AC1032 or R12 .. R2018)");
  }
  HostDrawing drawing;
  CString error;
  if (!OpenDrawing(drawing, command.drawing, err, error)) {
    return Failed(err, error);
  }
  std::vector<CString> audit = drawing.AuditLines();
  Kcad::ErrorStatus status;
  {
    HostRecoveryLog saving;
    status = drawing.Database()->saveAs(afx::FromNativePath(command.output).GetString(), nullptr, nullptr,
                                        version->number, static_cast<KcDb::SaveType>(dxf ? 1 : 0));
    audit.insert(audit.end(), saving.AuditLines().begin(), saving.AuditLines().end());
  }
  // What the read or the write could not carry as it was, named with its count.
  for (const CString& line : audit) {
    Print(err, u"audit: " + line);
  }
  if (status != Kcad::eOk) {
    const CString reason = Kv::ErrObj().Get();
    return Ended(finish, Failed(err, command.output + u": cannot be written" +
                                         (reason.IsEmpty() ? CString() : u" (" + reason + u")")));
  }
  CString done;
  done.Format(u"%s written as %s %s", command.output.GetString(), dxf ? u"DXF" : u"DWG", version->code);
  Print(out, done);
  return Ended(finish, 0);
}

}  // namespace

namespace HostVerbs {

CString SamplePath(const CString& programFolder) { return programFolder + u"\\samples\\sample.dxf"; }

CString FontFolder(const CString& programFolder) { return programFolder + u"\\fonts"; }

void FitWindow(double loX, double loY, double hiX, double hiY, int width, int height, double window[4], double margin) {
  double w = hiX - loX, h = hiY - loY;
  if (!(w > 0.0) && !(h > 0.0)) {
    w = h = 1.0;  // a point: one unit around it
  }
  const double perPixel = std::max(w / width, h / height) / (1.0 - 2.0 * margin);
  const double cx = (loX + hiX) / 2, cy = (loY + hiY) / 2;
  window[0] = cx - perPixel * width / 2;
  window[1] = cy - perPixel * height / 2;
  window[2] = cx + perPixel * width / 2;
  window[3] = cy + perPixel * height / 2;
}

int Run(const HostCommand& command, const CString& programFolder, std::FILE* out, std::FILE* err, Finish finish) {
  // Searched before the kernel's own folders: a font the drawing names that is nowhere falls back to
  // the default text font, which is found here.
  Kv::SetShxFileDir(FontFolder(programFolder).GetString());
  switch (command.verb) {
    case HostCommand::Verb::kRender:
      return Render(command, programFolder, out, err, finish);
    case HostCommand::Verb::kInfo:
      return Info(command, out, err, finish);
    case HostCommand::Verb::kConvert:
      return Convert(command, out, err, finish);
    case HostCommand::Verb::kShow:
      return HostWindow::Show(command.drawing, err);
    case HostCommand::Verb::kPrint:
      return HostWindow::Print(command, out, err);
    case HostCommand::Verb::kHelp:
      std::fputs(HostCommandLine::Usage(), out);
      return 0;
  }
  return 2;
}

}  // namespace HostVerbs
