// A plug-in for the tests: a creatable class, a class that shadows a name the test program also
// defines, and entry points that make it an extension library of the current module state.
#include "afx/core/afxstate.h"

#if defined(_WIN32)
#  define KV_PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#  define KV_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace kvplugin {

class KvPluginWidget : public CObject {
  DECLARE_DYNCREATE(KvPluginWidget)

 public:
  KvPluginWidget() = default;
};
IMPLEMENT_DYNCREATE(KvPluginWidget, CObject)

// The test program defines a class of this name too; while the plug-in is loaded, its record wins.
class KvShadowed : public CObject {
  DECLARE_DYNCREATE(KvShadowed)

 public:
  KvShadowed() = default;
};
IMPLEMENT_DYNCREATE(KvShadowed, CObject)

AFX_EXTENSION_MODULE g_extension;

}  // namespace kvplugin

//! The plug-in's extension record, for the tests to inspect.
KV_PLUGIN_EXPORT AFX_EXTENSION_MODULE* KvPluginExtension() { return &kvplugin::g_extension; }

//! Start-up of an extension library: record the module and join the current module state.
KV_PLUGIN_EXPORT BOOL KvPluginAttach() {
  if (!AfxInitExtensionModule(kvplugin::g_extension, afx::ThisModule())) return FALSE;
  new CDynLinkLibrary(kvplugin::g_extension);
  return TRUE;
}

KV_PLUGIN_EXPORT void KvPluginDetach() { AfxTermExtensionModule(kvplugin::g_extension); }
