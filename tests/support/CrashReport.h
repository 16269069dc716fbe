// Crash reports of the test programs: an abnormal end (abort(), std::terminate, on Windows an unhandled
// exception) writes a report naming the test that was running to the standard error the program started
// with, even while a test or a death test has stderr redirected, and copies what the redirect holds.
#pragma once

#include <cstddef>

namespace kvtest {

//! Keeps a duplicate of the standard error as it is now and installs the handlers and the listener that
//! follows the running test. Call once, after testing::InitGoogleTest. `program` names the program in the
//! report. Does nothing in a death test's child, whose end is the test's outcome.
void InstallCrashReport(const char* program);

//! Writes the report of an abnormal end, `what` (say "abort()"), to the file descriptor `fd`: the program,
//! the running test and, when stderr is redirected now (CaptureStderr, a death test), the last text written
//! to the redirect.
void WriteCrashReport(int fd, const char* what);

//! The text std::terminate reports: the type and what() of the exception being handled, if any. Writes at
//! most `size` bytes (with the terminating NUL) to `out`.
void DescribeTerminate(char* out, std::size_t size);

}  // namespace kvtest
