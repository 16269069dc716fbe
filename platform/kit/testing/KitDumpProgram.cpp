// The definitions of what KitDumpProgram.h declares (described there).
#include "KitDumpProgram.h"

#include "KitDump.h"
#include "KitFixtures.h"
#include "kit/OdDbAuditInfo.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDwgWrite.h"
#include "kit/OdDxfWrite.h"
#include "kit/OdError.h"
#include "kit/OdFileReplacement.h"
#include "kit/OdRxInit.h"
#include "kit/OdRxSystemServices.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"

#include <cstdlib>

namespace {

// Turns a command line into one read and one output. The arguments are parsed completely before
// the kit is touched, so usage errors return 2 without starting it. After that a database comes
// from a fixture builder or from the host's file reader, and it is either written to a file or
// turned into text by one of the dump functions. Results are appended to `out`, messages to `err`.
// The kit is initialised only when the caller has not done so, and it is taken down again only in
// that case.
constexpr const char* kUsage =
    "usage: kitdump [--no-handles] [--counts | --entities | --check VERSION] [--recover] FILE\n"
    "       kitdump --write OUT VERSION [--binary] [--thumbnail] (FILE | --fixture "
    "tables|blocks|entities|dictionaries|annotations)\n"
    "Prints what the kit reads from the drawing FILE (DWG or DXF), one line per record, object and entity;\n"
    "with --counts only the entity counts (model space, all blocks, blocks, layers, per type in layouts);\n"
    "with --entities one line per entity of the layouts (handle, type, layer, colour, points, texts);\n"
    "with --check the values the DXF validation compares for files written in VERSION.\n"
    "--write reads FILE (or builds a fixture) and writes it as DXF of VERSION to OUT (DWG when OUT ends in\n"
    "\".dwg\"); OUT is replaced only when the whole file was written.\n"
    "VERSION: a name (AC1009, AC1015 ... AC1032, or R12, R2000 ... R2018) or its number (16, 23 ... 33).\n";

std::string utf8(const OdString& text) { return std::string(text.toUtf8().view()); }

//! Whether a file name ends in ".dwg" (any case).
bool isDwgName(const OdString& name) {
  // The view borrows the storage of `name`, so it must not outlive this call. "PLAN.DWG" gives the
  // end ".DWG", whose letters are lowered by adding 32 ('W' 87 becomes 'w' 119) before the
  // comparison.
  const std::u16string_view v = name.view();
  if (v.size() < 4) return false;
  const std::u16string_view end = v.substr(v.size() - 4);
  static constexpr char16_t kDwg[] = u".dwg";
  for (std::size_t i = 0; i < 4; ++i) {
    char16_t c = end[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c != kDwg[i]) return false;
  }
  return true;
}

//! The version a command-line word names: its file tag, its release name or its number; 0 when unknown.
int versionOf(const OdString& word) {
  struct Name {
    const char16_t* tag;
    const char16_t* release;
    int number;
  };
  static constexpr Name kNames[] = {
      {u"AC1009", u"R12", OdDb::vAC1009},   {u"AC1012", u"R13", OdDb::vAC1012},   {u"AC1014", u"R14", OdDb::vAC1014},
      {u"AC1015", u"R2000", OdDb::vAC1015}, {u"AC1018", u"R2004", OdDb::vAC1018}, {u"AC1021", u"R2007", OdDb::vAC1021},
      {u"AC1024", u"R2010", OdDb::vAC1024}, {u"AC1027", u"R2013", OdDb::vAC1027}, {u"AC1032", u"R2018", OdDb::vAC1032},
  };
  // The number is compared as text, so only the plain decimal spelling matches; a leading zero or
  // a sign makes the word unknown.
  const std::string number = utf8(word);
  for (const Name& n : kNames) {
    if (word.iCompare(n.tag) == 0 || word.iCompare(n.release) == 0 || number == std::to_string(n.number)) {
      return n.number;
    }
  }
  return 0;
}

//! Collects what the writer reports (what the version could not carry) as kitdump's messages.
struct WriteReport : OdDbAuditInfo {
  // Each report becomes a line of its own, so several losses in one write stay separate in `err`.
  void printInfo(const OdString& info) override { text += "kitdump: " + utf8(info) + "\n"; }
  std::string text;
};

}  // namespace

int kitDumpRun(const std::vector<OdString>& args, std::string& out, std::string& err) {
  KitDumpOptions options;
  bool counts = false;
  bool entities = false;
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
    // Takes the next argument and moves `i` past it, so the loop does not read an option's value
    // as a file name. With nothing left it gives an empty string, which the version check below
    // rejects.
    auto value = [&]() -> OdString { return i + 1 < args.size() ? args[++i] : OdString(); };
    if (arg == OdString(u"-h") || arg == OdString(u"--help")) {
      out += kUsage;
      return 0;
    }
    if (arg == OdString(u"--no-handles")) {
      options.handles = false;
    } else if (arg == OdString(u"--counts")) {
      counts = true;
    } else if (arg == OdString(u"--entities")) {
      entities = true;
    } else if (arg == OdString(u"--recover")) {
      recover = true;
    } else if (arg == OdString(u"--binary")) {
      binary = true;
    } else if (arg == OdString(u"--thumbnail")) {
      thumbnail = true;
    } else if (arg == OdString(u"--check") || arg == OdString(u"--write")) {
      const bool check = arg == OdString(u"--check");
      if (!check) writeTo = value();
      // The order of the two calls is the order on the command line: OUT first, then VERSION.
      // "--write R2000 in.dwg" therefore takes "R2000" as OUT and fails on "in.dwg" as the
      // version.
      const OdString word = value();
      (check ? checkVersion : writeVersion) = versionOf(word);
      if ((check ? checkVersion : writeVersion) == 0 || (!check && writeTo.isEmpty())) {
        err += "kitdump: " + utf8(arg) + " needs a version, not \"" + utf8(word) + "\"\n" + kUsage;
        return 2;
      }
    } else if (arg == OdString(u"--fixture")) {
      fixture = value();
      // A fixture counts as an input, so giving both a fixture and a FILE ends in "give one file".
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
  // Remembered before anything starts: a test that runs this in-process with the kit already up
  // must find it still up afterwards.
  const bool initialised = odrxIsInitialized();
  OdStaticRxObject<ExSystemServices> system;
  if (!initialised) {
    odrxInitialize(&system);
  }
  int code = 0;
  {
    // This inner block ends before odrxUninitialize runs. The database is declared after the host,
    // so it is released first, then the host, then the kit.
    OdStaticRxObject<ExHostAppServices> host;
    OdDbDatabasePtr db;
    try {
      if (!fixture.isEmpty()) {
        if (fixture == OdString(u"tables"))
          db = KitFixtures::tables(host);
        else if (fixture == OdString(u"blocks"))
          db = KitFixtures::blocks(host);
        else if (fixture == OdString(u"entities"))
          db = KitFixtures::entities(host);
        else if (fixture == OdString(u"dictionaries"))
          db = KitFixtures::dictionaries(host);
        else if (fixture == OdString(u"annotations"))
          db = KitFixtures::annotations(host);
        else
          throw OdError(eInvalidInput, OdString(u"Unknown fixture ") + fixture);
      } else if (recover) {
        db = host.readFile(file, false, true);
      } else {
        try {
          db = host.readFile(file);
        } catch (const OdError& strict) {
          // A damaged drawing: read again in recovery mode, as the program does.
          db = host.readFile(file, false, true);
          // Reached only when the second read succeeded. If recovery throws too, the outer handler
          // reports that later error and the exit code is 1.
          err += "kitdump: " + utf8(file) + " needed recovery: " + utf8(strict.description()) + "\n";
        }
      }
      // Writing takes precedence over --check, then come --counts, --entities and the full dump.
      // The handle option affects the full dump alone.
      if (!writeTo.isEmpty()) {
        WriteReport report;
        odWriteFileReplacing(writeTo, [&](OdStreamBuf* stream) {
          const auto version = static_cast<OdDb::DwgVersion>(writeVersion);
          if (isDwgName(writeTo))
            odDwgWrite(db.get(), stream, version, thumbnail, &report);
          else
            odDxfWrite(db.get(), stream, version, binary, thumbnail, &report);
        });
        // What the version could not carry is a message, not a failure: the exit code stays 0.
        err += report.text;
      } else if (checkVersion) {
        out += kitDumpDxfCheck(db.get(), static_cast<OdDb::DwgVersion>(checkVersion));
      } else {
        out += counts ? kitDumpCounts(db.get()) : entities ? kitDumpEntities(db.get()) : kitDump(db.get(), options);
      }
    } catch (const OdError& error) {
      // A null `db` means the input was never obtained, so the failure is reported as a read even
      // under --write. Once the database exists, a failure under --write names OUT instead.
      const std::string what =
          writeTo.isEmpty() || !db ? "read " + utf8(file.isEmpty() ? fixture : file) : "write " + utf8(writeTo);
      err += "kitdump: cannot " + what + ": " + utf8(error.description()) + "\n";
      code = 1;
    }
  }
  if (!initialised) {
    odrxUninitialize();
  }
  return code;
}
