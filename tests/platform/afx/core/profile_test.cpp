// Profile stores (memory, INI file, registry on Windows) under one table of rules, the INI reader on
// hand-written and damaged files, and the application object's profile front end.
#include "afx/core/afxapp.h"

#include "afx/core/afxhost.h"
#include "afx/test/AppFixture.h"
#include "core_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using afx::coretest::ScratchFolder;
using afx::coretest::ToCString;
using afx::test::AppFixture;

// Copies by stored length instead of stopping at a terminator, and yields a value type, so gtest
// compares contents and not pointers.
std::u16string Text(const CString& s) { return std::u16string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

// Binary mode keeps line ends as they are on disk, which the exact content checks below depend on.
// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces an existing file. The stream is closed when the function returns, so a store created
// afterwards finds the complete bytes on disk.
void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

enum class StoreKind { Memory, Ini, Registry };

// Supplies the suffix of each parameterized test's name; gtest accepts only letters, digits and
// underscores there, and the names must be unique.
std::string KindName(const testing::TestParamInfo<StoreKind>& tested) {
  switch (tested.param) {
    case StoreKind::Memory:
      return "Memory";
    case StoreKind::Ini:
      return "Ini";
    case StoreKind::Registry:
      return "Registry";
  }
  return "Unknown";
}

class ProfileStoreTest : public testing::TestWithParam<StoreKind> {
 protected:
  // Each test gets a new store. Without Windows the Registry case creates nothing, so the final
  // assertion stops a test that was instantiated for it by mistake.
  void SetUp() override {
    switch (GetParam()) {
      case StoreKind::Memory:
        m_store = std::make_unique<CMemoryProfileStore>();
        break;
      case StoreKind::Ini:
        m_store = std::make_unique<CIniProfileStore>(ToCString(m_scratch / "settings.ini"));
        break;
      case StoreKind::Registry:
#if defined(_WIN32)
        // The process id keeps test programs that run at the same time in separate keys. The name
        // is kept in a member so that TearDown deletes exactly the key used here.
        m_application.Format(u"ProfileTest%u", static_cast<unsigned>(::GetCurrentProcessId()));
        m_store = std::make_unique<CRegistryProfileStore>(u"KvTest", m_application.GetString());
#endif
        break;
    }
    ASSERT_NE(m_store, nullptr);
  }

  void TearDown() override {
#if defined(_WIN32)
    if (GetParam() == StoreKind::Registry) {
      // Only this process's key: the company key is shared with test programs running beside this one, and
      // deleting it (even empty) fails their key creation halfway down the path.
      const CString key = CString(u"Software\\KvTest\\") + m_application;
      ::RegDeleteTreeW(HKEY_CURRENT_USER, afx::W(key.GetString()));
    }
#endif
  }

  // Per-store expectation: memory, INI, registry.
  template <class T>
  T pick(T memory, T ini, T registry) const {
    // The arguments follow the order of StoreKind and must deduce to one type, so callers that
    // pass literals but want a string value name the type explicitly.
    return GetParam() == StoreKind::Memory ? memory : GetParam() == StoreKind::Ini ? ini : registry;
  }

  // Declared before m_store and so destroyed after it: the store is gone before the folder object
  // that its file path came from.
  ScratchFolder m_scratch;
  CString m_application;
  std::unique_ptr<IProfileStore> m_store;
};

TEST_P(ProfileStoreTest, RoundTripsIntsStringsAndBinary) {
  IProfileStore& s = *m_store;
  const int ints[] = {0, 42, -7, INT_MIN, INT_MAX};
  // Each round overwrites the same entry, so a stale value would show up in the next round. The
  // default 12345 is not among the values, which keeps a failed read from passing.
  for (int v : ints) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(s.WriteInt(u"Numbers", u"Value", v));
    EXPECT_EQ(s.GetInt(u"NUMBERS", u"value", 12345), v);  // names ignore case
  }

  // The empty string must come back as a present value, not as the default. The last string holds
  // characters that have a meaning in INI syntax: only the first '=' of a line separates, and ';'
  // or '[' inside a value is plain text.
  const PCXSTR strings[] = {u"hello", u"中文 with  inner blanks", u"", u"a=b;c [d]"};
  for (PCXSTR v : strings) {
    SCOPED_TRACE(CString(v).ToUtf8().GetString());
    ASSERT_TRUE(s.WriteString(u"Texts", u"Value", v));
    EXPECT_EQ(Text(s.GetString(u"texts", u"VALUE", u"default")), std::u16string(v));
  }

  std::vector<BYTE> pattern(300);
  // The cast wraps modulo 256, so index 37 gives 259 - 256 = 3. As 7 is odd, the first 256
  // elements take each byte value once, and the remaining 44 repeat the start.
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<BYTE>(i * 7);
  const std::vector<std::vector<BYTE>> blobs = {{0x00, 0xFF, 0x10, 0x7F, 0xAB}, pattern};
  for (const auto& v : blobs) {
    SCOPED_TRACE(v.size());
    ASSERT_TRUE(s.WriteBinary(u"Blobs", u"Value", v.data(), static_cast<UINT>(v.size())));
    // Starts with a foreign byte to show that GetBinary replaces the vector's contents and does
    // not append to them.
    std::vector<BYTE> back{0x99};
    EXPECT_TRUE(s.GetBinary(u"BLOBS", u"Value", back));
    EXPECT_EQ(back, v);
  }
}

TEST_P(ProfileStoreTest, MissingDeletedAndInvalidNamesGiveDefaults) {
  IProfileStore& s = *m_store;
  // Not empty on purpose: a failed GetBinary has to clear the output, which is checked a few lines
  // down.
  std::vector<BYTE> data{1};
  EXPECT_EQ(s.GetInt(u"Nowhere", u"Nothing", -5), -5);
  EXPECT_EQ(Text(s.GetString(u"Nowhere", u"Nothing", u"def")), u"def");
  EXPECT_EQ(Text(s.GetString(u"Nowhere", u"Nothing", nullptr)), u"");
  EXPECT_FALSE(s.GetBinary(u"Nowhere", u"Nothing", data));
  EXPECT_TRUE(data.empty());

  ASSERT_TRUE(s.WriteInt(u"Window", u"Left", 10));
  ASSERT_TRUE(s.WriteString(u"Window", u"Title", u"Main"));
  ASSERT_TRUE(s.WriteInt(u"Other", u"Keep", 1));

  EXPECT_TRUE(s.WriteString(u"WINDOW", u"left", nullptr));  // null value: delete the entry
  EXPECT_EQ(s.GetInt(u"Window", u"Left", -1), -1);
  // Deleting one entry must leave its neighbours in the section alone, just as deleting the
  // section below must leave "Other" alone.
  EXPECT_EQ(Text(s.GetString(u"Window", u"Title", nullptr)), u"Main");
  EXPECT_TRUE(s.WriteString(u"Window", u"Left", nullptr));  // deleting what is gone succeeds

  EXPECT_TRUE(s.WriteString(u"window", nullptr, nullptr));  // null entry: delete the section
  EXPECT_EQ(Text(s.GetString(u"Window", u"Title", u"gone")), u"gone");
  EXPECT_EQ(s.GetInt(u"Other", u"Keep", 0), 1);
  EXPECT_TRUE(s.WriteString(u"Window", nullptr, nullptr));

  EXPECT_FALSE(s.WriteInt(nullptr, u"Entry", 1));
  EXPECT_FALSE(s.WriteString(nullptr, u"Entry", u"x"));
  // A null entry means "delete the section" only for WriteString; the int and binary writers have
  // no such meaning and refuse it.
  EXPECT_FALSE(s.WriteInt(u"Section", nullptr, 1));
  EXPECT_FALSE(s.WriteBinary(u"Section", nullptr, data.data(), 1));
  // "Keep" still exists in "Other" with the value 1, so getting 7 shows that a null section is not
  // taken as a search through the sections.
  EXPECT_EQ(s.GetInt(nullptr, u"Keep", 7), 7);
}

TEST_P(ProfileStoreTest, ReadingAnotherTypeFollowsTheStoresRules) {
  IProfileStore& s = *m_store;
  const BYTE bytes[] = {0x01, 0x02};
  ASSERT_TRUE(s.WriteString(u"Mixed", u"Word", u"abc"));
  ASSERT_TRUE(s.WriteString(u"Mixed", u"Lead", u"  42xyz"));
  // Plain text that also happens to be valid hex: the INI file stores no type, so it can later be
  // read as two bytes there, but not in the typed stores.
  ASSERT_TRUE(s.WriteString(u"Mixed", u"Hex", u"0A0B"));
  ASSERT_TRUE(s.WriteInt(u"Mixed", u"Int", 42));
  ASSERT_TRUE(s.WriteInt(u"Mixed", u"Neg", -3));
  ASSERT_TRUE(s.WriteBinary(u"Mixed", u"Bin", bytes, 2));

  // A string read as int: the INI file reads its leading integer (0 without one); the typed stores
  // give the default.
  EXPECT_EQ(s.GetInt(u"Mixed", u"Word", 5), pick(5, 0, 5));
  // The INI reader skips the leading blanks, takes the digits 4 and 2 and stops at the x.
  EXPECT_EQ(s.GetInt(u"Mixed", u"Lead", 5), pick(5, 42, 5));
  EXPECT_EQ(s.GetInt(u"Mixed", u"Bin", 5), pick(5, 102, 5));  // INI binary is the text "0102"
  EXPECT_EQ(Text(s.GetString(u"Mixed", u"Int", u"d")), pick<std::u16string>(u"d", u"42", u"d"));
  std::vector<BYTE> data;
  // Fails in each store for its own reason: the typed stores hold an int, and the INI text "-3" is
  // not made of hex digits.
  EXPECT_FALSE(s.GetBinary(u"Mixed", u"Neg", data));
  EXPECT_EQ(s.GetBinary(u"Mixed", u"Hex", data), pick(false, true, false));
  // Where the read failed the vector must be empty; the INI file decodes two digits per byte, so
  // "0A0B" gives 0x0A, 0x0B.
  EXPECT_EQ(data, pick(std::vector<BYTE>{}, std::vector<BYTE>{0x0A, 0x0B}, std::vector<BYTE>{}));
  EXPECT_EQ(Text(s.GetString(u"Mixed", u"Bin", u"d")), pick<std::u16string>(u"d", u"0102", u"d"));
}

#if defined(_WIN32)
INSTANTIATE_TEST_SUITE_P(Stores, ProfileStoreTest,
                         testing::Values(StoreKind::Memory, StoreKind::Ini, StoreKind::Registry), KindName);
#else
INSTANTIATE_TEST_SUITE_P(Stores, ProfileStoreTest, testing::Values(StoreKind::Memory, StoreKind::Ini), KindName);
#endif

TEST(IniProfileStore, ReadsHandWrittenFilesAndKeepsTheirOtherLines) {
  ScratchFolder scratch;
  const auto path = scratch / "hand.ini";
  // The entries cover trimming and number parsing: outer blanks go unless quotes enclose them, an
  // unpaired quote stays in the text, and "Plain" occurs in two sections to show that lookups stay
  // within theirs.
  WriteFile(path,
            "; settings written by hand\r\n"
            "[Options]\r\n"
            "  Plain =  value with inner  blanks   \r\n"
            "Quoted=\"  kept blanks  \"\r\n"
            "Half=\"open\r\n"
            "Number = -12abc\r\n"
            "Plus=+7\r\n"
            "Word=abc\r\n"
            "Empty=\r\n"
            "Big=99999999999\r\n"
            "[Other]\r\n"
            "Plain=other section\r\n");
  CIniProfileStore s(ToCString(path));
  // One row gives both readings of an entry: its text, and the leading integer of that text, with
  // 0 where there are no digits and INT_MAX where the number is too large.
  struct Case {
    PCXSTR section;
    PCXSTR entry;
    std::u16string text;
    int number;
  } cases[] = {
      {u"Options", u"Plain", u"value with inner  blanks", 0},
      {u"OPTIONS", u"plain", u"value with inner  blanks", 0},
      {u"Options", u"Quoted", u"  kept blanks  ", 0},
      {u"Options", u"Half", u"\"open", 0},
      {u"Options", u"Number", u"-12abc", -12},
      {u"Options", u"Plus", u"+7", 7},
      {u"Options", u"Word", u"abc", 0},
      {u"Options", u"Empty", u"", 0},  // present: 0, not the default
      {u"Options", u"Big", u"99999999999", INT_MAX},
      {u"Other", u"Plain", u"other section", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.entry).ToUtf8().GetString());
    EXPECT_EQ(Text(s.GetString(c.section, c.entry, u"default")), c.text);
    // No row expects 77, so a result of 0 proves that the entry was found and had no digits.
    EXPECT_EQ(s.GetInt(c.section, c.entry, 77), c.number);
  }

  // The spelling differs from the file's "Number", so the write has to find the existing line
  // without regard to case; the read below then sees 5 and no longer -12.
  ASSERT_TRUE(s.WriteInt(u"options", u"NUMBER", 5));
  ASSERT_TRUE(s.WriteString(u"Other", u"Added", u"new"));
  EXPECT_EQ(s.GetInt(u"Options", u"Number", 0), 5);
  EXPECT_EQ(Text(s.GetString(u"Other", u"Added", nullptr)), u"new");
  EXPECT_EQ(Text(s.GetString(u"Options", u"Quoted", nullptr)), u"  kept blanks  ");
  EXPECT_NE(ReadFile(path).find("; settings written by hand"), std::string::npos);
}

#if !defined(_WIN32)
// Our own reader: damaged files give errors or defaults and never take good lines with them.
TEST(IniProfileStore, DamagedFilesGiveDefaultsAndSurviveWrites) {
  ScratchFolder scratch;
  const std::string good = "[Good]\nKey=7\n";
  // One line of 2 MiB without '='. It must be passed over while the section after it is still
  // read.
  const std::string hugeLine(std::size_t{2} << 20, 'x');
  // Each piece ends in a newline, so the good section that follows starts on its own line. The
  // piece with the NUL needs its length of 9 spelled out, because the literal would otherwise end
  // at its first byte.
  const std::string junk[] = {
      hugeLine + "\n",
      "[Broken\nKey=1\n",  // no ']': the entries after it belong to no section
      "JustText without equals\n",
      std::string("\0\xFF\xC3\x28\r\x01=\x02\n", 9),  // NUL, invalid UTF-8, a lone CR
      "[Good\n",
      "=no name\n[]\n",
  };
  for (const std::string& prefix : junk) {
    SCOPED_TRACE(prefix.substr(0, 20));
    const auto path = scratch / "damaged.ini";
    WriteFile(path, prefix + good);
    CIniProfileStore s(ToCString(path));
    EXPECT_EQ(s.GetInt(u"Good", u"Key", -1), 7);
    EXPECT_EQ(s.GetInt(u"Broken", u"Key", -1), -1);
    EXPECT_EQ(s.GetInt(u"Good", u"JustText without equals", -1), -1);
    ASSERT_TRUE(s.WriteInt(u"Good", u"Other", 8));
    EXPECT_EQ(s.GetInt(u"Good", u"Key", -1), 7);
    EXPECT_EQ(s.GetInt(u"Good", u"Other", -1), 8);
    // Compares just the first prefix.size() bytes: the write may change the good section behind
    // them but must copy the damaged part byte for byte.
    EXPECT_EQ(ReadFile(path).compare(0, prefix.size(), prefix), 0);  // lines it did not understand stay
  }
}

TEST(IniProfileStore, RefusesWhatTheFileCouldNotGiveBack) {
  ScratchFolder scratch;
  CIniProfileStore s(ToCString(scratch / "refuse.ini"));
  // Written out, this would be the line "a=b=v", which reads back as entry "a" with the value
  // "b=v". The next three names would likewise be cut short or taken for a header or a line of
  // their own.
  EXPECT_FALSE(s.WriteString(u"S", u"a=b", u"v"));
  EXPECT_FALSE(s.WriteString(u"S]", u"k", u"v"));
  EXPECT_FALSE(s.WriteString(u"S", u"[k", u"v"));
  EXPECT_FALSE(s.WriteString(u"S", u"k\n", u"v"));
  ASSERT_TRUE(s.WriteString(u"S", u"k", u"first line\nsecond=line"));  // a value ends at its line
  EXPECT_EQ(Text(s.GetString(u"S", u"k", nullptr)), u"first line");
  // The text after the line break is dropped; had it been written, it would have become a separate
  // entry named "second".
  EXPECT_EQ(s.GetInt(u"S", u"second", -1), -1);

  // Not a settings file: too large to read, so neither read nor rewritten.
  const auto big = scratch / "big.ini";
  // The valid entry stands at the very start, ahead of 17 MiB of ';', so the default below shows
  // that the file is rejected as a whole and not read up to a limit.
  WriteFile(big, "[S]\nk=1\n" + std::string(std::size_t{17} << 20, ';'));
  CIniProfileStore large(ToCString(big));
  EXPECT_EQ(large.GetInt(u"S", u"k", -1), -1);
  EXPECT_FALSE(large.WriteInt(u"S", u"k", 2));

  // A backslash path reaches the same file.
  CString backslashed = ToCString(scratch / "refuse.ini");
  backslashed.Replace(u'/', u'\\');
  EXPECT_EQ(Text(CIniProfileStore(backslashed).GetString(u"S", u"k", nullptr)), u"first line");
}

TEST(ApplicationProfile, DefaultStoreIsAnIniFileInTheUsersConfigFolder) {
  ScratchFolder home;
  const char* oldHome = std::getenv("HOME");
  // The value is copied because the pointer from getenv may become invalid once setenv runs;
  // afterwards oldHome serves only to tell an unset variable from an empty one.
  const std::string saved = oldHome ? oldHome : "";
  ::setenv("HOME", home.path().c_str(), 1);
  {
    // The inner scope destroys the application and the fixture while HOME still points to the
    // scratch folder. NoApp leaves the place of the current application to the object created
    // next.
    AppFixture noApp(AppFixture::NoApp);
    CWinApp app(u"KvDefaultStore");
    ASSERT_TRUE(app.WriteProfileInt(u"S", u"E", 3));
    // Before SetRegistryKey the file is named after the test program, not after the name given to
    // the application object; afterwards that name is used, in a folder for the company.
    EXPECT_EQ(ReadFile(home / ".config/kv/KvAfx52_tests.ini"), "[S]\nE=3\n");
    app.SetRegistryKey(u"KvCompany");  // natively: an INI file per company and application
    ASSERT_TRUE(app.WriteProfileInt(u"S", u"E", 4));
    EXPECT_EQ(ReadFile(home / ".config/kv/KvCompany/KvDefaultStore.ini"), "[S]\nE=4\n");
    EXPECT_EQ(app.GetProfileInt(u"S", u"E", 0), 4u);
  }
  if (oldHome) {
    ::setenv("HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
}
#endif

#if defined(_WIN32)
TEST(RegistryProfileStore, KeepsValuesTypedUnderTheApplicationKey) {
  const CString app = CString(u"RegistryTest") + CString(std::to_wstring(::GetCurrentProcessId()).c_str());
  const CString section = CString(u"Software\\KvTest\\") + app + u"\\Section";
  CRegistryProfileStore s(u"KvTest", app.GetString());
  ASSERT_TRUE(s.WriteInt(u"Section", u"Count", -2));
  DWORD type = 0, value = 0, size = sizeof value;
  // RRF_RT_ANY accepts whatever type is stored, so the type check below really tests what WriteInt
  // chose. The value -2 is stored as its 32-bit pattern 0xFFFFFFFE.
  ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, afx::W(section.GetString()), L"Count", RRF_RT_ANY, &type, &value, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(value, 0xFFFFFFFEu);

  const wchar_t expand[] = L"%TEMP%\\x";
  HKEY key = nullptr;
  ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, afx::W(section.GetString()), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
  ::RegSetValueExW(key, L"Expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand), sizeof expand);
  ::RegSetValueExW(key, L"Odd", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"ab"), 3);  // a unit and a half
  ::RegCloseKey(key);
  EXPECT_EQ(Text(s.GetString(u"Section", u"Expand", nullptr)), u"%TEMP%\\x");  // read, not expanded
  // The three bytes hold 'a' and half of 'b', without a terminator; the reader has to drop the
  // incomplete unit and end the string itself.
  EXPECT_EQ(Text(s.GetString(u"Section", u"Odd", nullptr)), u"a");
  EXPECT_EQ(s.GetInt(u"Section", u"Expand", 9), 9);

  ::RegDeleteTreeW(HKEY_CURRENT_USER,
                   afx::W((CString(u"Software\\KvTest\\") + app).GetString()));  // the shared key stays
}
#endif

TEST(ApplicationProfile, FrontEndRecordsWritesInTheMemoryStore) {
  AppFixture fx;
  CWinApp& app = *fx.app();
  // Seeded values can be read like others but are not recorded as writes, which is why they are
  // missing from the expected list at the end.
  fx.seed(u"Sec", u"Seeded", 5);
  fx.seed(u"Sec", u"Text", u"seed");
  EXPECT_EQ(app.GetProfileInt(u"sec", u"seeded", 0), 5u);
  EXPECT_EQ(Text(app.GetProfileString(u"Sec", u"Text")), u"seed");
  EXPECT_EQ(Text(app.GetProfileString(u"Sec", u"Missing")), u"");

  ASSERT_TRUE(app.WriteProfileInt(u"Sec", u"Neg", -2));
  EXPECT_EQ(app.GetProfileInt(u"Sec", u"Neg", 0), 0xFFFFFFFEu);  // the bits of -2, as UINT
  ASSERT_TRUE(app.WriteProfileString(u"Sec", u"Name", u"x"));
  const BYTE blob[] = {1, 2, 0xFE};
  ASSERT_TRUE(app.WriteProfileBinary(u"Sec", u"Blob", blob, 3));
  BYTE* data = nullptr;
  UINT bytes = 0;
  // On success the buffer belongs to the caller, who releases it with delete[].
  ASSERT_TRUE(app.GetProfileBinary(u"Sec", u"Blob", &data, &bytes));
  EXPECT_EQ(std::vector<BYTE>(data, data + bytes), std::vector<BYTE>(blob, blob + 3));
  delete[] data;
  // The entry is a string, so the read fails. Both outputs must be reset, since data still holds
  // the address of the buffer just deleted.
  EXPECT_FALSE(app.GetProfileBinary(u"Sec", u"Name", &data, &bytes));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(bytes, 0u);

  // SetRegistryKey renames the profile but keeps a store that was set on purpose.
  app.SetRegistryKey(u"KvTest");
  EXPECT_EQ(Text(app.m_pszRegistryKey), u"KvTest");
  EXPECT_EQ(Text(app.m_pszProfileName), u"KvTestApp");
  ASSERT_TRUE(app.WriteProfileString(u"Sec", u"Name", nullptr));
  ASSERT_TRUE(app.WriteProfileString(u"Sec", nullptr, nullptr));
  // "Seeded" was never deleted by itself; it went with its section. The default -1 comes back as
  // UINT, and the comparison converts the expected -1 in the same way.
  EXPECT_EQ(app.GetProfileInt(u"Sec", u"Seeded", -1), -1);

  using Kind = CMemoryProfileStore::Kind;
  // Lists the writes in call order, deletions included. Ints are recorded as signed decimal and
  // binary as hex, a deletion has an empty value, and deleting a section leaves the entry name
  // empty too.
  struct Expected {
    std::u16string section, entry;
    Kind kind;
    std::u16string value;
  } expected[] = {
      {u"Sec", u"Neg", Kind::Int, u"-2"},         {u"Sec", u"Name", Kind::String, u"x"},
      {u"Sec", u"Blob", Kind::Binary, u"0102FE"}, {u"Sec", u"Name", Kind::DeleteEntry, u""},
      {u"Sec", u"", Kind::DeleteSection, u""},
  };
  const auto writes = fx.writes();
  // Has to be an assertion that ends the test, because the loop uses the index of writes to read
  // the expected array.
  ASSERT_EQ(writes.size(), std::size(expected));
  for (std::size_t i = 0; i < writes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Text(writes[i].section), expected[i].section);
    EXPECT_EQ(Text(writes[i].entry), expected[i].entry);
    EXPECT_EQ(writes[i].kind, expected[i].kind);
    EXPECT_EQ(Text(writes[i].value), expected[i].value);
  }
}

TEST(ApplicationProfile, ApplicationObjectHooksAndTemplates) {
  AppFixture fx;
  CWinApp& app = *fx.app();
  std::vector<BOOL> calls;
  app.EnableModeless(FALSE);  // no handler: nothing happens
  app.SetEnableModelessHandler([&calls](BOOL enable) { calls.push_back(enable); });
  app.EnableModeless(FALSE);
  app.EnableModeless(TRUE);
  // Exactly two calls: the one made before the handler was set is neither recorded nor delivered
  // later.
  EXPECT_EQ(calls, (std::vector<BOOL>{FALSE, TRUE}));

  EXPECT_EQ(app.GetFirstDocTemplatePosition(), nullptr);  // no framework documents
  EXPECT_EQ(app.GetMainWnd(), nullptr);

  // The count is compared with its starting value, so the test does not depend on what ran
  // earlier. RestoreWaitCursor must leave it unchanged, or the single EndWaitCursor would not
  // bring it back.
  const int before = AfxGetWaitCursorCount();
  app.BeginWaitCursor();
  EXPECT_EQ(AfxGetWaitCursorCount(), before + 1);
  app.RestoreWaitCursor();
  app.EndWaitCursor();
  EXPECT_EQ(AfxGetWaitCursorCount(), before);
}

}  // namespace
