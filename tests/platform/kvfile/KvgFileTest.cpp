// The .kvg module through the drawing library's entry points: every shared sample read, saved as
// .kvg and read back from the file and from memory gives the same objects (record bytes by handle)
// and the same drawing, and its DXF shows ezdxf the same model space (natively); passwords encrypt
// and are told apart; bad files leave the open drawing.
#include "kvfile/KvgContainer.h"
#include "kvfile/KvgKeptObjects.h"
#include "kvfile/KvgRecordCodec.h"

#include "drawing/entities/KcDbLine.h"

#include "tests/platform/kvfile/KvgTestKit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace {

const ::testing::Environment* const g_modules = ::testing::AddGlobalTestEnvironment(new kvgtest::ModulesEnvironment);

using kvgtest::drawingOf;
using kvgtest::fileBytes;
using kvgtest::objectsOf;

//! Which part of two entries of one handle differs, and where (for the failure message).
std::string differenceOf(const Kvg::ObjectEntry& a, const Kvg::ObjectEntry& b) {
  if (a.className != b.className) {
    return "class";
  }
  if (a.owner != b.owner || a.container != b.container) {
    return "owner " + std::to_string(a.owner.low()) + " / " + std::to_string(b.owner.low());
  }
  const bool record = a.record != b.record;
  const KvgBuffer& x = record ? a.record : a.side;
  const KvgBuffer& y = record ? b.record : b.side;
  std::size_t at = 0;
  while (at < x.size() && at < y.size() && x[at] == y[at]) {
    ++at;
  }
  return std::string(record ? "record" : "side") + " at byte " + std::to_string(at) + " of " +
         std::to_string(x.size()) + " / " + std::to_string(y.size());
}

//! The handles a record names, in order; sorted for a group, which keeps its members by id value
//! (an address), so that their order differs from one run to the next.
std::vector<std::pair<std::uint32_t, std::uint32_t>> namedHandles(const Kvg::ObjectEntry& entry) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> handles;
  KvgRecordCodec::forEachHandle(entry.record,
                                [&handles](const KcDbHandle& h) { handles.emplace_back(h.high(), h.low()); });
  std::sort(handles.begin(), handles.end());
  return handles;
}

bool sameEntry(const Kvg::ObjectEntry& a, const Kvg::ObjectEntry& b) {
  const bool sameRecord = a.record == b.record || (a.className == u"KcDbGroup" && a.record.size() == b.record.size() &&
                                                   namedHandles(a) == namedHandles(b));
  return a.className == b.className && a.owner == b.owner && a.container == b.container && sameRecord &&
         a.side == b.side;
}

//! The objects of both drawings equal by handle: class, owner, place, record and side record bytes.
void expectSameObjects(KcDbDatabase& expected, KcDbDatabase& actual, const std::string& what) {
  const auto before = objectsOf(expected);
  const auto after = objectsOf(actual);
  EXPECT_EQ(before.size(), after.size()) << what;
  int differing = 0;
  for (const auto& [handle, entry] : before) {
    const auto found = after.find(handle);
    if (found == after.end()) {
      ADD_FAILURE() << what << ": object " << handle.low() << " missing";
      continue;
    }
    const Kvg::ObjectEntry& other = found->second;
    if (!sameEntry(entry, other)) {
      if (++differing <= 3) {
        ADD_FAILURE() << what << ": object " << handle.low() << " of class "
                      << CString(entry.className.c_str()).ToUtf8().GetString()
                      << " differs: " << differenceOf(entry, other);
      }
    }
  }
  EXPECT_EQ(differing, 0) << what;
}

class KvgFileTest : public ::testing::Test {
 protected:
  kvtest::ScratchFolder m_scratch{Kv::GetTempPathW() + u"kvgtest"};
};

#if !defined(_WIN32)
//! What ezdxf says of each file: its model-space entity count, or the reader's error.
std::map<std::string, std::string> ezdxfCounts(const std::vector<std::string>& files) {
  std::map<std::string, std::string> answers;
  std::string command = std::string("/usr/bin/python3 ") + KV_KVFILE_EZDXF_COUNTS;
  for (const std::string& file : files) {
    command += " '" + file + "'";
  }
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    return answers;
  }
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    const std::string text(line);
    const std::size_t tab = text.find('\t');
    if (tab != std::string::npos) {
      answers[text.substr(0, tab)] = text.substr(tab + 1, text.find_last_not_of("\r\n") - tab);
    }
  }
  pclose(pipe);
  return answers;
}
#endif

//! Writes `db` as DXF (AC1027) through the bridge; the file's path.
std::string writeDxf(KcDbDatabase& db, const CString& path) {
  EXPECT_EQ(db.saveAs(path.GetString(), nullptr, nullptr, static_cast<KcDb::KcDbDwgVersion>(31),
                      static_cast<KcDb::SaveType>(1)),
            Kcad::eOk);
  return kvtest::FsPath(path).string();
}

TEST_F(KvgFileTest, EverySampleRoundTripsThroughFileAndMemory) {
  const std::vector<CString> samples = kvgtest::samples();
  if (samples.empty()) {
    GTEST_SKIP() << "no shared samples";
  }
  int carried = 0;
  // Per sample the DXF written from the drawing as read and from its .kvg copy.
  std::vector<std::pair<std::string, std::string>> dxfPairs;
  for (const CString& sample : samples) {
    const std::string name = sample.ToUtf8().GetString();
    KcDbDatabase original(true, true);
    if (kvgtest::readDrawing(original, sample) != Kcad::eOk) {
      continue;  // the bridge's own tests cover what it cannot read
    }
    const CString path = m_scratch.file(u"sample.kvg");
    ASSERT_EQ(original.writeKvFile(path.GetString(), 1, nullptr, 1, nullptr, nullptr, false), Kcad::eOk) << name;
    ASSERT_TRUE(Kv::IsKvgFile(path)) << name;

    KcDbDatabase fromFile(true, true);
    ASSERT_EQ(fromFile.readKvFile(path.GetString(), nullptr), Kcad::eOk) << name;
    expectSameObjects(original, fromFile, name + " (file)");
    EXPECT_EQ(drawingOf(original), drawingOf(fromFile)) << name;

    std::uint8_t* block = nullptr;
    long length = 0;
    ASSERT_EQ(original.writeKvFile(nullptr, 1, nullptr, 1, &block, &length, true), Kcad::eOk) << name;
    KcDbDatabase fromMemory(true, true);
    EXPECT_EQ(fromMemory.readKvFile(nullptr, nullptr, block, length), Kcad::eOk) << name;
    std::free(block);
    expectSameObjects(original, fromMemory, name + " (memory)");
    CString before;
    CString after;
    before.Format(u"%s\\sample%d-read.dxf", m_scratch.path().GetString(), carried);
    after.Format(u"%s\\sample%d-kvg.dxf", m_scratch.path().GetString(), carried);
    dxfPairs.emplace_back(writeDxf(original, before), writeDxf(fromFile, after));
    ++carried;
  }
  EXPECT_GT(carried, static_cast<int>(samples.size()) / 2);
#if !defined(_WIN32)
  // The independent reader sees the same model space in the DXF of the .kvg copy as in the DXF of
  // the drawing as it was read.
  std::vector<std::string> files;
  for (const auto& [before, after] : dxfPairs) {
    files.push_back(before);
    files.push_back(after);
  }
  const std::map<std::string, std::string> answers = ezdxfCounts(files);
  int drawn = 0;
  for (const auto& [before, after] : dxfPairs) {
    ASSERT_TRUE(answers.contains(before) && answers.contains(after)) << before;
    EXPECT_EQ(answers.at(after), answers.at(before)) << after;
    EXPECT_EQ(answers.at(after).find("error"), std::string::npos) << after;
    drawn += answers.at(after) != "0" ? 1 : 0;
  }
  EXPECT_GT(drawn, carried / 2) << "most samples draw something in model space";
#endif
}

//! A small drawing with a named layer and a line on it.
void makeDrawing(KcDbDatabase& db) {
  const KcDbObjectId layer = kvtest::makeLayer(db, u"SecretLayerName");
  auto* line = new KcDbLine(KcGePoint3d(1, 2, 0), KcGePoint3d(30, 40, 0));
  line->setLayer(layer);
  kvtest::appendEntity(db.modelSpace(), line);
}

TEST_F(KvgFileTest, PasswordsEncryptAndAreToldApart) {
  KcDbDatabase db(true, true);
  makeDrawing(db);
  const CString path = m_scratch.file(u"locked.kvg");
  const XCHAR* password = u"口令 correct horse";
  ASSERT_EQ(db.writeKvFile(path.GetString(), 1, password, 1, nullptr, nullptr, false), Kcad::eOk);
  EXPECT_TRUE(CKvFileOpt().IsHavePassword(path.GetString()));

  // Neither the layer's name nor any class name stands in the file's bytes.
  const std::string bytes = fileBytes(path);
  for (const char16_t* text : {u"SecretLayerName", u"KcDbLine", u"KcDbLayerTableRecord"}) {
    const std::string utf16(reinterpret_cast<const char*>(text), std::char_traits<char16_t>::length(text) * 2);
    EXPECT_EQ(bytes.find(utf16), std::string::npos);
    EXPECT_EQ(bytes.find(CString(text).ToUtf8().GetString()), std::string::npos);
  }

  const struct {
    const XCHAR* password;
    int expected;
  } cases[] = {{password, 0}, {nullptr, Kvg::kPasswordNeeded}, {u"口令 wrong", Kvg::kWrongPassword}};
  for (const auto& c : cases) {
    KcDbDatabase back(true, true);
    EXPECT_EQ(static_cast<int>(back.readKvFile(path.GetString(), c.password)), c.expected);
  }
  KcDbDatabase back(true, true);
  ASSERT_EQ(back.readKvFile(path.GetString(), password), Kcad::eOk);
  expectSameObjects(db, back, "with password");

  // A changed byte of the sealed body is damage, not a wrong password.
  std::string damaged = bytes;
  damaged[damaged.size() - 40] ^= 0x01;
  kvgtest::writeBytes(path, damaged);
  KcDbDatabase hurt(true, true);
  EXPECT_EQ(static_cast<int>(hurt.readKvFile(path.GetString(), password)), Kvg::kDamaged);
}

TEST_F(KvgFileTest, BadFilesAreRefusedAndTheOpenDrawingStays) {
  KcDbDatabase source(true, true);
  makeDrawing(source);
  const CString path = m_scratch.file(u"good.kvg");
  ASSERT_EQ(source.writeKvFile(path.GetString(), 1, nullptr, 1, nullptr, nullptr, false), Kcad::eOk);
  const std::string good = fileBytes(path);

  std::string flippedBody = good;
  flippedBody[good.size() - 20] ^= 0x40;
  std::string longerPreview = good;
  longerPreview[76] = 0x10;  // the preview's length
  std::string bigPlain = good;
  bigPlain[95] = 0x7F;  // the plain length's top byte
  std::string version = good;
  version[64] = 2;
  const struct {
    const char* what;
    std::string bytes;
    int expected;
  } cases[] = {
      {"truncated", good.substr(0, good.size() - 5), Kvg::kDamaged},
      {"header only", good.substr(0, 100), Kvg::kNotKvg},
      {"body bit", flippedBody, Kvg::kDamaged},
      {"preview length", longerPreview, Kvg::kDamaged},
      {"plain length", bigPlain, Kvg::kDamaged},
      {"version", version, Kvg::kBadVersion},
  };
  for (const auto& c : cases) {
    KcDbDatabase open(true, true);
    makeDrawing(open);
    const std::size_t before = kvgtest::modelEntities(open).size();
    const CString bad = m_scratch.file(u"bad.kvg");
    kvgtest::writeBytes(bad, c.bytes);
    if (c.expected == Kvg::kNotKvg) {
      // Without a whole signature area the entry point does not take it for a .kvg file.
      EXPECT_NE(open.GetImp()->readKvFile(bad.GetString(), nullptr, nullptr, 0), Kcad::eOk) << c.what;
    } else {
      EXPECT_EQ(static_cast<int>(open.readKvFile(bad.GetString(), nullptr)), c.expected) << c.what;
    }
    EXPECT_EQ(kvgtest::modelEntities(open).size(), before) << c.what;
  }
}

TEST_F(KvgFileTest, ObjectsOfUnknownClassesAreKeptAndWrittenBack) {
  KcDbDatabase db(true, true);
  makeDrawing(db);
  Kvg::Drawing drawing = KvgDatabaseWriter::collect(&db);
  Kvg::ObjectEntry stranger;
  stranger.handle = KcDbHandle(0x7000, 0);
  stranger.owner = drawing.objects.front().handle;
  stranger.className = u"SomeonesCustomObject";
  stranger.record = {1, 0, 0, 0, 0xE8, 0x03, 1, 2, 0, 0, 0, u'x', 0, u'y', 0};  // one text item "xy"
  stranger.side = {0, 0, 0, 0};
  drawing.objects.push_back(stranger);
  KvgBuffer file;
  ASSERT_EQ(KvgContainer::write(drawing, {}, nullptr, file), 0);

  KcDbDatabase back(true, true);
  ASSERT_EQ(back.readKvFile(nullptr, nullptr, file.data(), static_cast<long>(file.size())), Kcad::eOk);
  const auto objects = objectsOf(back);
  const auto kept = objects.find(stranger.handle);
  ASSERT_NE(kept, objects.end());
  EXPECT_EQ(kept->second.className, stranger.className);
  EXPECT_EQ(kept->second.record, stranger.record);
  EXPECT_EQ(kept->second.owner, stranger.owner);
  EXPECT_EQ(drawingOf(back), drawingOf(db));
}

TEST_F(KvgFileTest, ASaveReplacesTheTargetOnlyWhenWrittenKeepsReadOnlyFilesAndFollowsLinks) {
  KcDbDatabase db(true, true);
  makeDrawing(db);
  const CString path = m_scratch.file(u"target.kvg");
  kvgtest::writeBytes(path, "old contents");
  ASSERT_EQ(db.writeKvFile(path.GetString(), 1, nullptr, 0, nullptr, nullptr, false), Kcad::eOk);
  EXPECT_TRUE(Kv::IsKvgFile(path));
  // A target in a folder that does not exist fails and leaves nothing behind.
  const CString nowhere = m_scratch.file(u"missing\\target.kvg");
  EXPECT_EQ(static_cast<int>(db.writeKvFile(nowhere.GetString(), 1, nullptr, 1, nullptr, nullptr, false)),
            Kvg::kCannotWrite);
  std::error_code ignored;
  EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(m_scratch.file(u"missing")), ignored));

  // A read-only drawing is kept as it is.
  const CString locked = m_scratch.file(u"locked.kvg");
  kvgtest::writeBytes(locked, "kept");
  std::filesystem::permissions(kvtest::FsPath(locked), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read |
                                                           std::filesystem::perms::others_read);
  EXPECT_EQ(static_cast<int>(db.writeKvFile(locked.GetString(), 1, nullptr, 1, nullptr, nullptr, false)),
            Kvg::kCannotWrite);
  EXPECT_EQ(kvgtest::fileBytes(locked), "kept");
  std::filesystem::permissions(kvtest::FsPath(locked), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
#if !defined(_WIN32)
  // A save through a symbolic link replaces the file it leads to; the link stays.
  const CString real = m_scratch.file(u"real.kvg");
  const CString link = m_scratch.file(u"link.kvg");
  kvgtest::writeBytes(real, "old");
  std::filesystem::create_symlink(kvtest::FsPath(real), kvtest::FsPath(link));
  ASSERT_EQ(db.writeKvFile(link.GetString(), 1, nullptr, 1, nullptr, nullptr, false), Kcad::eOk);
  EXPECT_TRUE(std::filesystem::is_symlink(kvtest::FsPath(link)));
  EXPECT_TRUE(Kv::IsKvgFile(real));
#endif
}

}  // namespace
