// KvTextEditorsWin: the plug-in's text dialogs on Windows: the single-line dialog and the multi-line
// editor, each run modally over the active control's window with the plug-in's resources pushed.
#pragma once

#include "plugins/inspector/KvTextEditors.h"

class KvTextEditorsWin : public KvTextEditors {
 public:
  bool EditString(CString& text) override;
  bool EditMText(KcDbDatabase& database, KcDbMText& mtext, const MTextOptions& options) override;
};
