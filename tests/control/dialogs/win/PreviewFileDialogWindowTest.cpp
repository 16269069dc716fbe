// The open dialog with a drawing's thumbnail as a user meets it: the system's explorer dialog shown
// for real under Wine, files picked in its own list view, the panel's pixels read off the screen.
#include "control/dialogs/win/CPreviewFileDialog.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "control/api/Tarvo.h"
#include "control/api/TarvoFileApi.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <dlgs.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the panel showed after one pick.
struct Shown {
  bool preview = false;  // the dialog holds a thumbnail
  int inked = 0;         // pixels inside the panel that are not white
  int pixels = 0;
};

// Drives a shown explorer dialog from a timer of the modal loop, one step a tick; each step answers
// whether it is done (false: try again on the next tick).
class DialogDriver {
 public:
  DialogDriver() { s_driver = this; }
  ~DialogDriver() { s_driver = nullptr; }
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  void step(std::function<bool()> step) { m_steps.push_back(std::move(step)); }

  //! Runs `show` (which shows the dialog modally) while the steps drive it.
  template <typename Show>
  auto run(Show show) {
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, &DialogDriver::Tick);
    auto result = show();
    ::KillTimer(nullptr, timer);
    return result;
  }

  bool finished() const { return m_next == m_steps.size(); }

  //! The shown explorer dialog of this thread, found by its class.
  HWND explorer() const {
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM out) -> BOOL {
          wchar_t name[16] = {};
          ::GetClassNameW(window, name, 16);
          if (std::wstring(name) == L"#32770" && ::IsWindowVisible(window) &&
              ::FindWindowExW(window, nullptr, L"SHELLDLL_DefView", nullptr) != nullptr) {
            *reinterpret_cast<HWND*>(out) = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
  }

  //! The panel of this library inside it: the child dialog made from template 4032.
  CPreviewFileDialog* panel() const {
    HWND shown = explorer();
    for (HWND child = shown != nullptr ? ::FindWindowExW(shown, nullptr, L"#32770", nullptr) : nullptr;
         child != nullptr; child = ::FindWindowExW(shown, child, L"#32770", nullptr)) {
      if (auto* dialog = dynamic_cast<CPreviewFileDialog*>(CWnd::FromHandlePermanent(child))) {
        return dialog;
      }
    }
    return nullptr;
  }

  HWND list() const {
    HWND view = ::FindWindowExW(explorer(), nullptr, L"SHELLDLL_DefView", nullptr);
    return view != nullptr ? ::FindWindowExW(view, nullptr, WC_LISTVIEWW, nullptr) : nullptr;
  }

  // Selects the list's item `name` (with or without its extension, as the shell shows names) alone.
  bool select(const std::wstring& name) const {
    HWND items = list();
    if (items == nullptr) {
      return false;
    }
    int index = Find(items, name);
    if (index < 0) {
      index = Find(items, name.substr(0, name.rfind(L'.')));
    }
    if (index < 0) {
      return false;
    }
    ListView_SetItemState(items, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(items, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return true;
  }

  Shown shown() const {
    Shown seen;
    CPreviewFileDialog* dialog = panel();
    if (dialog == nullptr) {
      return seen;
    }
    seen.preview = dialog->Preview() != nullptr;
    HWND window = dialog->GetSafeHwnd();
    ::UpdateWindow(window);
    const RECT r = dialog->PreviewRect();
    HDC dc = ::GetDC(window);
    for (int y = r.top + 2; y < r.bottom - 2; y += 2) {
      for (int x = r.left + 2; x < r.right - 2; x += 2) {
        const COLORREF c = ::GetPixel(dc, x, y);
        ++seen.pixels;
        seen.inked += c != RGB(255, 255, 255) ? 1 : 0;
      }
    }
    ::ReleaseDC(window, dc);
    return seen;
  }

 private:
  static int Find(HWND items, const std::wstring& text) {
    LVFINDINFOW find{};
    find.flags = LVFI_STRING;
    find.psz = text.c_str();
    return static_cast<int>(
        ::SendMessageW(items, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
  }

  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogDriver* self = s_driver;
    if (self == nullptr) {
      return;
    }
    if (++self->m_ticks > 300) {
      HWND items = self->list();
      std::fprintf(stderr, "dialog driver: gave up at step %zu (initialised %d, explorer %p, list %p, %d items)\n",
                   self->m_next, self->panel() != nullptr ? 1 : 0, static_cast<void*>(self->explorer()),
                   static_cast<void*>(items), items != nullptr ? ListView_GetItemCount(items) : -1);
      for (int i = 0; items != nullptr && i < ListView_GetItemCount(items); ++i) {
        wchar_t text[MAX_PATH] = {};
        ListView_GetItemText(items, i, 0, text, MAX_PATH);
        std::fprintf(stderr, "  item %d: %ls\n", i, text);
      }
      if (self->explorer() != nullptr) {
        ::PostMessageW(self->explorer(), WM_COMMAND, IDCANCEL, 0);
      }
      return;
    }
    if (self->panel() == nullptr || !self->panel()->IsInitialised()) {
      return;
    }
    if (self->finished()) {
      ::PostMessageW(self->explorer(), WM_COMMAND, IDCANCEL, 0);
      return;
    }
    if (self->m_steps[self->m_next]()) {
      ++self->m_next;
    }
  }

  static inline DialogDriver* s_driver = nullptr;
  std::vector<std::function<bool()>> m_steps;
  std::size_t m_next = 0;
  int m_ticks = 0;
};

class PreviewFileDialogWindowTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    const std::string root = KV_SHARED_TEST_DATA;
    if (root.empty()) {
      GTEST_SKIP() << "the shared samples are not here";
    }
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    m_folder = fs::path(temp) / ("kv-preview-" + std::to_string(::GetCurrentProcessId()));
    fs::remove_all(m_folder);
    fs::create_directories(m_folder / "inner");
    const fs::path withThumbnail = fs::path(root) / "dwg" / "2000_Line.dwg";
    fs::copy_file(withThumbnail, m_folder / "thumb.dwg");
    fs::copy_file(withThumbnail, m_folder / "inner" / "thumb.dwg");
    // A drawing without a stored preview: a DWG holding only its header's first bytes shows white.
    std::FILE* bare = _wfopen((m_folder / "bare.dwg").c_str(), L"wb");
    ASSERT_NE(bare, nullptr);
    std::fputs("AC1015", bare);
    std::fclose(bare);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
    TarvoTestFixture::TearDown();
  }

  fs::path m_folder;
};

// A sample DWG's stored thumbnail fills the panel; a drawing without one leaves it white; after the
// folder changes, the first pick shows nothing, the next one its thumbnail again.
TEST_F(PreviewFileDialogWindowTest, ThePanelShowsTheStoredThumbnailOfThePickedDrawing) {
  const CString folder = kvtest::FromFsPath(m_folder);
  DialogDriver driver;
  std::vector<Shown> seen;
  auto pick = [&](std::wstring name) {
    driver.step([&driver, name] { return driver.select(name); });
    driver.step([&driver, &seen] {
      seen.push_back(driver.shown());
      return true;
    });
  };
  pick(L"thumb.dwg");
  pick(L"bare.dwg");
  pick(L"thumb.dwg");
  // Into the inner folder the way a user types it: its name and Open.
  driver.step([&driver] {
    ::SendMessageW(driver.explorer(), CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(L"inner"));
    ::SendMessageW(driver.explorer(), CDM_SETCONTROLTEXT, edt1, reinterpret_cast<LPARAM>(L"inner"));
    ::PostMessageW(driver.explorer(), WM_COMMAND, IDOK, 0);
    return true;
  });
  driver.step([&driver] { return driver.list() != nullptr && driver.select(L"thumb.dwg"); });
  driver.step([&driver, &seen] {
    seen.push_back(driver.shown());
    return true;
  });
  driver.step([&driver] {
    HWND items = driver.list();
    ListView_SetItemState(items, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    return true;
  });
  pick(L"thumb.dwg");

  // The explorer dialog makes the folder it shows the current one; the program's goes back after.
  wchar_t current[MAX_PATH] = {};
  ::GetCurrentDirectoryW(MAX_PATH, current);
  const CString chosen = driver.run([&folder] {
    return Tarvo::DoPreviewFileDialog(TRUE, u"dwg", nullptr, OFN_HIDEREADONLY, u"DWG files (*.dwg)|*.dwg||", nullptr,
                                      folder, 1);
  });
  ::SetCurrentDirectoryW(current);
  EXPECT_TRUE(chosen.IsEmpty()) << "the dialog is cancelled at the end";
  ASSERT_TRUE(driver.finished()) << "the dialog's list did not offer the files";
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_TRUE(seen[0].preview);
  EXPECT_GT(seen[0].inked, seen[0].pixels / 20) << "the thumbnail's pixels";
  EXPECT_FALSE(seen[1].preview);
  EXPECT_EQ(seen[1].inked, 0) << "white without a stored preview";
  EXPECT_TRUE(seen[2].preview);
  EXPECT_EQ(seen[2].inked, seen[0].inked) << "the same thumbnail the same way";
  EXPECT_FALSE(seen[3].preview) << "the first pick after a change of folder";
  EXPECT_EQ(seen[3].inked, 0);
  EXPECT_TRUE(seen[4].preview);
  EXPECT_EQ(seen[4].inked, seen[0].inked);
}

}  // namespace
