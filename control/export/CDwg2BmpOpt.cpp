// The bitmap export: the pixel size, the off-screen rendering and the writers; Tarvo::WriteBmp and
// Tarvo::WriteJpg.
#include "control/export/CDwg2BmpOpt.h"

#include "control/api/TarvoApiDocs_p.h"
#include "control/api/TarvoDocumentFiles_p.h"
#include "control/api/TarvoImageApi.h"
#include "control/api/TarvoPictureFile_p.h"
#include "control/commands/KvFileCommands.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvBlockRecordBound.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvDrawToDc.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include "base/KvError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kDefaultSize = 4000;
//! A size at or below this takes the default.
constexpr int kSmallestSize = 10;
//! A window this narrow has no proportions to follow.
constexpr double kNarrowest = 1e-8;
// Keeps the window from collapsing when the extents are a point or a straight horizontal or
// vertical line.
constexpr double kSmallestMargin = 0.001;
const XCHAR* const kEmptyPath = u"文件路径为空";

bool isPng(const CString& path) { return TarvoDocumentFiles::ExtensionOf(path).CompareNoCase(u"png") == 0; }

// An empty list comes back both for an empty block and for one that cannot be read. newIterator
// hands over ownership, hence the delete after the loop.
KcArray<KcDbObjectId> entitiesOf(const KcDbObjectId& blockId) {
  KcArray<KcDbObjectId> ids;
  KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  if (block.openStatus() != Kcad::eOk || block->newIterator(it) != Kcad::eOk) {
    return ids;
  }
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    ids.append(id);
  }
  delete it;
  return ids;
}

//! The status face's tip for the time of the export.
class StatusTip {
 public:
  explicit StatusTip(KvDocArx* document) : m_face(document != nullptr ? document->GetInformationFace() : nullptr) {}
  // Clearing in the destructor covers each early return of WriteWindow, so no tip outlives an
  // export.
  ~StatusTip() {
    if (m_face != nullptr) {
      m_face->SetTipInfo(CString());
    }
  }
  StatusTip(const StatusTip&) = delete;
  StatusTip& operator=(const StatusTip&) = delete;
  void Show(const XCHAR* tip) {
    if (m_face != nullptr) {
      m_face->SetTipInfo(tip);
    }
  }

 private:
  CInformationFace* m_face;
};

}  // namespace

CDwg2BmpOpt::~CDwg2BmpOpt() = default;

// Both sizes are changed in place, and the width is settled first because a height of 0 is derived
// from it. With width 800, height 0 and a window 400 by 300 the height is 800 * 300 / 400 = 600;
// with width 0 it is 4000 * 300 / 400 = 3000. A very flat window still gets 1 pixel.
void CDwg2BmpOpt::PixelSize(int& width, int& height, double x1, double y1, double x2, double y2) {
  if (width <= kSmallestSize) {
    width = kDefaultSize;
  }
  if (height == 0) {
    const double w = x2 - x1, h = y2 - y1;
    height = w <= kNarrowest ? kDefaultSize : std::max(1, static_cast<int>(width * h / w));
  } else if (height <= kSmallestSize) {
    height = kDefaultSize;
  }
}

// An extent of 200 by 50 gives margins of 2 and 0.5, so a box from 0,0 is drawn from -2,-0.5 to
// 202,50.5. Without a database the call still goes on to WriteWindow, which clears the error text
// and answers false.
bool CDwg2BmpOpt::WriteExtents(COcxDlg* control, CDwg2BmpOpt& options, int width, int height,
                               const COLORREF* background) {
  KvDocArx* doc = TarvoApiDocs::DocumentOf(TarvoApiDocs::ControlOrActive(control));
  KcDbDatabase* database = doc != nullptr ? doc->DataBase() : nullptr;
  options.m_pDatabase = database;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (database == nullptr || !Kv::GetBlockRecordBound(database->currentSpaceId(), x1, y1, x2, y2)) {
    // A failed measurement may have left some of the four values written, so all are reset; the
    // margins then give a window from -0.001 to 0.001 each way.
    x1 = y1 = x2 = y2 = 0;
  }
  const double mx = std::max(std::fabs(x2 - x1) / 100, kSmallestMargin);
  const double my = std::max(std::fabs(y2 - y1) / 100, kSmallestMargin);
  return WriteWindow(options, control, width, height, background, x1 - mx, y1 - my, x2 + mx, y2 + my);
}

bool CDwg2BmpOpt::WriteWindow(CDwg2BmpOpt& options, COcxDlg* control, int width, int height, const COLORREF* background,
                              double x1, double y1, double x2, double y2) {
  // Drops the text of an earlier failure, so what is read after this call belongs to it.
  Kv::ErrObj().Set2(u"");
  // Has to run before the bitmap is created; from here on both sizes are at least 1.
  PixelSize(width, height, x1, y1, x2, y2);
  options.m_window[0] = x1;
  options.m_window[1] = y1;
  options.m_window[2] = x2;
  options.m_window[3] = y2;
  KvDocArx* doc = TarvoApiDocs::DocumentOf(TarvoApiDocs::ControlOrActive(control));
  KcDbDatabase* database = doc != nullptr ? doc->DataBase() : nullptr;
  if (database == nullptr) {
    return false;
  }
  // The background: the given colour, else the control's display's.
  std::uint32_t colour = 0;
  // haveColour is kept apart from colour because 0 is a real colour, black. With neither a given
  // colour nor a display, the renderer gets a null pointer instead.
  bool haveColour = background != nullptr;
  if (haveColour) {
    colour = static_cast<std::uint32_t>(*background);
  } else if (KvViewData* view = doc->DisplayHandle() ? KvDisplay::GetViewData(doc->DisplayHandle()) : nullptr) {
    colour = static_cast<std::uint32_t>(view->GetBkColor());
    haveColour = true;
  }
  StatusTip tip(doc);
  tip.Show(u"正在生成位图数据... ....");
  KcDbObjectId block = database->currentSpaceId();
  if (block.isNull()) {
    block = database->modelSpace();
  }
  // This open tests whether the block is readable; it is closed again before entitiesOf opens the
  // same block for itself.
  KcDbObjectPointer<KcDbBlockTableRecord> record(block, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  record->close();
  KvDIBSectionDC pixels;
  if (!pixels.Create(width, height) || pixels.Data() == nullptr) {
    Kv::ErrObj().Set2(u"内存不够");
    return false;
  }
  if (!Kv::DrawEnitysToDcImp(pixels.GetDC(), database, entitiesOf(block), width, height, haveColour ? &colour : nullptr,
                             x1, y1, x2, y2)) {
    return false;
  }
  tip.Show(u"正在保存位图文件数据... ....");
  return options.m_encoded == 1 ? SaveEncoded(pixels, options) : SaveBmp(pixels, options);
}

// Tests the path itself because SaveBitmapEncoded answers false for an empty one without setting a
// text.
bool CDwg2BmpOpt::SaveEncoded(const KvDIBSectionDC& bitmap, const CDwg2BmpOpt& options) {
  if (options.m_path.IsEmpty()) {
    Kv::ErrObj().Set2(kEmptyPath);
    return false;
  }
  return SaveBitmapEncoded(options.m_path, bitmap);
}

bool CDwg2BmpOpt::SaveBmp(const KvDIBSectionDC& bitmap, const CDwg2BmpOpt& options) {
  if (options.m_path.IsEmpty()) {
    Kv::ErrObj().Set2(kEmptyPath);
    return false;
  }
  if (!SaveBitmapBmp(options.m_path, bitmap)) {
    Kv::ErrObj().Set1(u"创建文件:%s失败", options.m_path.GetString());
    return false;
  }
  return true;
}

bool SaveBitmapEncoded(const CString& path, const KvDIBSectionDC& bitmap) {
  return !path.IsEmpty() && TarvoPictureFile::SaveEncoded(bitmap, path, isPng(path));
}

bool SaveBitmapBmp(const CString& path, const KvDIBSectionDC& bitmap) {
  return !path.IsEmpty() && TarvoPictureFile::SaveBmp(bitmap, path);
}

// Shares isPng with SaveBitmapEncoded, so the reported type and the written one follow the same
// rule.
CString EncodedMimeOf(const CString& path) { return isPng(path) ? u"image/png" : u"image/jpeg"; }

int FindEncoderByMime(const CString& mime) { return TarvoPictureFile::EncoderIndex(mime); }

// ---- the facade's members ----

int TarvoImageApi::WriteBmp(COcxDlg* control, CString path, int width, int height, unsigned long* background) {
  CDwg2BmpOpt options;
  options.m_path = path;
  options.m_encoded = 0;
  // The colour is copied because unsigned long and COLORREF need not be the same type or size. A
  // null background is passed on as null, since a 0 in its place would mean black.
  const COLORREF colour = background != nullptr ? static_cast<COLORREF>(*background) : 0;
  return CDwg2BmpOpt::WriteExtents(control, options, width, height, background != nullptr ? &colour : nullptr) ? 1 : 0;
}

int TarvoImageApi::WriteJpg(COcxDlg* control, CString path, int width, int height, unsigned long* background) {
  // AskFile fills this function's own copy of path, so the caller's string is unchanged; when it
  // answers false the call ends here, before anything is rendered. Choosing a name ending in png
  // writes a PNG, as the extension decides.
  if (path.IsEmpty()) {
    // No path: the user names the picture.
    KvFileCommands::FileDialogRequest request;
    request.open = false;
    request.filter = u"jpg(*.jpg) | *.jpg | png(*.png) | *.png||";
    request.extension = u"jpg";
    if (!KvFileCommands::AskFile(request, path) || path.IsEmpty()) {
      return 0;
    }
  }
  CDwg2BmpOpt options;
  options.m_path = path;
  options.m_encoded = 1;
  const COLORREF colour = background != nullptr ? static_cast<COLORREF>(*background) : 0;
  return CDwg2BmpOpt::WriteExtents(control, options, width, height, background != nullptr ? &colour : nullptr) ? 1 : 0;
}
