// The map library's entry.
#include "map/KvMapModule.h"

#include "afx/core/afxhost.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace {

// Holds the one layer. The local static is made at first use, so it does not depend on the order
// in which other statics are set up.
std::unique_ptr<KvMapLayer>& Registered() {
  static std::unique_ptr<KvMapLayer> layer;
  return layer;
}

}  // namespace

namespace KvMapModule {

bool Init(const CString& folder, const CString& name) {
  // Any earlier layer goes first, so a failure further down leaves none registered, not the old
  // one.
  Uninit();
  CString path;
  path.Format(u"%s\\kvtzpath_%s.json", folder.GetString(), name.GetString());
  CString native = path;
#if !defined(_WIN32)
  native.Replace(u"\\", u"/");
  std::ifstream in(native.ToUtf8().GetString(), std::ios::binary);
#else
  std::ifstream in(reinterpret_cast<const wchar_t*>(native.GetString()), std::ios::binary);
#endif
  if (!in) {
    AfxOutputDebugString(u"KvMapBase52: no tile index " + path);
    return false;
  }
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  KvMapIndex index;
  CString error;
  if (!index.Read(json, error)) {
    AfxOutputDebugString(u"KvMapBase52: " + error);
    return false;
  }
  // The module keeps ownership; the control core gets a bare pointer.
  Registered() = std::make_unique<KvMapLayer>(std::move(index), folder);
  IKvMap::Init(Registered().get());
  return true;
}

void Uninit() {
  if (Registered()) {
    // The core must let go of that bare pointer before the layer is deleted.
    IKvMap::Uinit();
    Registered().reset();
  }
}

KvMapLayer* Layer() { return Registered().get(); }

}  // namespace KvMapModule
