// KcDbDxfFiler: the default answers of the positioning operations.
#include "drawing/database/KcDbDxfFiler.h"

KCRX_DEFINE_MEMBERS(KcDbDxfFiler, KcRxObject, nullptr)

KcDbDxfFiler::~KcDbDxfFiler() = default;

Kcad::ErrorStatus KcDbDxfFiler::pushBackItem() { return Kcad::eNotProvidedByBase; }

bool KcDbDxfFiler::atEOF() { return false; }

bool KcDbDxfFiler::atSubclassData(const XCHAR*) { return false; }

bool KcDbDxfFiler::atExtendedData() { return false; }

bool KcDbDxfFiler::atEndOfObject() { return false; }

void KcDbDxfFiler::haltAtClassBoundries(bool) {}

Kcad::ErrorStatus KcDbDxfFiler::writeEmbeddedObjectStart() { return Kcad::eNotProvidedByBase; }

bool KcDbDxfFiler::atEmbeddedObjectStart() { return false; }
