// KcEditor and KcEditorImp: the reactor list of the editor and its firing members.
#include "drawing/editor/KcEditor.h"

// Passes editing events on to the registered reactors. Registration and removal go to the
// reactor-control base, and each firing member hands ForEachReactor a lambda that calls the
// matching reactor method with the arguments it received. The grip and selection members return
// true whatever the reactors do. Selection delivery is guarded against re-entry, and the
// object-snap event passes one changeable value along the list.
KCRX_DEFINE_MEMBERS(KcEditor, KcRxEvent, nullptr)
KCRX_DEFINE_MEMBERS(KcEditorImp, KcEditor, KcRxFamily::create<KcEditorImp>)

KcEditor::~KcEditor() = default;

KcEditorImp::~KcEditorImp() = default;

void KcEditorImp::addReactor(KcEditorReactor* reactor) { RegisterReactor(reactor); }

void KcEditorImp::removeReactor(KcEditorReactor* reactor) { RemoveReactor(reactor); }

bool KcEditorImp::FireGripEditEnded(KcDbDatabase* database, KcDbObjectId entity, std::int32_t value) {
  ForEachReactor([&](KcEditorReactor* r) { r->gripEditEnded(database, entity, value); });
  return true;
}

bool KcEditorImp::FireGripEditCancelled(KcDbDatabase* database, KcDbObjectId entity, std::int32_t value) {
  ForEachReactor([&](KcEditorReactor* r) { r->gripEditCancelled(database, entity, value); });
  return true;
}

bool KcEditorImp::FireSelectModified(KcDbDatabase* database, const KcArray<KcDbObjectId>& first,
                                     const KcArray<KcDbObjectId>& second, bool flag, const KcGePoint3d* point1,
                                     const KcGePoint3d* point2) {
  // One delivery at a time, process-wide: a reactor that changes the selection while it hears the
  // change starts no second round.
  static bool s_delivering = false;
  // A nested call also returns true, so its caller cannot tell that nobody heard it. The flag is
  // static and therefore shared by all editor objects.
  if (s_delivering) {
    return true;
  }
  s_delivering = true;
  ForEachReactor([&](KcEditorReactor* r) { r->selectModified(database, first, second, flag, point1, point2); });
  s_delivering = false;
  return true;
}

void KcEditorImp::FireUnknownCommand(const XCHAR* command, KcArray<void*>* items) {
  // All reactors get the same array pointer, so what one puts into the array the next one finds
  // there.
  ForEachReactor([&](KcEditorReactor* r) { r->unknownCommand(command, items); });
}

void KcEditorImp::FireCommandWillStart(const XCHAR* command) {
  ForEachReactor([&](KcEditorReactor* r) { r->commandWillStart(command); });
}

void KcEditorImp::FireCommandEnded(const XCHAR* command) {
  ForEachReactor([&](KcEditorReactor* r) { r->commandEnded(command); });
}

void KcEditorImp::FireCommandCancelled(const XCHAR* command) {
  ForEachReactor([&](KcEditorReactor* r) { r->commandCancelled(command); });
}

void KcEditorImp::FireCommandFailed(const XCHAR* command) {
  ForEachReactor([&](KcEditorReactor* r) { r->commandFailed(command); });
}

void KcEditorImp::FireTempOSmodeSettings(std::int32_t& mode) {
  // The mode goes by reference: if it enters as 1 and the first reactor sets 2, the second sees 2
  // and the caller gets back whatever the last one left.
  ForEachReactor([&](KcEditorReactor* r) { r->tempOSmodeSettings(mode); });
}
