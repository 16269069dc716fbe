// The batch PDF conversion: natively on the recording spooler with a printer of the PDF printer's name,
// a driver that writes each document's file, and the driver data's table in memory (the drawings of a
// folder, hidden ones and those of sub-folders left out, the callbacks in order, Step's skip, a PDF
// that never comes reported, the data written back as it was, also after a batch that ended abruptly);
// under Windows on a real PDF driver queue when the print check provides one, else the batch says
// that the printer is missing.
#include "control/api/Tarvo.h"
#include "control/export/TarvoConvertPdf.h"
#include "tests/control/commands/StartedControlTestKit.h"
#include "tests/support/KvTestPaths.h"

#if !defined(_WIN32)
#  include "control/print/native/KvRecordingSpooler.h"
#else
#  include <windows.h>
#  include <winspool.h>
#endif

#include "base/KvError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(TarvoConvertPdfNames, DocumentNamesLosePathCharacters) {
  const struct {
    const XCHAR* name;
    const XCHAR* safe;
  } cases[] = {{u"plan", u"plan"},
               {u"..\\..\\evil", u".._.._evil"},
               {u"a/b:c*d?e\"f<g>h|i", u"a_b_c_d_e_f_g_h_i"},
               {u"..", u"_"},
               {u"图纸 1", u"图纸 1"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TarvoConvertPdf::FileSafeName(c.name), CString(c.safe));
  }
}

//! What the batch told its callback object, one line a call.
class RecordingParam : public CKvConvertPdfParam {
 public:
  void ReoprtOpenFileFailed(CString path) override { log.push_back("open failed " + name(path)); }
  void ReoprtConvertFileFailed(CString path, CString reason) override {
    log.push_back("print failed " + name(path));
    reasons.push_back(reason.ToUtf8().GetString());
  }
  int GetParam(COcxDlg* control, CString path, std::vector<stuParam>& pages) override {
    log.push_back("param " + name(path) + (control != nullptr ? "" : " without control"));
    (void)pages;
    return 1;
  }
  void Begin(int count) override { log.push_back("begin " + std::to_string(count)); }
  void End() override { log.push_back("end"); }
  void Step(int index, CString path, bool& convert) override {
    log.push_back("step " + std::to_string(index) + " " + name(path));
    convert = name(path) != skip;
  }
  static std::string name(const CString& path) {
    const int slash = path.ReverseFind(u'\\');
    return CString(path.Mid(slash + 1)).ToUtf8().GetString();
  }
  std::vector<std::string> log;
  std::vector<std::string> reasons;
  std::string skip;
};

class TarvoConvertPdfTest : public cmdtest::CommandsFixture {
 protected:
  void SetUp() override {
    cmdtest::CommandsFixture::SetUp();
    const std::string root = KV_SHARED_TEST_DATA;
    if (root.empty() || !BridgeLoaded()) {
      GTEST_SKIP() << "the shared samples or the DWG bridge are not here";
    }
    const std::filesystem::path arc = std::filesystem::path(root) / "dwg" / "2000_Arc.dwg";
    const std::filesystem::path source = kvtest::FsPath(m_source);
    std::filesystem::create_directories(source / "nested");
    for (const char* name : {"A.DWG", "b.dwg", ".hidden.dwg", "nested/c.dwg"}) {
      std::filesystem::copy_file(arc, source / name, std::filesystem::copy_options::overwrite_existing);
    }
    std::ofstream(source / "notes.txt") << "not a drawing";
  }
  kvtest::ScratchFolder m_scratch{Kv::GetTempPathW() + u"kvconvertpdf"};
  CString m_source = m_scratch.path() + u"\\source";
  CString m_target = m_scratch.path() + u"\\target";
};

#if !defined(_WIN32)

class NativeConvertPdfTest : public TarvoConvertPdfTest {
 protected:
  void SetUp() override {
    TarvoConvertPdfTest::SetUp();
    if (IsSkipped()) {
      return;
    }
    KvRecordingSpooler::Reset();
    KvRecordingSpooler::Printer printer;
    printer.name = TarvoConvertPdf::kPrinter;
    printer.papers = KvRecordingSpooler::StandardPapers();
    printer.papers.push_back({u"A2", 66, 420, 594});
    printer.pixelsPerMm = 2;
    KvRecordingSpooler::AddPrinter(printer);
    for (int key = 0; key < 3; ++key) {
      KvPrinterDriverRegistry::SetForTest(key, true, false);
      KvPrinterDriverRegistry::Write(key, m_before[key]);
    }
    // The driver: each document as "<Folder>\<document name>.pdf", the folder its data names.
    KvRecordingSpooler::OnEndDoc([](const CString& document) {
      KvPrinterDriverData data;
      if (KvPrinterDriverRegistry::Read(0, data)) {
        std::ofstream(kvtest::FsPath(data.folder + u"\\" + document + u".pdf"), std::ios::binary) << "%PDF-1.4\n";
      }
    });
  }
  void TearDown() override {
    for (int key = 0; key < 3; ++key) {
      KvPrinterDriverRegistry::SetForTest(key, false, false);
    }
    KvRecordingSpooler::Reset();
    TarvoConvertPdfTest::TearDown();
  }
  std::vector<std::string> Documents() const {
    std::vector<std::string> documents;
    for (const std::string& call : KvRecordingSpooler::Calls()) {
      if (call.rfind("StartDoc ", 0) == 0) {
        documents.push_back(call.substr(9, call.find(' ', 9) - 9));
      }
    }
    std::sort(documents.begin(), documents.end());
    return documents;
  }
  void ExpectDataAsBefore() {
    for (int key = 0; key < 3; ++key) {
      KvPrinterDriverData now;
      ASSERT_TRUE(KvPrinterDriverRegistry::Read(key, now));
      EXPECT_EQ(now, m_before[key]) << key;
    }
  }
  //! Key 1 with an empty folder: written back empty too.
  KvPrinterDriverData m_before[3] = {{u"", true, false, true}, {u"C:\\pdf two", false, true, false}, {u"x", 1, 1, 1}};
};

TEST_F(NativeConvertPdfTest, TheVisibleTopLevelDrawingsArePrintedEachUnderItsTitle) {
  RecordingParam param;
  ASSERT_EQ(Tarvo::MultiDwgConvertPdf(m_source, m_target, &param), 1) << Kv::ErrObj().Get().ToUtf8().GetString();
  ASSERT_EQ(param.log.size(), 6u);
  EXPECT_EQ(param.log.front(), "begin 2");
  EXPECT_EQ(param.log.back(), "end");
  // Each drawing in turn: its step, then its pages asked for (the file search's order).
  for (int i = 0; i < 2; ++i) {
    const std::string step = param.log[1 + 2 * i], pages = param.log[2 + 2 * i];
    EXPECT_EQ(step.substr(0, 7), "step " + std::to_string(i) + " ");
    EXPECT_EQ(pages, "param " + step.substr(7));
  }
  EXPECT_EQ(Documents(), (std::vector<std::string>{"A", "b"}));
  ExpectDataAsBefore();
  for (const char16_t* name : {u"A.pdf", u"b.pdf"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(kvtest::FsPath(m_target + u"\\" + name)))
        << CString(name).ToUtf8().GetString();
  }
}

TEST_F(NativeConvertPdfTest, APdfTheDriverDoesNotWriteIsTheDrawingsFailure) {
  KvRecordingSpooler::OnEndDoc(nullptr);
  TarvoConvertPdf::SetPdfWait(300);
  RecordingParam param;
  ASSERT_EQ(Tarvo::MultiDwgConvertPdf(m_source, m_target, &param), 1);
  TarvoConvertPdf::SetPdfWait(60000);
  // Each drawing's failure right after its pages, before the next drawing's step.
  ASSERT_EQ(param.log.size(), 8u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(param.log[3 + 3 * i], "print failed " + param.log[1 + 3 * i].substr(7));
  }
  EXPECT_EQ(param.log.back(), "end");
  ExpectDataAsBefore();
}

TEST_F(NativeConvertPdfTest, AStepThatClearsTheFlagSkipsTheDrawing) {
  RecordingParam param;
  param.skip = "A.DWG";
  ASSERT_EQ(Tarvo::MultiDwgConvertPdf(m_source, m_target, &param), 1);
  EXPECT_EQ(std::count(param.log.begin(), param.log.end(), "param A.DWG"), 0);
  EXPECT_EQ(Documents(), std::vector<std::string>{"b"});
  ExpectDataAsBefore();
}

TEST_F(NativeConvertPdfTest, WithoutThePrinterOrItsDataNothingChanges) {
  KvRecordingSpooler::Reset();
  RecordingParam param;
  EXPECT_EQ(Tarvo::MultiDwgConvertPdf(m_source, m_target, &param), 0);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"系统中没有安装Foxit Pdf 2.0 打印机"));
  EXPECT_TRUE(param.log.empty());
  ExpectDataAsBefore();

  TarvoConvertPdf converter;
  KvPrinterDriverRegistry::SetForTest(0, false, false);
  EXPECT_FALSE(converter.SetPrinterData(u"C:\\tmp"));
  EXPECT_EQ(converter.Message(), CString(u"没有安装 foxit pdf 打印机"));
  KvPrinterDriverRegistry::SetForTest(0, true, true);
  EXPECT_FALSE(converter.SetPrinterData(u"C:\\tmp"));
  EXPECT_EQ(converter.Message(), CString(u"设置Foxit PDF 打印机数据失败，如果是Win7系统，请用管理员身份运行该程序"));
  KvPrinterDriverRegistry::SetForTest(0, true, false);
}

TEST_F(NativeConvertPdfTest, ABatchThatEndedAbruptlyIsUndoneAtTheNextStart) {
  {
    TarvoConvertPdf interrupted;
    ASSERT_TRUE(interrupted.SetPrinterData(u"C:\\batch"));
    KvPrinterDriverData now;
    ASSERT_TRUE(KvPrinterDriverRegistry::Read(1, now));
    EXPECT_EQ(now, (KvPrinterDriverData{u"C:\\batch", true, true, false}));
  }
  EXPECT_TRUE(TarvoConvertPdf::RestoreLeftRecovery());
  ExpectDataAsBefore();
  EXPECT_FALSE(TarvoConvertPdf::RestoreLeftRecovery()) << "the recovery file goes once it is written back";
}

TEST_F(NativeConvertPdfTest, SmallWindowsGrowToTenUnits) {
  std::vector<CKvConvertPdfParam::stuParam> pages(2);
  pages[0].m_first = KcGePoint3d(5, 5, 0);
  pages[0].m_second = KcGePoint3d(6, 7, 0);
  pages[1].m_first = KcGePoint3d(0, 0, 0);
  pages[1].m_second = KcGePoint3d(30, 30, 0);
  pages[0].m_documentName = u"first";
  pages[1].m_documentName = u"second";
  EXPECT_TRUE(TarvoConvertPdf::PrintPages(m_control, pages));
  EXPECT_EQ(pages[0].m_second, KcGePoint3d(15, 15, 0));
  EXPECT_EQ(pages[1].m_second, KcGePoint3d(30, 30, 0));
  EXPECT_EQ(Documents(), (std::vector<std::string>{"first", "second"}));
}

#else

//! The batch on a real PDF driver: tools/host/print_check.py runs a private print server whose queue
//! Wine lists under the name the batch seeks, with a back end that writes each job by ps2pdf to
//! "<Folder>\<document name>.pdf" as the driver data in the registry say, and names the target folder
//! in KV_PDF_BATCH_OUT; it checks the PDFs afterwards (qpdf, pdfinfo, pdftoppm).
//! The driver's printer for the time of a test, as its installer would make it: a printer of the name
//! the batch seeks on the queue's port (a queue's own name cannot hold spaces) and its data key.
class PdfDriverPrinter {
 public:
  explicit PdfDriverPrinter(const std::wstring& queue) {
    // The queue's own printer lends its driver, port and print processor (Wine's print processor for
    // its queues takes the spooled data as it stands; a processor of the wrong kind fails EndDoc).
    HANDLE own = nullptr;
    std::wstring queueName = queue;
    if (!OpenPrinterW(queueName.data(), &own, nullptr)) {
      return;
    }
    DWORD needed = 0;
    GetPrinterW(own, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    const bool read = needed > 0 && GetPrinterW(own, 2, buffer.data(), needed, &needed);
    ClosePrinter(own);
    if (!read) {
      return;
    }
    PRINTER_INFO_2W info = *reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
    std::wstring name(reinterpret_cast<const wchar_t*>(TarvoConvertPdf::kPrinter)), empty;
    info.pPrinterName = name.data();
    info.pServerName = nullptr;
    info.pShareName = empty.data();
    info.pSecurityDescriptor = nullptr;
    info.Attributes &= ~static_cast<DWORD>(PRINTER_ATTRIBUTE_SHARED);
    m_printer = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    HKEY key = nullptr;
    const std::wstring path(reinterpret_cast<const wchar_t*>(KvPrinterDriverRegistry::KeyPath(0).GetString()));
    m_key = RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
            ERROR_SUCCESS;
    if (m_key) {
      RegCloseKey(key);
      KvPrinterDriverRegistry::Write(0, KvPrinterDriverData{});
    }
  }
  ~PdfDriverPrinter() {
    if (m_key) {
      const CString path = KvPrinterDriverRegistry::KeyPath(0);
      RegDeleteTreeW(HKEY_LOCAL_MACHINE, reinterpret_cast<const wchar_t*>(path.GetString()));
      RegDeleteKeyW(HKEY_LOCAL_MACHINE, reinterpret_cast<const wchar_t*>(path.GetString()));
    }
    if (m_printer != nullptr) {
      DeletePrinter(m_printer);
      ClosePrinter(m_printer);
    }
  }
  bool Ready() const { return m_printer != nullptr && m_key; }

 private:
  HANDLE m_printer = nullptr;
  bool m_key = false;
};

TEST_F(TarvoConvertPdfTest, OnARealPdfDriverEachVisibleTopLevelDrawingBecomesItsPdf) {
  const char* out = std::getenv("KV_PDF_BATCH_OUT");
  const char* queue = std::getenv("KV_PDF_BATCH_QUEUE");
  if (out == nullptr || *out == 0 || queue == nullptr || *queue == 0) {
    GTEST_SKIP() << "no PDF driver queue (KV_PDF_BATCH_QUEUE, KV_PDF_BATCH_OUT): tools/host/print_check.py runs this";
  }
  const PdfDriverPrinter printer(std::wstring(queue, queue + std::strlen(queue)));
  ASSERT_TRUE(printer.Ready()) << "the driver's printer and data key could be made";
  const std::filesystem::path source = kvtest::FsPath(m_source);
  ASSERT_TRUE(SetFileAttributesW((source / ".hidden.dwg").wstring().c_str(), FILE_ATTRIBUTE_HIDDEN));
  std::filesystem::copy_file(std::filesystem::path(KV_SHARED_TEST_DATA) / "dwg" / "2000_Spline.dwg",
                             source / "plan two.dwg", std::filesystem::copy_options::overwrite_existing);
  KvPrinterDriverData before[3];
  bool had[3];
  for (int key = 0; key < 3; ++key) {
    had[key] = KvPrinterDriverRegistry::Read(key, before[key]);
  }
  ASSERT_TRUE(had[0]) << "the driver's data key is there";
  const CString target = CString::FromUtf8(out);
  RecordingParam param;
  ASSERT_EQ(Tarvo::MultiDwgConvertPdf(m_source, target, &param), 1) << Kv::ErrObj().Get().ToUtf8().GetString();
  std::string told;
  for (const std::string& line : param.log) {
    told += line + "\n";
  }
  for (const std::string& reason : param.reasons) {
    told += "reason: " + reason + "\n";
  }
  ASSERT_EQ(param.log.size(), 8u) << "begin, a step and pages for each of three drawings, end:\n" << told;
  EXPECT_EQ(param.log.front(), "begin 3");
  EXPECT_EQ(param.log.back(), "end");
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    const std::string step = param.log[1 + 2 * i];
    EXPECT_EQ(param.log[2 + 2 * i], "param " + step.substr(7)) << "no failure reported";
    names.push_back(step.substr(7));
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A.DWG", "b.dwg", "plan two.dwg"}));
  for (const char16_t* pdf : {u"A.pdf", u"b.pdf", u"plan two.pdf"}) {
    std::error_code error;
    EXPECT_GT(std::filesystem::file_size(kvtest::FsPath(target + u"\\" + pdf), error), 0u)
        << CString(pdf).ToUtf8().GetString();
  }
  EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(target + u"\\c.pdf")));
  EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(target + u"\\.hidden.pdf")));
  for (int key = 0; key < 3; ++key) {
    KvPrinterDriverData now;
    EXPECT_EQ(KvPrinterDriverRegistry::Read(key, now), had[key]) << key;
    if (had[key]) {
      EXPECT_EQ(now, before[key]) << "the driver data as before: key " << key;
    }
  }
}

TEST_F(TarvoConvertPdfTest, WithoutThePdfPrinterTheBatchSaysSo) {
  if (std::getenv("KV_PDF_BATCH_OUT") != nullptr) {
    GTEST_SKIP() << "the PDF driver queue is there";
  }
  RecordingParam param;
  EXPECT_EQ(Tarvo::MultiDwgConvertPdf(m_source, m_target, &param), 0);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"系统中没有安装Foxit Pdf 2.0 打印机"));
  EXPECT_TRUE(param.log.empty());
}

#endif

}  // namespace
