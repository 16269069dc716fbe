#include "KitDumpProgram.h"

#include "KitDump.h"
#include "KitFixtures.h"
#include "kit/OdDbAuditInfo.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDxfR12.h"
#include "kit/OdError.h"
#include "kit/OdRxInit.h"
#include "kit/OdRxSystemServices.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"

#include <cstdlib>

namespace {

constexpr const char* kUsage =
    "usage: kitdump [--no-handles] [--counts | --check VERSION] [--recover] FILE\n"
    "       kitdump --write OUT VERSION [--binary] [--thumbnail] (FILE | --fixture tables|blocks|entities|dictionaries|annotations)\n"
    "Prints what the kit reads from the drawing FILE (DWG or DXF), one line per record, object and entity;\n"
    "with --counts only the entity counts (model space, all blocks, blocks, layers, per type in layouts);\n"
    "with --check the values the DXF validation compares for files written in VERSION (a number, 23 to 33).\n"
    "--write reads FILE (or builds a fixture) and writes it as DXF of VERSION to OUT.\n";

std::string utf8(const OdString& text) { return std::string(text.toUtf8().view()); }

}  // namespace

int kitDumpRun(const std::vector<OdString>& args, std::string& out, std::string& err) {
  KitDumpOptions options;
  bool counts = false;
  bool recover = false;
  bool binary = false;
  bool thumbnail = false;
  int checkVersion = 0;
  int writeVersion = 0;
  OdString writeTo;
  OdString fixture;
  OdString file;
  int files = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const OdString& arg = args[i];
    auto value = [&]() -> OdString { return i + 1 < args.size() ? args[++i] : OdString(); };
    if (arg == OdString(u"-h") || arg == OdString(u"--help")) {
      out += kUsage;
      return 0;
    }
    if (arg == OdString(u"--no-handles")) {
      options.handles = false;
    } else if (arg == OdString(u"--counts")) {
      counts = true;
    } else if (arg == OdString(u"--recover")) {
      recover = true;
    } else if (arg == OdString(u"--binary")) {
      binary = true;
    } else if (arg == OdString(u"--thumbnail")) {
      thumbnail = true;
    } else if (arg == OdString(u"--check")) {
      checkVersion = std::atoi(utf8(value()).c_str());
    } else if (arg == OdString(u"--write")) {
      writeTo = value();
      writeVersion = std::atoi(utf8(value()).c_str());
    } else if (arg == OdString(u"--fixture")) {
      fixture = value();
      ++files;
    } else if (arg.view().size() > 1 && arg.view()[0] == u'-') {
      err += "kitdump: unknown option " + utf8(arg) + "\n" + kUsage;
      return 2;
    } else {
      file = arg;
      ++files;
    }
  }
  if (files != 1) {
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
      OdDbDatabasePtr db;
      if (!fixture.isEmpty()) {
        if (fixture == OdString(u"tables")) db = KitFixtures::tables(host);
        else if (fixture == OdString(u"blocks")) db = KitFixtures::blocks(host);
        else if (fixture == OdString(u"entities")) db = KitFixtures::entities(host);
        else if (fixture == OdString(u"dictionaries")) db = KitFixtures::dictionaries(host);
        else if (fixture == OdString(u"annotations")) db = KitFixtures::annotations(host);
        else throw OdError(eInvalidInput, OdString(u"Unknown fixture ") + fixture);
      } else if (recover) {
        db = host.readFile(file, false, true);
      } else {
        try {
          db = host.readFile(file);
        } catch (const OdError& strict) {
          // A damaged drawing: read again in recovery mode, as the program does.
          db = host.readFile(file, false, true);
          err += "kitdump: " + utf8(file) + " needed recovery: " + utf8(strict.description()) + "\n";
        }
      }
      if (!writeTo.isEmpty()) {
        OdStreamBufPtr stream =
            host.systemServices()->createFile(writeTo, OdSys::kFileWrite, OdSys::kShareDenyNo, OdSys::kCreateAlways);
        if (writeVersion == OdDb::vAC1009) {
          // What AC1009 cannot carry is left out: the report names each class.
          struct Report : OdDbAuditInfo {
            void printInfo(const OdString& info) override { text += "kitdump: " + std::string(info.toUtf8().view()) + "\n"; }
            std::string text;
          } report;
          odDxfWriteR12(db.get(), stream.get(), binary, &report);
          err += report.text;
        } else {
          db->writeFile(stream.get(), binary ? OdDb::kDxb : OdDb::kDxf, static_cast<OdDb::DwgVersion>(writeVersion),
                        thumbnail);
        }
      } else if (checkVersion) {
        out += kitDumpDxfCheck(db.get(), static_cast<OdDb::DwgVersion>(checkVersion));
      } else {
        out += counts ? kitDumpCounts(db.get()) : kitDump(db.get(), options);
      }
    } catch (const OdError& error) {
      err += "kitdump: cannot read " + utf8(file.isEmpty() ? fixture : file) + ": " + utf8(error.description()) + "\n";
      code = 1;
    }
  }
  if (!initialised) {
    odrxUninitialize();
  }
  return code;
}
