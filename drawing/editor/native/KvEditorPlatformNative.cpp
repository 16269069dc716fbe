// The editor's platform calls natively: views are not windows, so there is nothing to post to, no
// keyboard state and no screen.
#include "drawing/editor/KvEditorPlatform_p.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvMessageCycle.h"

#include <cmath>

namespace KvEditorPlatform {

// Answers for a build without windows: calls about handles, keys and marker drawing return fixed
// empty results, while the cursor position comes from the display's cursor manager and waiting
// input from the message cycle's source.
HWND ThreadMainWindow() { return nullptr; }

bool PostEscapeToView(KvDocBase*) { return false; }

bool IsShiftDown() { return false; }

HWND ViewWindow(KvDocBase*) { return nullptr; }

// True as soon as the document has a view, although ViewWindow still returns null for it.
bool HasViewWindow(KvDocBase* doc) { return doc != nullptr && doc->GetView() != nullptr; }

// Only rounds: (10.5, 3.2) becomes (11, 3), with no window offset added.
CPoint ViewToScreen(KvDocBase*, const KcGePoint2d& point) {
  return CPoint(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y)));
}

// A null document, display or manager gives false.
bool CursorInView(KvDocBase* doc, CPoint& point) {
  KvDisplay* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  KvCursorDrawManager* cursor = display != nullptr ? KvDisplay::GetCursorDrawManager(display) : nullptr;
  return cursor != nullptr && cursor->GetBakCursorPos(point);
}

bool IsMouseInputWaiting() {
  IKvMessageSource* source = Kv::MessageCycleManager()->GetMessageSource();
  return source != nullptr && source->HasPendingInput();
}

bool DrawMarker(CDC*, const KvOsmodeMarkerShape&, std::uint32_t) { return false; }

ViewClientDc::ViewClientDc(KvDisplay*) {}

ViewClientDc::~ViewClientDc() = default;

}  // namespace KvEditorPlatform
