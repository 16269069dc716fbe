// KvTextEditors: the two text dialogs of the plug-in as the editing steps see them: the single-line
// dialog on a string and the multi-line editor on a text entity. The module installs its dialogs at
// load and takes them off at unload; without an installed editor nothing opens and every edit counts
// as cancelled (natively the tests install their own).
#pragma once

#include "afx/core/afxstr.h"

class KcDbDatabase;
class KcDbMText;

class KvTextEditors {
 public:
  //! How the multi-line editor treats the text it edits.
  struct MTextOptions {
    bool setWidth = false;      //!< on OK also set the width from the length of the contents
    bool applyColor = false;    //!< a colour chosen is set on the text at once
    bool singleHeight = false;  //!< one height for all characters
  };

  KvTextEditors() = default;
  virtual ~KvTextEditors();
  KvTextEditors(const KvTextEditors&) = delete;
  KvTextEditors& operator=(const KvTextEditors&) = delete;

  //! The single-line dialog on `text`; true at OK, with what the user typed in `text` (maybe empty).
  virtual bool EditString(CString& text) = 0;
  //! The multi-line editor on `mtext` of `database`; true at OK (the text then holds the edit).
  virtual bool EditMText(KcDbDatabase& database, KcDbMText& mtext, const MTextOptions& options) = 0;

  //! The editors in use (null: none).
  static KvTextEditors* Installed();
  //! `editors` in use from now on; null takes them off.
  static void Install(KvTextEditors* editors);
};
