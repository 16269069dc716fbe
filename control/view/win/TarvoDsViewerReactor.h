// TarvoDsViewerReactor: the editor's listener of the embedded aerial views: after a command that
// changed the drawing, the aerial view of the active document's control takes the drawing's region
// again. One instance for the process, in the editor from start-up.
#pragma once

#include "drawing/editor/KcEditorReactor.h"

class TarvoDsViewerReactor : public KcEditorReactor {
 public:
  void commandEnded(const XCHAR* command) override;

  static TarvoDsViewerReactor& Instance();
};
