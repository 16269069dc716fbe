// The crash report of the test programs: what it names, the text it recovers from a redirected stderr,
// and how it describes the exception std::terminate ends on.
#include "tests/support/CrashReport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#if defined(_WIN32)
#  include <fcntl.h>
#  include <io.h>
#  include <sys/stat.h>
#else
#  include <fcntl.h>
#  include <unistd.h>
#endif

namespace {

// The report written into a scratch file, read back whole.
class ReportFile {
 public:
  ReportFile() : m_path(std::filesystem::temp_directory_path() / ("kvtest-report-" + std::to_string(Stamp()))) {
#if defined(_WIN32)
    m_fd = ::_wopen(m_path.wstring().c_str(), _O_CREAT | _O_TRUNC | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    m_fd = ::open(m_path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
#endif
  }
  ~ReportFile() {
    close();
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
  }
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  int fd() const { return m_fd; }
  std::string text() {
    close();
    std::ifstream in(m_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  static long long Stamp() {
    return static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  void close() {
    if (m_fd < 0) return;
#if defined(_WIN32)
    ::_close(m_fd);
#else
    ::close(m_fd);
#endif
    m_fd = -1;
  }

  std::filesystem::path m_path;
  int m_fd = -1;
};

TEST(CrashReport, NamesTheProgramAndTheRunningTest) {
  ReportFile report;
  ASSERT_GE(report.fd(), 0);
  kvtest::WriteCrashReport(report.fd(), "abort()");
  const std::string text = report.text();
  EXPECT_NE(text.find("KvTestSupport_tests"), std::string::npos) << text;
  EXPECT_NE(text.find("abort() in CrashReport.NamesTheProgramAndTheRunningTest\n"), std::string::npos) << text;
  // stderr is the program's own: nothing to copy.
  EXPECT_EQ(text.find("redirected"), std::string::npos) << text;
}

// What a test or a death test sent to a redirected stderr is lost when the program aborts meanwhile; the
// report copies it.
TEST(CrashReport, CopiesWhatTheRedirectedStderrHolds) {
  ReportFile report;
  ASSERT_GE(report.fd(), 0);
  testing::internal::CaptureStderr();
  std::fprintf(stderr, "CHECK failed: the reason of the abort\n");
  std::fflush(stderr);
  kvtest::WriteCrashReport(report.fd(), "abort()");
  const std::string captured = testing::internal::GetCapturedStderr();
  EXPECT_EQ(captured, "CHECK failed: the reason of the abort\n");  // read, not taken away
  const std::string text = report.text();
  EXPECT_NE(text.find("abort() in CrashReport.CopiesWhatTheRedirectedStderrHolds\n"), std::string::npos) << text;
  EXPECT_NE(text.find("stderr was redirected"), std::string::npos) << text;
  EXPECT_NE(text.find("CHECK failed: the reason of the abort"), std::string::npos) << text;
  EXPECT_NE(text.find("[ CRASHED  ] end of the redirected text\n"), std::string::npos) << text;
}

std::string DescribeNow() {
  char text[256];
  kvtest::DescribeTerminate(text, sizeof text);
  return text;
}

TEST(CrashReport, TerminateNamesTheExceptionItEndsOn) {
  EXPECT_EQ(DescribeNow(), "std::terminate without an exception (a joinable std::thread destroyed?)");
  try {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "thread");
  } catch (...) {
    const std::string text = DescribeNow();
    EXPECT_EQ(text.rfind("std::terminate on an exception std::system_error: thread", 0), 0u) << text;
  }
  try {
    throw 7;
  } catch (...) {
    EXPECT_EQ(DescribeNow(), "std::terminate on an exception int (no std::exception)");
  }
  // A long what() is cut to the buffer, never past it.
  try {
    throw std::runtime_error(std::string(1000, 'x'));
  } catch (...) {
    const std::string text = DescribeNow();
    EXPECT_EQ(text.size(), 255u);
    EXPECT_EQ(text.rfind("std::terminate on an exception std::runtime_error: xxx", 0), 0u);
  }
}

}  // namespace
