// SpreadsheetFunctions: the definitions of what SpreadsheetFunctions.h declares (described there).
#include "plugins/showcase/SpreadsheetFunctions.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "drawing/complex/KcDbOle2Frame.h"
#include "drawing/complex/KvOlePresentation.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"

#include "afx/core/afxfile.h"
#include "afx/core/afxtime.h"
#include "base/KvProcessFiles.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace Showcase {
namespace {

//! The path of a file no file has yet: the stem, "-" and the first free counter, ".xls".
CString UniqueSpreadsheetPath(const CString& folder) {
  std::tm parts{};
  const bool known = CTime::GetCurrentTime().GetLocalTm(&parts) != nullptr;
  const CString stem = SpreadsheetNameStem(folder, known ? &parts : nullptr);
  CString path;
  CFileStatus status;
  for (int n = 1;; ++n) {
    path.Format(u"%s-%d.xls", stem.GetString(), n);
    if (!CFile::GetStatus(path, status)) {
      return path;
    }
  }
}

bool HoldsWorkbook(const unsigned char* bytes, long length) {
  const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : 0;
  return KvOleCompoundFileHasRootStream(bytes, size, u"Workbook") ||
         KvOleCompoundFileHasRootStream(bytes, size, u"Book");
}

//! Writes the frame's compound document as the file at `path` (any file there deleted first) when it
//! holds a workbook; whether a file is at the path afterwards.
bool StoreOleSpreadsheet(const CString& path, const unsigned char* bytes, long length) {
  afx::wremove(path);
  if (HoldsWorkbook(bytes, length)) {
    if (std::FILE* file = afx::wfopen(path, "wb")) {
      const bool whole =
          std::fwrite(bytes, 1, static_cast<std::size_t>(length), file) == static_cast<std::size_t>(length);
      if (std::fclose(file) != 0 || !whole) {
        afx::wremove(path);
      }
    }
  }
  CFileStatus status;
  return CFile::GetStatus(path, status) != FALSE;
}

//! Whether the frame's rectangle (its upper right and lower left corners) holds the point.
bool FrameHolds(const KcDbOle2Frame& frame, const KcGePoint3d& point) {
  KcRectangle3d rectangle;
  frame.position(rectangle);
  const KcGePoint3d& high = rectangle.corners[1];
  const KcGePoint3d& low = rectangle.corners[2];
  return low.x <= point.x && point.x <= high.x && low.y <= point.y && point.y <= high.y;
}

//! The files of the current space's frames (those holding `point` when given), in `folder`.
std::vector<CString> CollectOleSpreadsheets(const std::optional<KcGePoint3d>& point, const CString& folder) {
  std::vector<CString> paths;
  const KcArray<KcDbObjectId> ids = CurrentSpaceEntities(u"OLE");
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbOle2Frame> frame(ids[i], KcDb::kForRead);
    if (frame.openStatus() != Kcad::eOk || (point && !FrameHolds(*frame.object(), *point))) {
      continue;
    }
    unsigned char* bytes = nullptr;
    long length = 0;
    frame->getCompoundDocument(&bytes, &length);
    const CString path = UniqueSpreadsheetPath(folder);
    if (StoreOleSpreadsheet(path, bytes, length)) {
      paths.push_back(path);
    }
    std::free(bytes);
  }
  return paths;
}

bool AnswerPaths(const std::vector<CString>& paths, KvResbuf* result) {
  for (const CString& path : paths) {
    result->AddString(path.GetString());
  }
  return !paths.empty();
}

}  // namespace

CString SpreadsheetNameStem(const CString& folder, const std::tm* local) {
  CString stem = folder.IsEmpty() ? Kv::GetTempPathW() : folder + u"\\";
  CString time;
  if (local != nullptr) {
    time.Format(u"%d%d%d%d%d", local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_min, local->tm_sec);
  } else {
    time.Format(u"%d%d%d%d%d", 0, 0, 0, -1, -1);
  }
  return stem + time;
}

bool GetExcel(KvResbuf* /*arguments*/, KvResbuf* result) {
  return AnswerPaths(CollectOleSpreadsheets({}, CString()), result);
}

bool SearchAllExcel(KvResbuf* arguments, KvResbuf* result) {
  CString folder;
  arguments->AtString(0, folder);
  return AnswerPaths(CollectOleSpreadsheets({}, folder), result);
}

bool SearchExcel(KvResbuf* arguments, KvResbuf* result) {
  KcGePoint3d point;
  arguments->AtPoint(0, point);
  const std::vector<CString> paths = CollectOleSpreadsheets(point, CString());
  if (paths.empty()) {
    return false;
  }
  result->AddString(paths.front().GetString());
  return true;
}

}  // namespace Showcase
