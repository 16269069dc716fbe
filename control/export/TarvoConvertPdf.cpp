// The batch PDF conversion: the printer's driver data, the drawings of the folder, their pages and the
// temporary folder; its engine behind Tarvo::MultiDwgConvertPdf.
#include "control/export/TarvoConvertPdf.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoPrintApi.h"
#include "control/export/CTarvoToDC.h"
#include "control/print/CKvPrintObject.h"

#include "base/KvDebug.h"
#include "base/KvError.h"
#include "base/KvProcessFiles.h"

#include "afx/core/afxpath.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>
#include <thread>

namespace {

constexpr int kReadAll = 0x11FFFF;
//! Corners closer than this make a window of this size from the first corner.
constexpr double kSmallestWindow = 10.0;
//! The paper of a default page.
const XCHAR* const kDefaultPaper = u"A2";
const XCHAR* const kCannotSet = u"设置Foxit PDF 打印机数据失败，如果是Win7系统，请用管理员身份运行该程序";

std::filesystem::path fsPath(const CString& path) {
  const CString native = afx::ToNativePath(path);
  return std::filesystem::path(std::u16string(native.GetString(), static_cast<std::size_t>(native.GetLength())));
}

//! Where the driver data of a batch under way is kept until it is written back.
std::filesystem::path recoveryFile() { return fsPath(Kv::GetTempPathW() + u"KvConvertPdfRecovery.txt"); }

//! Waits (bounded) until every file of the folder has kept its size for a while: the printer writes
//! its files after the job has left the spooler.
void waitForStableFiles(const std::filesystem::path& folder) {
  constexpr int kChecks = 40;
  constexpr auto kPause = std::chrono::milliseconds(250);
  std::map<std::filesystem::path, std::uintmax_t> sizes;
  for (int check = 0; check < kChecks; ++check) {
    std::map<std::filesystem::path, std::uintmax_t> now;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
      if (entry.is_regular_file(error)) {
        now[entry.path()] = entry.file_size(error);
      }
    }
    if (now == sizes) {
      return;
    }
    sizes = std::move(now);
    std::this_thread::sleep_for(kPause);
  }
}

//! How long the batch waits for the PDF files of one drawing to reach a stable size.
std::chrono::milliseconds g_pdfWait{60000};

//! Waits (bounded) until each of the files exists with a size that no longer changes: a printer driver
//! writes its file after the job has left the spooler. False when one did not get there in time.
bool waitForPdfs(const std::vector<std::filesystem::path>& files) {
  constexpr auto kPause = std::chrono::milliseconds(200);
  const auto deadline = std::chrono::steady_clock::now() + g_pdfWait;
  std::vector<std::uintmax_t> last(files.size(), static_cast<std::uintmax_t>(-1));
  for (;;) {
    bool all = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
      std::error_code error;
      const std::uintmax_t size = std::filesystem::file_size(files[i], error);
      const bool stable = !error && size > 0 && size == last[i];
      last[i] = error ? static_cast<std::uintmax_t>(-1) : size;
      all = all && stable;
    }
    if (all) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(kPause);
  }
}

//! Copies the folder's entries into `to` (made when missing): files over what is there, folders the
//! same way. Nothing when `to` cannot be made.
void copyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::create_directories(to, error);
  if (!std::filesystem::is_directory(to, error)) {
    return;
  }
  for (const auto& entry : std::filesystem::directory_iterator(from, error)) {
    const std::filesystem::path destination = to / entry.path().filename();
    if (entry.is_directory(error)) {
      copyFolder(entry.path(), destination);
    } else {
      std::filesystem::copy_file(entry.path(), destination, std::filesystem::copy_options::overwrite_existing, error);
    }
  }
}

}  // namespace

// ---- the callback object's base ----

CKvConvertPdfParam::~CKvConvertPdfParam() = default;
void CKvConvertPdfParam::ReoprtOpenFileFailed(CString /*path*/) {}
void CKvConvertPdfParam::ReoprtConvertFileFailed(CString /*path*/, CString /*reason*/) {}
int CKvConvertPdfParam::GetParam(COcxDlg* /*control*/, CString /*path*/, std::vector<stuParam>& /*pages*/) { return 1; }
void CKvConvertPdfParam::Begin(int /*count*/) {}
void CKvConvertPdfParam::End() {}
void CKvConvertPdfParam::Step(int /*index*/, CString /*path*/, bool& convert) { convert = true; }

// ---- the converter ----

const XCHAR* const TarvoConvertPdf::kPrinter = u"Foxit PDF Printer";

CString TarvoConvertPdf::FileSafeName(const CString& name) {
  CString safe;
  for (int i = 0; i < name.GetLength(); ++i) {
    const XCHAR c = name[i];
    const bool bad = c < 32 || c == u'\\' || c == u'/' || c == u':' || c == u'*' || c == u'?' || c == u'"' ||
                     c == u'<' || c == u'>' || c == u'|';
    safe += bad ? XCHAR(u'_') : c;
  }
  // "." and ".." name folders, not files.
  return safe == u"." || safe == u".." ? CString(u"_") : safe;
}

std::vector<std::pair<CString, CString>> TarvoConvertPdf::ListDrawingFiles(const CString& folder) {
  std::vector<std::pair<CString, CString>> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(fsPath(folder), error)) {
    if (entry.is_directory(error) || KvPrinterDriverRegistry::IsHidden(entry.path())) {
      continue;
    }
    const CString name(entry.path().filename().u16string().c_str());
    const int dot = name.ReverseFind(u'.');
    if (dot < 0 || CString(name.Mid(dot + 1)).MakeLower() != u"dwg") {
      continue;
    }
    files.emplace_back(folder, name);
  }
  return files;
}

bool TarvoConvertPdf::MakeTempFolder(CString& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  CString stem;
  stem.Format(u"%s%d%d%d%d%d", Kv::GetTempPathW().GetString(), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
              local.tm_min, local.tm_sec);
  // A folder of that name may be another run's or the user's: a new one is made beside it instead.
  std::error_code error;
  for (int n = 0; n < 1000; ++n) {
    CString candidate = stem;
    if (n > 0) {
      candidate.AppendFormat(u"-%d", n);
    }
    if (std::filesystem::create_directory(fsPath(candidate), error) && !error) {
      folder = candidate;
      return true;
    }
  }
  m_message = u"创建存放pdf的临时目录失败";
  folder.Empty();
  return false;
}

bool TarvoConvertPdf::SetPrinterData(const CString& folder) {
  if (!KvPrinterDriverRegistry::Read(0, m_saved[0])) {
    m_message = u"没有安装 foxit pdf 打印机";
    return false;
  }
  KvPrinterDriverRegistry::Read(1, m_saved[1]);
  KvPrinterDriverRegistry::Read(2, m_saved[2]);
  // The records go to a recovery file before the keys change, so that a run that ends abruptly can be
  // undone at the next start.
  SaveRecovery();
  KvPrinterDriverData batch;
  batch.folder = folder;
  batch.useDefFileName = true;
  batch.overwrite = true;
  batch.openFile = false;
  if (!KvPrinterDriverRegistry::Write(0, batch)) {
    m_message = kCannotSet;
    ForgetRecovery();
    return false;
  }
  KvPrinterDriverRegistry::Write(1, batch);
  KvPrinterDriverRegistry::Write(2, batch);
  return true;
}

bool TarvoConvertPdf::RestorePrinterData() {
  const bool first = KvPrinterDriverRegistry::Write(0, m_saved[0]);
  KvPrinterDriverRegistry::Write(1, m_saved[1]);
  KvPrinterDriverRegistry::Write(2, m_saved[2]);
  if (!first) {
    m_message = kCannotSet;
    return false;
  }
  ForgetRecovery();
  return true;
}

void TarvoConvertPdf::SaveRecovery() const {
  std::ofstream out(recoveryFile(), std::ios::binary | std::ios::trunc);
  for (const KvPrinterDriverData& data : m_saved) {
    out << data.folder.ToUtf8().GetString() << '\n'
        << (data.overwrite ? 1 : 0) << (data.useDefFileName ? 1 : 0) << (data.openFile ? 1 : 0) << '\n';
  }
}

void TarvoConvertPdf::ForgetRecovery() {
  std::error_code error;
  std::filesystem::remove(recoveryFile(), error);
}

bool TarvoConvertPdf::RestoreLeftRecovery() {
  std::ifstream in(recoveryFile(), std::ios::binary);
  if (!in) {
    return false;
  }
  TarvoConvertPdf converter;
  for (KvPrinterDriverData& data : converter.m_saved) {
    std::string folder, flags;
    if (!std::getline(in, folder) || !std::getline(in, flags) || flags.size() != 3) {
      return false;
    }
    data.folder = CString::FromUtf8(folder.c_str());
    data.overwrite = flags[0] == '1';
    data.useDefFileName = flags[1] == '1';
    data.openFile = flags[2] == '1';
  }
  in.close();
  return converter.RestorePrinterData();
}

bool TarvoConvertPdf::PrintPages(COcxDlg* control, std::vector<CKvConvertPdfParam::stuParam>& pages) {
  for (CKvConvertPdfParam::stuParam& page : pages) {
    const double dx = page.m_second.x - page.m_first.x, dy = page.m_second.y - page.m_first.y;
    if (std::hypot(dx, dy) < kSmallestWindow) {
      page.m_second.x = page.m_first.x + kSmallestWindow;
      page.m_second.y = page.m_first.y + kSmallestWindow;
    }
    int orientation = page.m_orientation;
    if (orientation == -1) {
      const double w = std::fabs(page.m_second.x - page.m_first.x), h = std::fabs(page.m_second.y - page.m_first.y);
      orientation = h < w ? 2 : 1;
    }
    if (Tarvo::Print(control, page.m_first, page.m_second, kPrinter, page.m_paperName, orientation, nullptr, CString(),
                     CString(), FileSafeName(page.m_documentName), 0, 1, nullptr, 1.0, nullptr, false) == 0) {
      return false;
    }
  }
  return true;
}

void TarvoConvertPdf::SetPdfWait(int milliseconds) { g_pdfWait = std::chrono::milliseconds(milliseconds); }

void TarvoConvertPdf::ConvertOne(int index, const CString& folder, const CString& file, const CString& temporary,
                                 CKvConvertPdfParam& param) {
  // The file's own name: its extension as written ("A.DWG" is no "A.dwg" where names keep their case).
  const CString title = file.Left(file.ReverseFind(u'.'));
  CString path;
  path.Format(u"%s\\%s", folder.GetString(), file.GetString());
  bool convert = true;
  param.Step(index, path, convert);
  if (!convert) {
    return;
  }
  auto drawing = std::make_unique<CTarvoToDC>();
  if (!drawing->OpenDwgFile(path, nullptr, kReadAll, 0)) {
    param.ReoprtOpenFileFailed(path);
    return;
  }
  std::vector<CKvConvertPdfParam::stuParam> pages;
  if (param.GetParam(drawing->GetOcxHandle(), path, pages) == 0) {
    return;
  }
  if (pages.empty()) {
    CKvConvertPdfParam::stuParam page;
    page.m_documentName = title;
    page.m_paperName = kDefaultPaper;
    page.m_orientation = -1;
    KcGePoint3d lower(0, 0, 0), upper(100, 100, 0);
    if (!drawing->GetBound(lower, upper)) {
      lower = KcGePoint3d(0, 0, 0);
      upper = KcGePoint3d(100, 100, 0);
    }
    page.m_first = lower;
    page.m_second = upper;
    pages.push_back(page);
  }
  Kv::ErrObj().Clear();
  if (!PrintPages(drawing->GetOcxHandle(), pages)) {
    // The print road leaves the text empty only when its job was cancelled.
    const CString reason = Kv::ErrObj().Get();
    param.ReoprtConvertFileFailed(path, reason.IsEmpty() ? CString(u"打印已取消") : reason);
    return;
  }
  // The driver names each file after its job's document name; a file that does not come (or does not
  // stop growing) in time is this drawing's failure, not a silent gap in the target folder.
  std::vector<std::filesystem::path> files;
  CString missing;
  for (const CKvConvertPdfParam::stuParam& page : pages) {
    const CString name = FileSafeName(page.m_documentName) + u".pdf";
    files.push_back(fsPath(temporary + u"\\" + name));
    missing += missing.IsEmpty() ? name : u", " + name;
  }
  if (!waitForPdfs(files)) {
    param.ReoprtConvertFileFailed(path, u"打印机没有写出pdf文件:" + missing);
  }
}

bool TarvoConvertPdf::Run(const CString& source, const CString& target, CKvConvertPdfParam* param) {
  CStringArray printers;
  Kv::EnumPrinterNames(printers);
  bool installed = false;
  for (int i = 0; i < printers.GetSize(); ++i) {
    installed = installed || printers[i].CompareNoCase(kPrinter) == 0;
  }
  if (!installed) {
    m_message = u"系统中没有安装Foxit Pdf 2.0 打印机";
    return false;
  }
  CKvConvertPdfParam base;
  CKvConvertPdfParam& steer = param != nullptr ? *param : base;
  CString temporary;
  if (!MakeTempFolder(temporary) || !SetPrinterData(temporary)) {
    return false;
  }
  const std::vector<std::pair<CString, CString>> drawings = ListDrawingFiles(source);
  steer.Begin(static_cast<int>(drawings.size()));
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    ConvertOne(static_cast<int>(i), drawings[i].first, drawings[i].second, temporary, steer);
  }
  steer.End();
  // What the printer writes is complete only once its file stops growing.
  waitForStableFiles(fsPath(temporary));
  copyFolder(fsPath(temporary), fsPath(target));
  // The temporary folder is this run's own: removed whole.
  std::error_code error;
  std::filesystem::remove_all(fsPath(temporary), error);
  if (!RestorePrinterData()) {
    Kv::BugObj().OutInfoEndNoFormat(m_message.GetString());
  }
  return true;
}

namespace {

int convertPdfEngine(const CString& list, const CString& output, CKvConvertPdfParam* param, CString& message) {
  TarvoConvertPdf converter;
  const bool ran = converter.Run(list, output, param);
  message = converter.Message();
  return ran ? 1 : 0;
}

//! The conversion is the print engines' from the library's load on; a recovery file left by a batch
//! that ended abruptly puts its driver data back first.
struct EngineRegistration {
  EngineRegistration() {
    TarvoPrintEngines::Installed().convertPdf = &convertPdfEngine;
    TarvoConvertPdf::RestoreLeftRecovery();
  }
};
const EngineRegistration g_engine;

}  // namespace
