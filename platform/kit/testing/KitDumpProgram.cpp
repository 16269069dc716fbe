#include "KitDumpProgram.h"

#include "KitDump.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdError.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"

namespace {

constexpr const char* kUsage =
    "usage: kitdump [--no-handles] FILE\n"
    "Prints what the kit reads from the drawing FILE (DWG or DXF), one line per record, object and entity.\n";

std::string utf8(const OdString& text) { return std::string(text.toUtf8().view()); }

}  // namespace

int kitDumpRun(const std::vector<OdString>& args, std::string& out, std::string& err) {
  KitDumpOptions options;
  OdString file;
  int files = 0;
  for (const OdString& arg : args) {
    if (arg == OdString(u"-h") || arg == OdString(u"--help")) {
      out += kUsage;
      return 0;
    }
    if (arg == OdString(u"--no-handles")) {
      options.handles = false;
    } else if (arg.view().size() > 1 && arg.view()[0] == u'-') {
      err += "kitdump: unknown option " + utf8(arg) + "\n" + kUsage;
      return 2;
    } else {
      file = arg;
      ++files;
    }
  }
  if (files != 1 || file.isEmpty()) {
    err += std::string(files > 1 ? "kitdump: give one file\n" : "kitdump: no file given\n") + kUsage;
    return 2;
  }
  const bool initialised = odrxIsInitialized();
  OdStaticRxObject<ExSystemServices> system;
  if (!initialised) {
    odrxInitialize(&system);
  }
  int code = 0;
  {
    OdStaticRxObject<ExHostAppServices> host;
    try {
      OdDbDatabasePtr db = host.readFile(file);
      out += kitDump(db.get(), options);
    } catch (const OdError& error) {
      err += "kitdump: cannot read " + utf8(file) + ": " + utf8(error.description()) + "\n";
      code = 1;
    }
  }
  if (!initialised) {
    odrxUninitialize();
  }
  return code;
}
