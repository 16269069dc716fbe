// System and host services: the save-over-a-drawing temporary-file sequence on a real folder, stream
// bounds, file search and the host's read refusals.
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLayout.h"
#include "kit/OdFileReplacement.h"
#include "kit/OdHatchPattern.h"
#include "kit/OdRxSystemServices.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"

#include "kit/testing/KitFaults.h"

#include "../db/KitDbTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#if !defined(_WIN32)
#  include <sys/resource.h>
#  include <csignal>
#endif

namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    m_path = fs::temp_directory_path() /
             ("kitsvc-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              std::to_string(counter++) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(m_path);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  OdString path(const char* name) const {
    const std::u8string text = (m_path / name).u8string();
    return OdString::fromUtf8(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
  }
  fs::path fsPath(const char* name) const { return m_path / name; }

 private:
  fs::path m_path;
};

void writeBytes(OdStreamBuf& stream, const std::string& bytes) {
  stream.putBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Saving over an existing drawing: the first free "<path>N.tmp" is written (created always, deny read
// and write), then renamed over the target; a new path is written directly.
TEST(SystemServicesTest, TemporaryFileSequenceReplacesTheTarget) {
  TempFolder folder;
  ExSystemServices services;
  const OdString target = folder.path("plan.dwg");
  {
    OdStreamBufPtr first =
        services.createFile(target, OdSys::kFileWrite, OdSys::kShareDenyReadWrite, OdSys::kCreateAlways);
    writeBytes(*first, "old drawing");
  }
  // "plan.dwg1.tmp" is taken by an earlier failed save: the sequence goes on to 2.
  std::ofstream(folder.fsPath("plan.dwg1.tmp")) << "left over";
  OdString temp;
  for (int n = 1; n < 10; ++n) {
    const OdString candidate = target + OdString::fromUtf8(std::to_string(n) + ".tmp");
    if (!services.accessFile(candidate, 0)) {
      temp = candidate;
      break;
    }
  }
  ASSERT_EQ(temp, folder.path("plan.dwg2.tmp"));
  {
    OdStreamBufPtr out = services.createFile(temp, OdSys::kFileWrite, OdSys::kShareDenyReadWrite, OdSys::kCreateAlways);
    writeBytes(*out, "new drawing");
    EXPECT_EQ(out->length(), 11u);
  }
  EXPECT_EQ(services.getFileSize(temp), 11);
  EXPECT_EQ(readAll(folder.fsPath("plan.dwg")), "old drawing");
  fs::remove(folder.fsPath("plan.dwg"));
  fs::rename(folder.fsPath("plan.dwg2.tmp"), folder.fsPath("plan.dwg"));
  EXPECT_EQ(readAll(folder.fsPath("plan.dwg")), "new drawing");
  EXPECT_TRUE(services.accessFile(folder.path("plan.dwg1.tmp"), OdSys::kFileRead));
  EXPECT_FALSE(services.accessFile(temp, OdSys::kFileRead));
}

TEST(SystemServicesTest, DispositionsAndFailures) {
  TempFolder folder;
  ExSystemServices services;
  const OdString path = folder.path("a.bin");
  // Missing file: open-existing and truncate-existing fail with the path in the text.
  for (OdSys::FileCreationDisposition disposition : {OdSys::kOpenExisting, OdSys::kTruncateExisting}) {
    try {
      services.createFile(path, OdSys::kFileWrite, OdSys::kShareDenyNo, disposition);
      ADD_FAILURE() << "opened a missing file";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eCantOpenFile);
      EXPECT_NE(error.description().view().find(u"a.bin"), std::u16string_view::npos);
    }
  }
  EXPECT_EQ(services.getFileSize(path), -1);
  EXPECT_EQ(services.getFileMTime(path), -1);
  services.createFile(path, OdSys::kFileWrite, OdSys::kShareDenyNo, OdSys::kCreateNew)->putBytes("abcd", 4);
  EXPECT_EQ(odErrorOf([&] { services.createFile(path, OdSys::kFileWrite, OdSys::kShareDenyNo, OdSys::kCreateNew); }),
            eCantOpenFile);
  EXPECT_GT(services.getFileMTime(path), 1600000000);  // seconds since 1970, after 2020
  // Open-always keeps the contents; truncate-existing empties them.
  EXPECT_EQ(services.createFile(path, OdSys::kFileWrite, OdSys::kShareDenyNo, OdSys::kOpenAlways)->length(), 4u);
  EXPECT_EQ(services.createFile(path, OdSys::kFileWrite, OdSys::kShareDenyNo, OdSys::kTruncateExisting)->length(), 0u);
  // A folder is not a file; an empty path and an unknown disposition are refused.
  EXPECT_FALSE(services.accessFile(folder.path(""), OdSys::kFileRead));
  EXPECT_EQ(
      odErrorOf([&] { services.createFile(OdString(), OdSys::kFileRead, OdSys::kShareDenyNo, OdSys::kOpenExisting); }),
      eCantOpenFile);
  EXPECT_EQ(odErrorOf([&] {
              services.createFile(path, OdSys::kFileRead, OdSys::kShareDenyNo,
                                  static_cast<OdSys::FileCreationDisposition>(9));
            }),
            eCantOpenFile);
}

// A target another program holds open without sharing cannot be replaced: opening it fails on Windows
// (share modes are advisory natively, where the open succeeds).
TEST(SystemServicesTest, LockedTargetRefusesAnotherOpen) {
  TempFolder folder;
  ExSystemServices services;
  const OdString path = folder.path("locked.dwg");
  OdStreamBufPtr holder =
      services.createFile(path, OdSys::kFileWrite, OdSys::kShareDenyReadWrite, OdSys::kCreateAlways);
  holder->putBytes("x", 1);
  const OdResult second =
      odErrorOf([&] { services.createFile(path, OdSys::kFileWrite, OdSys::kShareDenyNo, OdSys::kCreateAlways); });
#if defined(_WIN32)
  EXPECT_EQ(second, eCantOpenFile);
  EXPECT_FALSE(services.accessFile(path, OdSys::kFileRead));
#else
  EXPECT_EQ(second, eOk);
#endif
  holder.release();
  EXPECT_TRUE(services.accessFile(path, OdSys::kFileRead));
}

// The same stream rules for memory and files: short reads throw and leave the position, seeks before
// the start are refused, writes past the end fill with zeros, truncate cuts at the position.
TEST(SystemServicesTest, StreamsShareTheirBoundsRules) {
  TempFolder folder;
  ExSystemServices services;
  OdStreamBufPtr streams[] = {
      OdMemoryStream::createNew(3),
      services.createFile(folder.path("s.bin"),
                          static_cast<OdSys::FileAccessMode>(OdSys::kFileRead | OdSys::kFileWrite), OdSys::kShareDenyNo,
                          OdSys::kCreateAlways)};
  for (OdStreamBufPtr& stream : streams) {
    writeBytes(*stream, "0123456789");
    EXPECT_TRUE(stream->isEof());
    stream->rewind();
    char four[4] = {};
    stream->getBytes(four, 4);
    EXPECT_EQ(std::string(four, 4), "0123");
    EXPECT_EQ(stream->seek(-2, OdDb::kSeekFromEnd), 8u);
    char three[3] = {};
    EXPECT_EQ(odErrorOf([&] { stream->getBytes(three, 3); }), eFileAccessErr);
    EXPECT_EQ(stream->tell(), 8u);
    EXPECT_EQ(stream->getByte(), '8');
    EXPECT_EQ(odErrorOf([&] { stream->seek(-12, OdDb::kSeekFromCurrent); }), eInvalidInput);
    stream->seek(12, OdDb::kSeekFromStart);
    stream->putByte('x');
    EXPECT_EQ(stream->length(), 13u);
    stream->seek(10, OdDb::kSeekFromStart);
    EXPECT_EQ(stream->getByte(), 0);
    stream->seek(5, OdDb::kSeekFromStart);
    stream->truncate();
    EXPECT_EQ(stream->length(), 5u);
    EXPECT_TRUE(stream->isEof());
  }
}

TEST(SystemServicesTest, ReadOnlyStreamRefusesWrites) {
  TempFolder folder;
  ExSystemServices services;
  const OdString path = folder.path("r.bin");
  services.createFile(path, OdSys::kFileWrite, OdSys::kShareDenyNo, OdSys::kCreateNew)->putBytes("ab", 2);
  OdStreamBufPtr in = services.createFile(path, OdSys::kFileRead, OdSys::kShareDenyWrite, OdSys::kOpenExisting);
  EXPECT_EQ(odErrorOf([&] { in->putByte('c'); }), eFileAccessErr);
  EXPECT_EQ(odErrorOf([&] { in->truncate(); }), eFileAccessErr);
  EXPECT_EQ(in->getByte(), 'a');
}

// The names in a folder, sorted: a failed save leaves no temporary file behind.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string descriptionOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const OdError& error) {
    return std::string(error.description().toUtf8().view());
  }
  return "";
}

// A save replaces the target only once the new file is whole on the disk: a failure at any step (a write
// in the middle, the flush, the close, the rename, or the writer's own error after it wrote part of the
// file) leaves the old file as it was and no temporary file behind. A save that succeeds leaves only the
// target, with the new bytes.
TEST(FileReplacementTest, FailedSavesLeaveTheOldFileWhole) {
  KitFaultsScope faults;
  TempFolder folder;
  const OdString target = folder.path("plan.dxf");
  std::ofstream(folder.fsPath("plan.dxf"), std::ios::binary) << "old drawing";
  const std::string big(200000, 'n');
  const auto save = [&] {
    odWriteFileReplacing(target, [&](OdStreamBuf* stream) {
      for (int i = 0; i < 4; ++i) writeBytes(*stream, big);
    });
  };
  const char* const steps[] = {"OdFileStream::putBytes", "OdFileStream::flushToDisk", "OdFileStream::close",
                               "OdFileReplacement::replace"};
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    KitFaults::reset();
    if (std::string(step) == "OdFileStream::putBytes") {
      KitFaults::refuseNth(step, 3, eFileAccessErr);  // after two blocks went to the disk
    } else {
      KitFaults::refuse(step, {}, eFileAccessErr);
    }
    EXPECT_EQ(odErrorOf(save), eFileAccessErr);
    EXPECT_EQ(KitFaults::log().size(), 1u);
    EXPECT_EQ(readAll(folder.fsPath("plan.dxf")), "old drawing");
    EXPECT_EQ(namesIn(folder.fsPath("")), std::vector<std::string>{"plan.dxf"});
  }
  KitFaults::reset();
  EXPECT_EQ(odErrorOf([&] {
              odWriteFileReplacing(target, [&](OdStreamBuf* stream) {
                writeBytes(*stream, big);
                throw OdError(eNotImplementedYet, u"refused half way");
              });
            }),
            eNotImplementedYet);
  EXPECT_EQ(readAll(folder.fsPath("plan.dxf")), "old drawing");
  EXPECT_EQ(namesIn(folder.fsPath("")), std::vector<std::string>{"plan.dxf"});
  save();
  EXPECT_EQ(readAll(folder.fsPath("plan.dxf")), big + big + big + big);
  EXPECT_EQ(namesIn(folder.fsPath("")), std::vector<std::string>{"plan.dxf"});
}

// A database written in a version the writer refuses, through the service, leaves the old drawing; a new
// path gets no empty file.
TEST(FileReplacementTest, RefusedVersionLeavesNoEmptyOrBrokenFile) {
  odrxInitialize(nullptr);
  {
    OdStaticRxObject<ExHostAppServices> host;
    OdDbDatabasePtr db = host.createDatabase();
    TempFolder folder;
    std::ofstream(folder.fsPath("old.dxf"), std::ios::binary) << "old drawing";
    for (const char* name : {"old.dxf", "new.dxf"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(odErrorOf([&] {
                  odWriteFileReplacing(folder.path(name),
                                       [&](OdStreamBuf* stream) { db->writeFile(stream, OdDb::kDxf, OdDb::vAC1014); });
                }),
                eNotImplementedYet);
      EXPECT_EQ(namesIn(folder.fsPath("")), std::vector<std::string>{"old.dxf"});
    }
    EXPECT_EQ(readAll(folder.fsPath("old.dxf")), "old drawing");
  }
  odrxUninitialize();
}

// Failures the system reports name the target and the system's reason: a folder that does not exist, a
// target that is a folder, and (natively, where a file size limit can be set) a disk that takes no more.
TEST(FileReplacementTest, SystemFailuresNameTheCause) {
  TempFolder folder;
  const std::string missing =
      descriptionOf([&] { odWriteFileReplacing(folder.path("no/such/folder/a.dxf"), [](OdStreamBuf*) {}); });
  EXPECT_NE(missing.find("a.dxf\": "), std::string::npos) << missing;
  EXPECT_GT(missing.size(), missing.find("a.dxf\": ") + 9) << missing;

  fs::create_directory(folder.fsPath("taken.dxf"));
  std::ofstream(folder.fsPath("taken.dxf") / "inside", std::ios::binary) << "x";
  const std::string onFolder = descriptionOf(
      [&] { odWriteFileReplacing(folder.path("taken.dxf"), [](OdStreamBuf* stream) { writeBytes(*stream, "new"); }); });
  EXPECT_NE(onFolder.find("taken.dxf"), std::string::npos) << onFolder;
  EXPECT_TRUE(fs::is_directory(folder.fsPath("taken.dxf")));
  EXPECT_EQ(namesIn(folder.fsPath("")), std::vector<std::string>{"taken.dxf"});

#if !defined(_WIN32)
  std::ofstream(folder.fsPath("full.dxf"), std::ios::binary) << "old drawing";
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string full = descriptionOf([&] {
    odWriteFileReplacing(folder.path("full.dxf"),
                         [](OdStreamBuf* stream) { writeBytes(*stream, std::string(10000, 'n')); });
  });
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_NE(full.find("full.dxf: File too large"), std::string::npos) << full;
  EXPECT_EQ(readAll(folder.fsPath("full.dxf")), "old drawing");
  EXPECT_EQ(namesIn(folder.fsPath("")), (std::vector<std::string>{"full.dxf", "taken.dxf"}));
#endif
}

// A read-only drawing is not replaced by a save (the save names the reason and the file stays as it
// was); a save through a symbolic link replaces the file the link leads to and keeps the link.
TEST(FileReplacementTest, ReadOnlyTargetsAreKeptAndLinksSavedThrough) {
  TempFolder folder;
  const auto writeNew = [](OdStreamBuf* stream) { writeBytes(*stream, "new"); };
  std::ofstream(folder.fsPath("locked.dxf"), std::ios::binary) << "old";
  fs::permissions(folder.fsPath("locked.dxf"),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
  const std::string refused = descriptionOf([&] { odWriteFileReplacing(folder.path("locked.dxf"), writeNew); });
  EXPECT_NE(refused.find("locked.dxf\": the file is read-only"), std::string::npos) << refused;
  EXPECT_EQ(readAll(folder.fsPath("locked.dxf")), "old");
  fs::permissions(folder.fsPath("locked.dxf"), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(namesIn(folder.fsPath("")), std::vector<std::string>{"locked.dxf"});
#if !defined(_WIN32)
  std::ofstream(folder.fsPath("real.dxf"), std::ios::binary) << "old";
  fs::create_symlink(folder.fsPath("real.dxf"), folder.fsPath("link.dxf"));
  odWriteFileReplacing(folder.path("link.dxf"), writeNew);
  EXPECT_TRUE(fs::is_symlink(folder.fsPath("link.dxf")));
  EXPECT_EQ(readAll(folder.fsPath("real.dxf")), "new");
  EXPECT_EQ(namesIn(folder.fsPath("")), (std::vector<std::string>{"link.dxf", "locked.dxf", "real.dxf"}));
#endif
}

class HostServicesTest : public KitDbTest {
 protected:
  OdStaticRxObject<ExHostAppServices> host;
};

TEST_F(HostServicesTest, FindFileLooksBesideTheDrawing) {
  TempFolder folder;
  std::ofstream(folder.fsPath("photo.png")) << "x";
  OdDbDatabasePtr drawing = host.createDatabase();
  EXPECT_EQ(drawing->appServices(), &host);
  drawing->setFilename(folder.path("plan.dwg"));
  // The stored path names another folder: the file beside the drawing is found.
  EXPECT_EQ(host.findFile(u"C:\\elsewhere\\photo.png", drawing.get(), OdDbHostAppServices::kEmbeddedImageFile),
            folder.path("photo.png"));
  EXPECT_EQ(host.findFile(folder.path("photo.png")), folder.path("photo.png"));
  EXPECT_EQ(host.findFile(u"C:\\elsewhere\\missing.png", drawing.get()), OdString());
  EXPECT_EQ(host.findFile(OdString()), OdString());
}

// A font name is a drawing's data: a path in it, or the current folder, never reaches a file; only the
// file name beside the drawing is found.
TEST_F(HostServicesTest, FontNamesAreLookedForOnlyBesideTheDrawing) {
  TempFolder folder;
  fs::create_directories(folder.fsPath("work"));
  std::ofstream(folder.fsPath("secret.shx")) << "x";
  std::ofstream(folder.fsPath("work/cwd.shx")) << "x";
  std::ofstream(folder.fsPath("work/fonts.shx")) << "x";
  const fs::path previous = fs::current_path();
  fs::current_path(folder.fsPath("work"));
  OdDbDatabasePtr drawing = host.createDatabase();
  drawing->setFilename(folder.path("work/plan.dwg"));
  using Hint = OdDbHostAppServices::FindFileHint;
  for (Hint hint : {Hint::kFontFile, Hint::kCompiledShapeFile, Hint::kTrueTypeFontFile}) {
    SCOPED_TRACE(static_cast<int>(hint));
    EXPECT_EQ(host.findFile(folder.path("secret.shx"), drawing.get(), hint), OdString());
    EXPECT_EQ(host.findFile(u"../secret.shx", drawing.get(), hint), OdString());
    EXPECT_EQ(host.findFile(u"..\\secret.shx", nullptr, hint), OdString());
    EXPECT_EQ(host.findFile(u"cwd.shx", nullptr, hint), OdString());
    EXPECT_EQ(host.findFile(u"..", drawing.get(), hint), OdString());
    EXPECT_EQ(host.findFile(u"C:\\elsewhere\\fonts.shx", drawing.get(), hint), folder.path("work/fonts.shx"));
  }
  // Other searches still take a path as given and the current folder.
  EXPECT_EQ(host.findFile(u"../secret.shx"), OdString(u"../secret.shx"));
  EXPECT_EQ(host.findFile(u"C:\\elsewhere\\cwd.shx"), OdString(u"cwd.shx"));
  fs::current_path(previous);
}

TEST_F(HostServicesTest, DefaultAnswers) {
  EXPECT_EQ(host.getSubstituteFont(u"gbcbig.shx", kFontTypeShx), OdString(u"txt.shx"));
  EXPECT_EQ(host.getSubstituteFont(u"Arial", kFontTypeTrueType), OdString(u"Arial"));
  EXPECT_EQ(host.getSubstituteFont(u"gbcbig.shx", kFontTypeBig), OdString());
  EXPECT_EQ(host.hatchPatternFile(OdDb::kMetric), OdString(u"kviso.pat"));
  EXPECT_EQ(host.getErrorDescription(eCantOpenFile), odResultDescription(eCantOpenFile));
  ASSERT_NE(host.plotSettingsValidator(), nullptr);
  EXPECT_EQ(host.plotSettingsValidator(), host.plotSettingsValidator());
  ASSERT_NE(host.layoutManager(), nullptr);
  OdDbDatabasePtr metric = host.createDatabase(true, OdDb::kMetric);
  EXPECT_EQ(metric->getMEASUREMENT(), OdDb::kMetric);
  EXPECT_TRUE(host.createDatabase(false)->getLayoutDictionaryId().isNull());
}

// Reading: a missing file and data that is no drawing fail with their own codes; DWG of a version without a
// reader in this build is refused, never answered with null, and a damaged AC1015 file is a DWG read error;
// DXF data that is no drawing is a DXF sequence error.
TEST_F(HostServicesTest, ReadFileRefusals) {
  TempFolder folder;
  EXPECT_EQ(odErrorOf([&] { host.readFile(folder.path("none.dwg")); }), eCantOpenFile);
  struct Case {
    std::string bytes;
    OdDbFileKind kind;
    OdResult code;
  };
  const Case cases[] = {
      {"", OdDbFileKind::kUnknown, eBadDxfSequence},
      {std::string("AC1015\0\0\0", 9), OdDbFileKind::kDwg, eDwgObjectImproperlyRead},
      {std::string("AC1009\0\0\0", 9) + std::string(40, '\0'), OdDbFileKind::kDwg, eNotImplementedYet},
      {std::string("AC1014\0\0\0", 9) + std::string(40, '\0'), OdDbFileKind::kDwg, eDwgObjectImproperlyRead},
      {"AC10x5", OdDbFileKind::kUnknown, eBadDxfSequence},
      {"this is not a drawing\n", OdDbFileKind::kUnknown, eBadDxfSequence},
      {std::string(70000, ' ') + "  0\nSECTION\n", OdDbFileKind::kUnknown, eBadDxfSequence},
      {"999\nmade by hand\n  0\nEOF\n", OdDbFileKind::kDxfAscii, eOk},
      {std::string("12345678Binary DXF\r\n\x1a\0", 22), OdDbFileKind::kDxfBinary, eBadDxfSequence},
      {"  0\nSECTION\n", OdDbFileKind::kDxfAscii, eBadDxfSequence},
  };
  for (const Case& c : cases) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    writeBytes(*stream, c.bytes);
    stream->rewind();
    EXPECT_EQ(odDbFileKind(stream.get()), c.kind) << c.bytes;
    EXPECT_EQ(stream->tell(), 0u);
    EXPECT_EQ(odErrorOf([&] { host.readFile(stream.get()); }), c.code) << c.bytes;
    // Data that is no drawing stays refused when the read recovers.
    if (c.kind == OdDbFileKind::kUnknown) {
      stream->rewind();
      EXPECT_EQ(odErrorOf([&] { host.readFile(stream.get(), true, true); }), c.code) << c.bytes;
    }
  }
}

}  // namespace

// A host whose pattern files live in a test folder (its own names, so other tests' loads do not count).
class PatternHost : public ExHostAppServices {
 public:
  OdString english;
  OdString metric;
  OdString hatchPatternFile(OdDb::MeasurementValue measurement) override {
    return measurement == OdDb::kMetric ? metric : english;
  }
  std::vector<int> hints;
  OdString findFile(const OdString& name, OdDbDatabase* db, FindFileHint hint) override {
    hints.push_back(hint);
    return ExHostAppServices::findFile(name, db, hint);
  }
};

TEST_F(HostServicesTest, PatternManagerLoadsTheHostPatternFilesOnce) {
  TempFolder folder;
  std::ofstream(folder.fsPath("kvtest-en.pat"), std::ios::binary)
      << "; test patterns\n*KVTEST_STRIPES, stripes\n45, 0,0, 0,0.125\n*KVTEST_DASH\n0, 1,2, 0.5,3, 0.25,-0.125\n";
  OdStaticRxObject<PatternHost> patternHost;
  patternHost.english = folder.path("kvtest-en.pat");
  patternHost.metric = folder.path("kvtest-missing.pat");  // absent: nothing to load, no failure
  OdHatchPatternManager* manager = patternHost.patternManager();
  ASSERT_EQ(manager, odHatchPatternManager());
  EXPECT_EQ(patternHost.hints,
            (std::vector<int>{OdDbHostAppServices::kPatternFile, OdDbHostAppServices::kPatternFile}));

  OdHatchPattern lines;
  ASSERT_EQ(manager->retrievePattern(OdHatchPatternManager::kPreDefined, u"kvtest_stripes", lines), eOk);
  ASSERT_EQ(lines.length(), 1u);
  EXPECT_NEAR(lines[0].m_dLineAngle, std::atan(1.0), 1e-12);
  EXPECT_EQ(lines[0].m_dashes.length(), 0u);
  ASSERT_EQ(manager->retrievePattern(OdHatchPatternManager::kPreDefined, u"KVTEST_DASH", lines), eOk);
  ASSERT_EQ(lines.length(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].m_basePoint.y, 2.0);
  EXPECT_DOUBLE_EQ(lines[0].m_patternOffset.y, 3.0);
  ASSERT_EQ(lines[0].m_dashes.length(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].m_dashes[1], -0.125);
  // Predefined only: not a custom pattern.
  EXPECT_EQ(manager->retrievePattern(OdHatchPatternManager::kCustomDefined, u"KVTEST_DASH", lines), eKeyNotFound);

  // The file is read once: a pattern added to it later is not seen.
  std::ofstream(folder.fsPath("kvtest-en.pat"), std::ios::binary | std::ios::app) << "*KVTEST_LATER\n0, 0,0, 0,1\n";
  patternHost.patternManager();
  EXPECT_EQ(manager->retrievePattern(OdHatchPatternManager::kPreDefined, u"KVTEST_LATER", lines), eKeyNotFound);
}
