// The per-document containers: the definitions of what InspectorContainers.h declares (described there).
#include "plugins/inspector/InspectorContainers.h"

#include "control/api/Tarvo.h"

#include "drawing/document/KcApDocument.h"

// Makes and deletes the palette and the double-click filter of each document, both built for the
// control found through the document's database. Both destructors call withdraw() themselves,
// while virtual calls still reach the overrides here.
CObjectPropertyDialogContainer::~CObjectPropertyDialogContainer() { withdraw(); }

CObjectPropertyDialog* CObjectPropertyDialogContainer::createData(KcApDocument* document) {
  KcDbDatabase* database = document != nullptr ? document->database() : nullptr;
  return new CObjectPropertyDialog(database != nullptr ? Tarvo::GetOcxHandleFormDatabase(database) : nullptr);
}

void CObjectPropertyDialogContainer::destroyData(CObjectPropertyDialog* palette) { delete palette; }

CWinMsgContainer::~CWinMsgContainer() { withdraw(); }

CWinMsg* CWinMsgContainer::createData(KcApDocument* document) {
  KcDbDatabase* database = document != nullptr ? document->database() : nullptr;
  // Without a document or database the filter starts with a null control, which its Install can
  // supply later.
  return new CWinMsg(database != nullptr ? Tarvo::GetOcxHandleFormDatabase(database) : nullptr);
}

void CWinMsgContainer::destroyData(CWinMsg* filter) { delete filter; }
