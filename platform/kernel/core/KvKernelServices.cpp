// Build information, language lookup and the tile-service settings.
#include "kernel/core/KvKernelKv.h"

#include "kernel/core/KvKernelPlatform_p.h"
#include "kernel/core/KvKernelState_p.h"

#ifndef KV_KERNEL_SOURCE_TAG
// Used when the build defines no tag; GetBulidInformation decodes whichever value applies as
// UTF-8.
#  define KV_KERNEL_SOURCE_TAG "unknown"
#endif

using kvkernel::State;

namespace Kv {

CString GetBulidName() { return State().buildName; }

// Points into the stored name instead of copying it, so a caller that keeps the text longer needs
// GetBulidName.
PCXSTR _GetBulidName() { return State().buildName.GetString(); }

void SetBulidName(const CString& name) { State().buildName = name; }

void GetBulidVersion(int& major, int& minor) {
  major = 52;
  minor = 0;
}

void GetBulidInformation(CString& name, CString& description, CString& sourceTag) {
  name = State().buildName;
  description = u"Tarvo 2D drawing control";
  sourceTag = CString::FromUtf8(KV_KERNEL_SOURCE_TAG);
}

// The callback's answer counts only when it is non-null and non-empty. A null key skips the
// lookup, so `def` is used then too.
CString GetLanguageString(const char* key, PCXSTR def) {
  IKernel* kernel = State().kernel.get();
  if (kernel != nullptr && key != nullptr) {
    PCXSTR text = kernel->LanguageText(key, def);
    if (text != nullptr && text[0] != 0) {
      return CString(text);
    }
  }
  return CString(def);
}

// `key` starts empty, so a callback object that leaves it untouched gets the same "zh" as having
// no object.
CString GetLanguageKey() {
  IKernel* kernel = State().kernel.get();
  if (kernel != nullptr) {
    CString key;
    kernel->LanguageKey(key);
    if (!key.IsEmpty()) {
      return key;
    }
  }
  return CString(u"zh");
}

void SetProcessTzServer(CString server) { State().processTzServer = server; }

void SetDownloadTzServer(CString server) { State().downloadTzServer = server; }

CString GetProcessTzServer() { return State().processTzServer; }

CString GetDownloadTzServer() { return State().downloadTzServer; }

// The path is returned whether or not the folder could be created, so a caller learns of a failure
// only when it opens a file there.
std::string GetKvTzTmpFileDir() {
  const CString folder = kvkernel::platform::TempFolder() + u"\\KvTz";
  kvkernel::platform::CreateFolder(folder);
  return std::string(folder.ToAnsi(SystemCodePage()).GetString());
}

}  // namespace Kv
