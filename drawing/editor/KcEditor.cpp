// KcEditor and KcEditorImp: the reactor list of the editor and its firing members.
#include "drawing/editor/KcEditor.h"

KCRX_DEFINE_MEMBERS(KcEditor, KcRxEvent, nullptr)
KCRX_DEFINE_MEMBERS(KcEditorImp, KcEditor, KcRxFamily::create<KcEditorImp>)

KcEditor::~KcEditor() = default;

KcEditorImp::~KcEditorImp() = default;

void KcEditorImp::addReactor(KcEditorReactor* reactor) { RegisterReactor(reactor); }

void KcEditorImp::removeReactor(KcEditorReactor* reactor) { RemoveReactor(reactor); }

void KcEditorImp::fireGripEditEnded(KcDbDatabase* database, KcDbObjectId entity, std::int32_t value) {
  ForEachReactor([&](KcEditorReactor* r) { r->gripEditEnded(database, entity, value); });
}

void KcEditorImp::fireGripEditCancelled(KcDbDatabase* database, KcDbObjectId entity, std::int32_t value) {
  ForEachReactor([&](KcEditorReactor* r) { r->gripEditCancelled(database, entity, value); });
}

void KcEditorImp::fireSelectModified(KcDbDatabase* database, const KcArray<KcDbObjectId>& first,
                                     const KcArray<KcDbObjectId>& second, bool flag, const KcGePoint3d* point1,
                                     const KcGePoint3d* point2) {
  ForEachReactor([&](KcEditorReactor* r) { r->selectModified(database, first, second, flag, point1, point2); });
}

void KcEditorImp::fireUnknownCommand(const XCHAR* command, KcArray<void*>* items) {
  ForEachReactor([&](KcEditorReactor* r) { r->unknownCommand(command, items); });
}

void KcEditorImp::fireCommandWillStart(const XCHAR* command) {
  ForEachReactor([&](KcEditorReactor* r) { r->commandWillStart(command); });
}

void KcEditorImp::fireCommandEnded(const XCHAR* command) {
  ForEachReactor([&](KcEditorReactor* r) { r->commandEnded(command); });
}

void KcEditorImp::fireCommandCancelled(const XCHAR* command) {
  ForEachReactor([&](KcEditorReactor* r) { r->commandCancelled(command); });
}

void KcEditorImp::fireCommandFailed(const XCHAR* command) {
  ForEachReactor([&](KcEditorReactor* r) { r->commandFailed(command); });
}

void KcEditorImp::fireTempOSmodeSettings(std::int32_t& mode) {
  ForEachReactor([&](KcEditorReactor* r) { r->tempOSmodeSettings(mode); });
}
