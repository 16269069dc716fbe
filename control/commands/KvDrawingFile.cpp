// The control's writer of drawing files, its previews, and a raster image opened as a drawing.
#include "control/commands/KvDrawingFile.h"

#include "control/api/COcxDlg.h"
#include "control/commands/KvDrawingFilePlatform_p.h"
#include "control/commands/TempModifyBlackWhiteColor.h"
#include "control/window/KvDrawImage.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvDrawToDc.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/KcDbEntity.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "base/KvError.h"
#include "base/KvPathHelpers.h"

#include <cmath>

namespace {

constexpr int kOwnFormatVersion = 1;
constexpr int kDefaultDwgVersion = 23;
constexpr int kPreviewWidth = 200;
constexpr double kPreviewMinimum = 0.0001;
//! The margin for the rounding of a turned view before the preview height is truncated.
constexpr double kPreviewRounding = 1e-9;

CString LowerExtension(const CString& path) {
  const int dot = path.ReverseFind(u'.');
  CString extension = dot < 0 ? CString() : path.Mid(dot + 1);
  extension.MakeLower();
  return extension;
}

//! Stores a new preview of the control's view in `database`; a failed preview leaves the old one.
void StorePreview(COcxDlg* control, KcDbDatabase* database) {
  CBitmap* bitmap = Kv::MakeViewPreviewBitmap(control);
  if (bitmap != nullptr) {
    database->GetImp()->SetPrvViewImageDataFromBitmap(KvDrawingFilePlatform::BitmapHandle(bitmap));
    KvDrawingFilePlatform::DeleteBitmap(bitmap);
  }
}

//! The entities of the document's current space drawn into `dc` on white.
bool DrawCurrentSpace(KvDocArx* document, CDC* dc, const KvPreviewFrame& frame) {
  KcDbDatabase* database = document->DataBase();
  KcArray<KcDbObjectId> ids;
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->currentSpaceId(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  if (space.openStatus() != Kcad::eOk || space->newIterator(it) != Kcad::eOk) {
    return false;
  }
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    ids.append(id);
  }
  delete it;
  const std::uint32_t white = 0xFFFFFF;
  return Kv::DrawEnitysToDcImp(dc, database, ids, frame.width, frame.height, &white, frame.x1, frame.y2, frame.x2,
                               frame.y1);
}

int ExportPicture(COcxDlg* control, const CString& path, const CString& kind) {
  auto exporter = KvDrawingFileExports::Installed().exportPicture;
  if (exporter == nullptr) {
    Kv::ErrObj().Set1(u"不支持导出%s文件", kind);
    return 0;
  }
  return exporter(control, path, kind) ? 1 : 0;
}

int WriteOwnFormat(COcxDlg* control, KcDbDatabase* database, const CString& path, const XCHAR* password, int version,
                   std::uint8_t** outBuffer, long* outLength, int option) {
  const int kvgVersion = (version != 0 && version <= kOwnFormatVersion) ? version : kOwnFormatVersion;
  StorePreview(control, database);
  // With both out pointers the drawing goes to memory and the document keeps its file name.
  const bool toMemory = outBuffer != nullptr && outLength != nullptr;
  return database->writeKvFile(path.GetString(), kvgVersion, password, option, outBuffer, outLength, toMemory) ==
                 Kcad::eOk
             ? 1
             : 0;
}

int WriteDwgOrDxf(COcxDlg* control, KcDbDatabase* database, const CString& path, bool dxf, const XCHAR* password,
                  int version, std::uint8_t** outBuffer, long* outLength) {
  if (!dxf) {
    StorePreview(control, database);
  }
  const auto type = static_cast<KcDb::SaveType>(dxf ? 1 : 0);
  return database->saveAs(path.GetString(), nullptr, password, version == 0 ? kDefaultDwgVersion : version, type,
                          outBuffer, outLength, false) == Kcad::eOk
             ? 1
             : 0;
}

}  // namespace

KvDrawingFileExports& KvDrawingFileExports::Installed() {
  static KvDrawingFileExports exports;
  return exports;
}

KvDocArx* Kv::ControlDocument(COcxDlg* control) {
  return control ? dynamic_cast<KvDocArx*>(control->GetDocument()) : nullptr;
}

int Kv::WriteDrawingFile(COcxDlg* control, const CString& path, const XCHAR* password, int version,
                         std::uint8_t** outBuffer, long* outLength, int ownFormatOption, bool forceOwnFormat) {
  KvDocArx* document = ControlDocument(control);
  KcDbDatabase* database = document ? document->DataBase() : nullptr;
  if (database == nullptr) {
    Kv::ErrObj().Set2(u"没有打开的图纸");
    return 0;
  }
  const CString extension = LowerExtension(path);
  if (extension == u"pdf" || extension == u"jpg" || extension == u"bmp") {
    return ExportPicture(control, path, extension);
  }
  // Pictures show what the view shows; a drawing file keeps the real colours of a drawing that is
  // recoloured for the moment.
  const TempModifyBlackWhiteColor::KeepTrueColors trueColors(database);
  if (extension == u"dwf") {
    return COdDbOpt().ExportDWF(database, path.GetString()) ? 1 : 0;
  }
  if (extension == u"kvg" || forceOwnFormat) {
    return WriteOwnFormat(control, database, path, password, version, outBuffer, outLength, ownFormatOption);
  }
  return WriteDwgOrDxf(control, database, path, extension == u"dxf", password, version, outBuffer, outLength);
}

std::optional<KvPreviewFrame> Kv::PreviewFrameOf(const KvViewData& view) {
  KvPreviewFrame frame;
  frame.x1 = view.VxToDx(0, 0);
  frame.y1 = view.VyToDy(0, 0);
  frame.x2 = view.VxToDx(view.GetVxlong(), view.GetVylong());
  frame.y2 = view.VyToDy(view.GetVxlong(), view.GetVylong());
  // The corners turned back about the origin by the view's twist give the window's own sides.
  const double c = std::cos(view.GetTwist());
  const double s = std::sin(view.GetTwist());
  const double dx = frame.x2 - frame.x1;
  const double dy = frame.y2 - frame.y1;
  const double width = std::fabs(dx * c + dy * s);
  const double height = std::fabs(-dx * s + dy * c);
  if (width <= kPreviewMinimum || height <= kPreviewMinimum) {
    return std::nullopt;
  }
  frame.width = kPreviewWidth;
  // Truncated, after a margin for the rounding of a turned view.
  frame.height = static_cast<int>(kPreviewWidth * height / width + kPreviewRounding);
  if (frame.height <= 0) {
    return std::nullopt;
  }
  return frame;
}

CBitmap* Kv::MakeViewPreviewBitmap(COcxDlg* control) {
  KvDocArx* document = ControlDocument(control);
  KvDisplay* display = document ? document->DisplayHandle() : nullptr;
  KvViewData* view = display ? KvDisplay::GetViewData(display) : nullptr;
  if (view == nullptr) {
    return nullptr;
  }
  const std::optional<KvPreviewFrame> frame = PreviewFrameOf(*view);
  if (!frame) {
    return nullptr;
  }
  auto draw = KvDrawingFileExports::Installed().drawToDc;
  return KvDrawingFilePlatform::DrawPreview(*frame, [&](void* dc) {
    // The unturned corner window: x of the first corner, y of the second, x of the second, y of the first.
    if (draw != nullptr) {
      return draw(control, dc, frame->x1, frame->y2, frame->x2, frame->y1, frame->width, frame->height, 0xFFFFFF);
    }
    return DrawCurrentSpace(document, static_cast<CDC*>(dc), *frame);
  });
}

bool Kv::OpenImageAsDrawing(KvDocArx* document, const CString& path) {
  KcDbDatabase* database = document ? document->DataBase() : nullptr;
  if (database == nullptr) {
    return false;
  }
  unsigned width = 0;
  unsigned height = 0;
  if (!KvDrawImage::ImagePixelSize(path, width, height)) {
    return false;
  }
  // Without a folder the name keeps its extension.
  const CString name = KvT::AnalyzeFileName(path.GetString(), 0);
  if (name.IsEmpty()) {
    return false;
  }
  database->GetImp()->ReInit();
  document->SetFileName(CString());
  const KcDbObjectId id =
      KvDrawImage::DrawImageAtPoint(database, path, 0.0, 0.0, 1.0, 0.0, database->currentSpaceId(), name.GetString());
  if (id.isNull()) {
    return false;
  }
  bool regenerated = false;
  Kv::ZoomE(document->KcApDoc(), regenerated);
  if (!regenerated) {
    Kv::Regen(document->KcApDoc(), KcDbObjectId(), true);
  }
  return true;
}
