// KcApDocument: the editor API's document of a drawing.
#include "drawing/document/KcApDocument.h"

#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KcEdInputPointManagerImp.h"

KCRX_DEFINE_MEMBERS(KcApDocument, KcRxObject, nullptr)
KCRX_DEFINE_MEMBERS(KcApDocumentImp, KcApDocument, nullptr)

KcApDocument::~KcApDocument() = default;

KcDbDatabase* KcApDocument::database() const { return document() ? document()->DataBase() : nullptr; }

KcDbObjectId KcApDocument::getAcitveViewportId() const {
  return document() ? document()->GetAcitveViewportId() : KcDbObjectId::kNull;
}

KcApDocumentImp::KcApDocumentImp(KvDocArx* document)
    : m_pDocument(document), m_pInputPointManager(std::make_unique<KcEdInputPointManagerImp>(this)) {}

KcApDocumentImp::~KcApDocumentImp() = default;

KcEdInputPointManager* KcApDocumentImp::inputPointManager() const { return m_pInputPointManager.get(); }
