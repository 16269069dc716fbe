// The two per-document containers of the plug-in: the palettes (CObjectPropertyDialogContainer) and
// the double-click filters (CWinMsgContainer). A filter record is made for a document when its control
// window has been made; the message filter it installs comes with in-place text editing.
#pragma once

#include "plugins/inspector/AsdkDataManager.h"
#include "plugins/inspector/CObjectPropertyDialog.h"

class KcApDocument;

class CObjectPropertyDialogContainer : public AsdkDataManager<CObjectPropertyDialog*> {
 public:
  CObjectPropertyDialogContainer() = default;
  ~CObjectPropertyDialogContainer() override;

  //! A palette for the control that shows the document's database (not its window).
  CObjectPropertyDialog* createData(KcApDocument* document) override;
  void destroyData(CObjectPropertyDialog* palette) override;
};

//! The double-click filter of one document.
class CWinMsg {
 public:
  explicit CWinMsg(KcApDocument* document) : m_document(document) {}
  virtual ~CWinMsg() = default;
  KcApDocument* Document() const { return m_document; }

 private:
  KcApDocument* m_document;
};

class CWinMsgContainer : public AsdkDataManager<CWinMsg*> {
 public:
  CWinMsgContainer() = default;
  ~CWinMsgContainer() override;

  CWinMsg* createData(KcApDocument* document) override;
  void destroyData(CWinMsg* filter) override;
};
