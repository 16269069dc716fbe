// The replace-on-success file save: a temporary file beside the target, flushed, closed with its result
// checked and renamed over the target in one step.
#include "kit/OdFileReplacement.h"
#include "kit/OdError.h"
#include "kit/OdFaultPoint.h"
#include "kit/OdRxSystemServices.h"
#include "kit/services/OdFileStream_p.h"

#include <string>

namespace {

// Enough tries to step over the leftovers of earlier crashed saves without looping on a folder that
// refuses every new file.
constexpr int kMaxTemporaryNames = 1000;

OdString temporaryName(const OdString& target, int n) {
  return target + OdString::fromUtf8(std::to_string(n) + ".tmp");
}

bool pathExists(const OdString& path) {
  std::int64_t size = 0;
  std::int64_t mtime = 0;
  return kitfile::stat(path, size, mtime);
}

}  // namespace

OdFileReplacement::OdFileReplacement(const OdString& target) : m_target(target) {
  if (target.isEmpty()) throw OdError(eCantOpenFile, u"Cannot save: no file name given");
  // A symbolic link is saved through: the file it leads to is replaced and the link stays.
  m_target = kitfile::linkTarget(target);
  if (kitfile::isReadOnly(m_target)) {
    throw OdError(eCantOpenFile, u"Cannot save \"" + target + u"\": the file is read-only");
  }
  OdString reason;
  for (int n = 1; n <= kMaxTemporaryNames; ++n) {
    const OdString candidate = temporaryName(m_target, n);
    const kitfile::Handle handle =
        kitfile::open(candidate, OdSys::kFileWrite, OdSys::kShareDenyReadWrite, OdSys::kCreateNew, reason);
    if (handle != kitfile::kInvalid) {
      m_temporary = candidate;
      kitfile::copyPermissions(handle, m_target);
      // The stream names the target in its errors: the temporary name means nothing to the user.
      m_stream = OdStreamBufPtr(new OdFileStream(handle, OdSys::kFileWrite, target));
      return;
    }
    if (!pathExists(candidate)) break;  // not a name clash: the folder refuses the file
  }
  throw OdError(eCantOpenFile, u"Cannot save \"" + target + u"\": " + reason);
}

OdFileReplacement::~OdFileReplacement() {
  if (!m_committed) discard();
}

void OdFileReplacement::discard() noexcept {
  m_stream = OdStreamBufPtr();  // closes the file if it is still open
  if (!m_temporary.isEmpty()) kitfile::remove(m_temporary);
}

void OdFileReplacement::finish() {
  if (m_finished) return;
  auto* file = static_cast<OdFileStream*>(m_stream.get());
  file->flushToDisk();
  file->close();
  m_finished = true;
}

void OdFileReplacement::commit() {
  if (m_committed) return;
  finish();
  KIT_FAULT_POINT("OdFileReplacement::replace", m_target);
  if (!kitfile::replace(m_temporary, m_target)) {
    throw OdError(eFileAccessErr, u"Cannot save \"" + m_target + u"\": " + kitfile::lastErrorText());
  }
  m_committed = true;
  m_stream = OdStreamBufPtr();
}

void odWriteFileReplacing(const OdString& target, const std::function<void(OdStreamBuf*)>& write) {
  OdFileReplacement file(target);
  write(file.stream());
  file.commit();
}
