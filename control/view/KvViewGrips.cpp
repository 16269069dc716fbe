// The grip seam of the view tools and its no-op default.
#include "control/view/KvViewGrips.h"

namespace {
// Sends every grip request through one module-wide pointer that Install sets. While it is null,
// Installed falls back to a plain base-class object whose methods change nothing and report an
// empty view.
KvViewGrips* g_installed = nullptr;
}  // namespace

KvViewGrips::~KvViewGrips() = default;

void KvViewGrips::CollectGripEntities(KvDocBase*, std::set<KcDbObjectId>&) {}
void KvViewGrips::AddEntityGrips(KvDocBase*, const KcDbObjectId&, const std::set<KcDbObjectId>&) {}
void KvViewGrips::RemoveEntityGrips(KvDocBase*, const KcDbObjectId&) {}
void KvViewGrips::ClearGrips(KvDocBase*) {}
bool KvViewGrips::HasNoGrips(KvDocBase*) { return true; }
int KvViewGrips::GripCount(KvDocBase*) { return 0; }
void KvViewGrips::AddExEntity(KvDocBase*, const KcDbObjectId&) {}
void KvViewGrips::RemoveExEntity(KvDocBase*, const KcDbObjectId&) {}
bool KvViewGrips::HasNoExEntities(KvDocBase*) { return true; }
void KvViewGrips::RecomputeExFrame(KvDocBase*) {}
void KvViewGrips::ClearEx(KvDocBase*) {}

KvViewGrips& KvViewGrips::Installed() {
  // Built on the first call even when grips are installed, so a later Install(nullptr) has it
  // ready at an unchanging address.
  static KvViewGrips none;
  return g_installed != nullptr ? *g_installed : none;
}

void KvViewGrips::Install(KvViewGrips* grips) { g_installed = grips; }
