// What the zoom, pan and key tools share: the document's current viewport record and view data,
// world points of view pixels, the undo mark of a view step, the cursor kinds of the shared cursor
// set, the status tip and the enable flags the facade keeps in the document's IntelliCmdDocData.
#pragma once

#include "control/commands/IntelliCmdDocData.h"

#include "drawing/database/KcDbPrvDisplayDataType.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afx.h"
#include "geometry/KcGePoint2d.h"

#include "kernel/core/KvSystemEventReactor.h"

#include <cstdint>
#include <memory>

class KcDbDatabase;
class KvDocArx;
class KvDisplay;
class KvDocBase;
class KvSpecialCursor;
class KvViewData;

namespace ZoomPanKit {

//! Indices of the shared cursor set (KvResourcesManager) the tools show.
enum CursorIndex : int {
  kZoomCursor = 0,          // resource 4013
  kShrinkLimitCursor = 1,   // 4011
  kEnlargeLimitCursor = 2,  // 4012
  kPanCursor = 3,           // 4003
};

//! The kinds of previous view a zoom and a pan leave.
constexpr PrvDisplayDataType kPrvZoom = static_cast<PrvDisplayDataType>(1);
constexpr PrvDisplayDataType kPrvPan = static_cast<PrvDisplayDataType>(2);

KvDocArx* Arx(KvDocBase* doc);
KcDbDatabase* Database(KvDocBase* doc);
//! The current viewport record of the document's database (null id without one).
KcDbObjectId CurrentViewport(KvDocBase* doc);
//! The view data of the document's current display, or null.
KvViewData* View(KvDocBase* doc);
//! The drawing point under view pixel `pixel` (the pixel itself without a view).
KcGePoint2d World(KvDocBase* doc, const KcGePoint2d& pixel);
//! The document is gone or closing in a hurry.
bool IsClosing(KvDocBase* doc);
//! The tool's enable flag in the document's set (false without one).
bool IsEnabled(KvDocBase* doc, IntelliCmdDocData::Tool tool);
//! Marks the database's undo record with a view step named `name`.
void MarkUndo(KvDocBase* doc, PCXSTR name, std::uint32_t flag);
//! The cursor of the shared set's `index` becomes the document's current cursor and is shown.
void SetCursorIndex(KvDocBase* doc, int index);
//! The cursor of the shared set with resource id `resourceId` (the pan limits' cursors).
void SetCursorResource(KvDocBase* doc, int resourceId);
HCURSOR CurrentCursor(KvDocBase* doc);
//! `cursor`, or the view cursor manager's default when null, becomes current and is shown.
void RestoreCursor(KvDocBase* doc, HCURSOR cursor);
//! The tip text on the document's status face, whose observers are told.
void ShowTip(KvDocBase* doc, const CString& tip);
//! Repaints the document's view.
void Redraw(KvDocBase* doc);

//! A tool's special cursor on the document's display; it goes before its display does (a document
//! closing while the tool runs), since it puts the display's cursor back when it goes.
class ToolCursor : public KvSystemEventReactor {
 public:
  ToolCursor();
  ~ToolCursor() override;
  ToolCursor(const ToolCursor&) = delete;
  ToolCursor& operator=(const ToolCursor&) = delete;

  //! A special cursor of `kind` on the document's display in place of the one held (none without a
  //! display).
  void Set(KvDocBase* doc, int kind);
  //! The cursor goes and puts the display's cursor back.
  void Reset();
  //! The cursor goes and leaves the display's cursor as it is.
  void ResetKeeping();
  bool IsSet() const { return m_pCursor != nullptr; }
  void BeginDestoryDispalyHandle(KvDisplay* display) override;

 private:
  std::unique_ptr<KvSpecialCursor> m_pCursor;
  KvDisplay* m_pDisplay = nullptr;
};

}  // namespace ZoomPanKit
