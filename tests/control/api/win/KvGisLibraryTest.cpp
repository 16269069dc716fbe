// The map library's loading with real libraries (stand-ins built beside the tests): the image library
// first, "Init" answered once, a library without "Init" freed again, one whose "Init" says no kept.
#include "control/api/KvGis.h"
#include "control/api/TarvoData.h"

#include "base/KvProcessFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>

namespace {

class KvGisLibraryTest : public testing::Test {
 protected:
  void TearDown() override {
    TarvoData& data = Tarvo52::Data();
    Unload();
    data.m_mapLibraryName = u"KvMapBase52.dll";
    data.m_loadImageLibraryFirst = 1;
  }
  //! What the shut-down does with a loaded map library.
  static void Unload() {
    HMODULE& library = Tarvo52::Data().m_mapLibrary;
    if (library != nullptr) {
      ::FreeLibrary(library);
      library = nullptr;
    }
  }
  static CString Folder() { return Kv::GetDllPath() + u"\\" KV_TARVO_MAP_TEST_FOLDER; }
  static bool IsLoaded(const CString& path) {
    return ::GetModuleHandleW(reinterpret_cast<LPCWSTR>(path.GetString())) != nullptr;
  }
  static int InitCalls() {
    using Count = std::int32_t (*)();
    auto count =
        reinterpret_cast<Count>(reinterpret_cast<void*>(::GetProcAddress(Tarvo52::Data().m_mapLibrary, "InitCalls")));
    return count != nullptr ? count() : -1;
  }
};

TEST_F(KvGisLibraryTest, TheMapLibraryLoadsAfterItsImageLibraryAndStartsOnce) {
  TarvoData& data = Tarvo52::Data();
  data.m_mapLibraryName = u"Missing.dll";
  EXPECT_FALSE(KvGisLibrary::Load(Folder()));
  EXPECT_FALSE(IsLoaded(Folder() + u"\\cximageu.dll")) << "no map library: the image library is not touched";
  data.m_mapLibraryName = u"KvMapBase52.dll";
  const CString alone = Folder() + u"\\NOIMAGE";
  EXPECT_FALSE(KvGisLibrary::Load(alone)) << "no image library beside it";
  EXPECT_EQ(data.m_mapLibrary, nullptr);
  EXPECT_FALSE(IsLoaded(alone + u"\\KvMapBase52.dll"));

  ASSERT_TRUE(KvGisLibrary::Load(Folder()));
  ASSERT_NE(data.m_mapLibrary, nullptr);
  EXPECT_TRUE(IsLoaded(Folder() + u"\\cximageu.dll"));
  EXPECT_EQ(InitCalls(), 1);
  EXPECT_TRUE(KvGisLibrary::Load(Folder()));
  EXPECT_EQ(InitCalls(), 1) << "loaded already: not started again";
  Unload();
  EXPECT_FALSE(IsLoaded(Folder() + u"\\KvMapBase52.dll"));
}

TEST_F(KvGisLibraryTest, ALibraryWithoutInitIsFreedAndOneThatRefusesStaysLoaded) {
  TarvoData& data = Tarvo52::Data();
  data.m_loadImageLibraryFirst = 0;
  data.m_mapLibraryName = u"NoInitMap.dll";
  EXPECT_FALSE(KvGisLibrary::Load(Folder()));
  EXPECT_EQ(data.m_mapLibrary, nullptr);
  EXPECT_FALSE(IsLoaded(Folder() + u"\\NoInitMap.dll"));

  data.m_mapLibraryName = u"RefusingMap.dll";
  EXPECT_FALSE(KvGisLibrary::Load(Folder()));
  ASSERT_NE(data.m_mapLibrary, nullptr) << "the library stays loaded whatever Init answers";
  EXPECT_EQ(InitCalls(), 1);
  EXPECT_TRUE(KvGisLibrary::Load(Folder())) << "a later load finds it loaded";
  EXPECT_EQ(InitCalls(), 1);
}

}  // namespace
