// A small host the installer's tests put into the installed folder and run from there: Windows loads
// the libraries beside a program first, so the control core, its plug-ins and the bridge it starts
// are the installed ones. It starts the control system with a control window, reads the drawing,
// loads the toolbar files of its folder, writes its picture, loads the language file's languages,
// and writes a report: the folder each of the system's modules was loaded from ("module NAME:
// FOLDER"), each toolbar with its count of buttons and separators ("toolbar NAME: COUNT"), the texts
// of each language ("language CODE: COUNT", -1 when it did not load), the command aliases read at
// start-up ("aliases: COUNT"), then every debug line of the start-up, the read and the shut-down.
//   TarvoXInstallHost REPORT DRAWING PICTURE.bmp
// Exits 0 when the drawing was read and its picture written, else 1 (the report says what failed).
#include "tools/host/win/HostWindowSession.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoLanguage.h"
#include "control/window/CToolBarManager.h"

#include "drawing/document/KvQuickCommand.h"

#include "afx/core/afxhost.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

//! The modules whose folders the report gives: the control core, the libraries it starts, the
//! plug-ins.
constexpr const wchar_t* kModules[] = {L"Tarvo52.dll",    L"KvArx52.dll",         L"KvKernel52.dll", L"KvDwg52.dll",
                                       L"KvDxf52.dll",    L"KvFile52.dll",        L"KvKvxDbg52.kvx", L"KvEdit52.kvx",
                                       L"Showcase52.kvx", L"KvExpressTools52.kvx"};

std::wstring moduleFolder(const wchar_t* module) {
  wchar_t path[MAX_PATH] = {};
  HMODULE handle = ::GetModuleHandleW(module);
  if (!handle || !::GetModuleFileNameW(handle, path, MAX_PATH)) {
    return L"(not loaded)";
  }
  std::wstring text(path);
  return text.substr(0, text.find_last_of(L'\\'));
}

CString fromWide(const wchar_t* text) { return CString(reinterpret_cast<const char16_t*>(text)); }

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (!argv || argc != 4) {
    std::fprintf(stderr, "usage: TarvoXInstallHost REPORT DRAWING PICTURE.bmp\n");
    return 2;
  }
  std::vector<CString> lines;
  AfxSetDebugOutputSink([&lines](const CString& text) { lines.push_back(text); });
  bool done = false;
  std::vector<CString> modules;
  {
    HostWindowSession session;
    CString error;
    if (!session.Open(fromWide(argv[2]), error)) {
      lines.push_back(u"open failed: " + error);
    } else if (Tarvo::ReLoadToolBars(session.Control(), nullptr, 1) != 1) {
      lines.push_back(u"toolbars failed");
    } else if (Tarvo::WriteBmp(session.Control(), fromWide(argv[3]), 640, 400, nullptr) != 1) {
      lines.push_back(u"picture failed");
    } else {
      done = true;
      for (const auto& [name, toolbar] : session.Control()->GetToolBarManager()->ToolBars()) {
        CString line;
        line.Format(u"toolbar %s: %d", name.GetString(), static_cast<int>(toolbar->buttons.size()));
        modules.push_back(line);
      }
      for (const XCHAR* code : {u"zh", u"en"}) {
        CString line;
        const bool loaded = Tarvo::LoadLanguage(code, CString());
        line.Format(u"language %s: %d", code, loaded ? static_cast<int>(TarvoLanguage::Get()->TextCount()) : -1);
        modules.push_back(line);
      }
      TarvoLanguage::Get()->Clear();
      CString aliases;
      aliases.Format(u"aliases: %d", static_cast<int>(Kv::QuickCommand().aliases().size()));
      modules.push_back(aliases);
    }
    for (const wchar_t* module : kModules) {
      modules.push_back(u"module " + fromWide(module) + u": " + fromWide(moduleFolder(module).c_str()));
    }
  }
  lines.insert(lines.begin(), modules.begin(), modules.end());
  AfxSetDebugOutputSink(AfxDebugOutputSink());
  std::FILE* report = _wfopen(argv[1], L"wb");
  if (!report) {
    return 1;
  }
  for (const CString& line : lines) {
    std::fprintf(report, "%s\n", line.ToUtf8().GetString());
  }
  std::fclose(report);
  return done ? 0 : 1;
}
