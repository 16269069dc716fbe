// KvDisplayDataControl: the base control, which does nothing, and the document display finder.
#include "drawing/database/KvDisplayDataControl.h"

namespace {

KvDocumentDisplayFinder g_finder = nullptr;

}  // namespace

KvDisplayDataControl::~KvDisplayDataControl() = default;

void KvDisplayDataControl::onModify(std::uint32_t /*code*/) {}

void KvDisplayDataControl::onClose() {}

void KvDisplayDataControl::SetDocumentDisplayFinder(KvDocumentDisplayFinder finder) { g_finder = finder; }

bool KvDisplayDataControl::FindDocumentDisplay(KcDbDatabase* database, KvDocumentDisplay& out) {
  out = KvDocumentDisplay();
  return database && g_finder && g_finder(database, out) && out.display;
}
