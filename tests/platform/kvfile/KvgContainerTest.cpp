// The container's bytes against an independent writer: files that fuzz/make_corpus.py laid out with
// Python's lzma, hashlib and the cryptography package's AES-GCM read here, and what this module
// writes reads back.
#include "kvfile/KvgContainer.h"
#include "kvfile/KvgRecordCodec.h"

#include "tests/platform/kvfile/KvgTestKit.h"

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty buffer, which the caller must check before reading
// from it.
KvgBuffer corpusFile(const char* name) {
  const std::string bytes = kvgtest::fileBytes(kvtest::FromFsPath(std::string(KV_KVFILE_CORPUS) + "/" + name));
  return KvgBuffer(bytes.begin(), bytes.end());
}

// The sealed file is tried with the right password, with none and with one differing only in the
// case of a letter. The failing reads must report their own code and leave no objects in the
// drawing.
TEST(KvgContainerTest, ReadsFilesOfAnIndependentWriter) {
  const std::u16string password = u"fuzz";
  const std::u16string wrong = u"Fuzz";
  const struct {
    const char* file;
    const std::u16string* password;
    int result;
    std::size_t objects;
  } cases[] = {
      {"empty.kvg", nullptr, 0, 0},
      {"objects.kvg", nullptr, 0, 2},
      {"sealed.kvg", &password, 0, 2},
      {"sealed.kvg", nullptr, Kvg::kPasswordNeeded, 0},
      {"sealed.kvg", &wrong, Kvg::kWrongPassword, 0},
  };
  for (const auto& c : cases) {
    const KvgBuffer file = corpusFile(c.file);
    ASSERT_FALSE(file.empty()) << c.file;
    Kvg::Drawing drawing;
    KvgBuffer preview;
    EXPECT_EQ(KvgContainer::read(file.data(), file.size(), c.password, drawing, &preview), c.result) << c.file;
    EXPECT_EQ(drawing.objects.size(), c.objects) << c.file;
    // Only a successful read of a file with objects has contents to compare; the empty file and
    // the refused ones stop at the count.
    if (c.result == 0 && c.objects != 0) {
      EXPECT_EQ(drawing.objects[0].className, u"KcDbLine");
      EXPECT_EQ(drawing.objects[0].handle, KcDbHandle(0x3000, 0));
      EXPECT_EQ(drawing.summary[0], u"title");
    }
  }
}

TEST(KvgContainerTest, WrittenFilesReadBackAndSealedOnesAuthenticateTheirHeader) {
  Kvg::Drawing drawing;
  drawing.maxHandle = KcDbHandle(0x4000, 0);
  drawing.variables = {0, 0, 0, 0};
  drawing.variableChain = {0, 0, 0, 0};
  drawing.summary = {u"t", u"s", u"a", u"k", u"c"};
  // The container has to carry the record unchanged, so the test compares its bytes and does not
  // build an entity from them.
  drawing.objects.push_back({KcDbHandle(0x20, 0),
                             KcDbHandle(0x1F, 0),
                             Kvg::kBlockEntity,
                             1,
                             u"KcDbCircle",
                             {1, 0, 0, 0, 0x18, 0x04, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F},
                             {0, 0, 0, 0}});
  const std::u16string password = u"pass";
  // The same drawing is written first without and then with a password. The cast gives both list
  // elements one type, without which the list's type could not be deduced.
  for (const std::u16string* secret : {static_cast<const std::u16string*>(nullptr), &password}) {
    KvgBuffer file;
    ASSERT_EQ(KvgContainer::write(drawing, {1, 2, 3}, secret, file), 0);
    Kvg::Drawing back;
    KvgBuffer preview;
    ASSERT_EQ(KvgContainer::read(file.data(), file.size(), secret, back, &preview), 0);
    EXPECT_EQ(preview, KvgBuffer({1, 2, 3}));
    ASSERT_EQ(back.objects.size(), 1u);
    EXPECT_EQ(back.objects[0].record, drawing.objects[0].record);
    EXPECT_EQ(back.summary, drawing.summary);
    if (secret) {
      // The preview is not encrypted but authenticated with the header: a changed byte is damage.
      file[Kvg::kHeaderBytes] ^= 1;
      // The flipped byte is the first of the preview, 1 becoming 0. The password is still right,
      // so the answer must be damage and not a wrong password.
      EXPECT_EQ(KvgContainer::read(file.data(), file.size(), secret, back, nullptr), Kvg::kDamaged);
    }
  }
}

}  // namespace
