// KvTextEditors: the definitions of what KvTextEditors.h declares (described there).
#include "plugins/inspector/KvTextEditors.h"

namespace {

KvTextEditors* g_installed = nullptr;

}  // namespace

KvTextEditors::~KvTextEditors() {
  if (g_installed == this) {
    g_installed = nullptr;
  }
}

KvTextEditors* KvTextEditors::Installed() { return g_installed; }

void KvTextEditors::Install(KvTextEditors* editors) { g_installed = editors; }
