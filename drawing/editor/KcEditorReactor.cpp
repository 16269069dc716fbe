// KcEditorReactor: the empty default events.
#include "drawing/editor/KcEditorReactor.h"

// Gives every editor event an empty body, so a listener overrides only those it needs and the
// editor can call any event on any reactor.
KCRX_DEFINE_MEMBERS(KcEditorReactor, KcRxEventReactor, nullptr)

KcEditorReactor::~KcEditorReactor() = default;

void KcEditorReactor::gripEditEnded(KcDbDatabase*, KcDbObjectId, std::int32_t) {}
void KcEditorReactor::gripEditCancelled(KcDbDatabase*, KcDbObjectId, std::int32_t) {}
void KcEditorReactor::selectModified(KcDbDatabase*, const KcArray<KcDbObjectId>&, const KcArray<KcDbObjectId>&, bool,
                                     const KcGePoint3d*, const KcGePoint3d*) {}
void KcEditorReactor::unknownCommand(const XCHAR*, KcArray<void*>*) {}
void KcEditorReactor::commandWillStart(const XCHAR*) {}
void KcEditorReactor::commandEnded(const XCHAR*) {}
void KcEditorReactor::commandCancelled(const XCHAR*) {}
void KcEditorReactor::commandFailed(const XCHAR*) {}
// Leaving the reference untouched passes the mode on unchanged, so a listener without interest
// does not disturb the others.
void KcEditorReactor::tempOSmodeSettings(std::int32_t&) {}
