// KcApDocument: the editor API's document of a drawing.
#include "drawing/document/KcApDocument.h"

#include "drawing/document/KvDocArx.h"

KcApDocument::~KcApDocument() = default;

KcDbDatabase* KcApDocument::database() const { return document() ? document()->DataBase() : nullptr; }
