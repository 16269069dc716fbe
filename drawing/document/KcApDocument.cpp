// KcApDocument: the editor API's document of a drawing.
#include "drawing/document/KcApDocument.h"

#include "drawing/document/KvDocArx.h"

KCRX_DEFINE_MEMBERS(KcApDocument, KcRxObject, nullptr)
KCRX_DEFINE_MEMBERS(KcApDocumentImp, KcApDocument, nullptr)

KcApDocument::~KcApDocument() = default;

KcDbDatabase* KcApDocument::database() const { return document() ? document()->DataBase() : nullptr; }

KcDbObjectId KcApDocument::getAcitveViewportId() const {
  return document() ? document()->GetAcitveViewportId() : KcDbObjectId::kNull;
}
