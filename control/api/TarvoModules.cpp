// The module list "KCAD.RX" and the built-in plug-ins of start-up.
#include "control/api/TarvoModules.h"

#include "control/api/Tarvo.h"
#include "control/api/TarvoCorePlatform_p.h"

#include "drawing/runtime/KvModuleApi.h"

#include "kernel/core/KvKernelKv.h"

#include "base/CBiaoWJ.h"
#include "base/KvBaseDll.h"
#include "base/KvDebug.h"
#include "base/KvProcessFiles.h"

namespace TarvoModules {

namespace {

CString& TestFolder() {
  static CString folder;
  return folder;
}

// The plug-ins start-up names, in order, each with whether this tree builds it yet.
const BuiltInPlugin kBuiltInPlugins[] = {
    {u"KvEdit", true},
    {u"Showcase", true},
    {u"KvExpressTools", true},
    {u"Inspector", true},
};

}  // namespace

CString ControlFolder() { return TestFolder().IsEmpty() ? TarvoCorePlatform::ModuleFolder() : TestFolder(); }

void SetControlFolderForTests(const CString& folder) { TestFolder() = folder; }

bool ModuleFileName(const CString& row, CString& fileName) {
  fileName.Empty();
  CString name = row;
  name.Trim();
  if (name.IsEmpty() || name.FindOneOf(u"\\/:") >= 0 || name == u"." || name == u"..") {
    return false;
  }
  if (name.Find(u'.') < 0) {
    name += u"52.kvx";
  }
  name.MakeUpper();
  fileName = name;
  return true;
}

bool LoadFromControlFolder(const CString& row) {
  CString fileName;
  if (!ModuleFileName(row, fileName)) {
    return false;
  }
  const CString folder = ControlFolder();
  if (folder.IsEmpty() || !Kv::IsFileExist((folder + u"\\" + fileName).GetString(), false)) {
    return false;
  }
  // The loader looks in the kernel's search folder first: for this load that folder is the control's,
  // where the module was just found, so no other folder is reached.
  const CString previous = Kv::GetSearchPath();
  Kv::SetSearchPath(folder);
  const bool loaded = Kv::kcrxLoadModule(fileName.GetString(), false, false);
  Kv::SetSearchPath(previous);
  return loaded;
}

void LoadModuleList() {
  if (Kv::isServerMode()) {
    return;
  }
  CString path;
  path.Format(u"%s\\KCAD.RX", ControlFolder().GetString());
  CBiaoWJ file;
  if (!file.Open(path.GetString())) {
    return;
  }
  CStringArray rows;
  file.GetAllRow(rows);
  file.Close();
  for (int i = 0; i < rows.GetSize(); ++i) {
    const CString& row = rows[i];
    if (LoadFromControlFolder(row)) {
      Kv::BugObj().Out(u"加载 %s模块成功... ...", row.GetString());
    } else {
      Kv::BugObj().Out(u"加载 %s模块失败... ...", row.GetString());
    }
  }
}

const BuiltInPlugin* BuiltInPlugins(int& count) {
  count = static_cast<int>(sizeof(kBuiltInPlugins) / sizeof(kBuiltInPlugins[0]));
  return kBuiltInPlugins;
}

void LoadBuiltInPlugins() {
  for (const BuiltInPlugin& plugin : kBuiltInPlugins) {
    if (!plugin.built) {
      Kv::BugObj().Out(u"跳过 %s模块: 尚未构建", plugin.name);
      continue;
    }
    // Like the rows of the module list, a built-in plug-in is taken from the control's folder only.
    if (LoadFromControlFolder(plugin.name)) {
      Kv::BugObj().Out(u"加载 %s模块成功... ...", plugin.name);
    } else {
      Kv::BugObj().Out(u"加载 %s模块失败... ...", plugin.name);
    }
  }
}

}  // namespace TarvoModules

void LoadKcadRxModules() { TarvoModules::LoadModuleList(); }
