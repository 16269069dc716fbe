// Saving a file so that a failed save never damages what the path held: the data goes to a temporary
// file beside the target, is pushed to the disk and closed with the result checked, and only then takes
// the target's place in one rename. Every writer of a drawing file (DXF, DWG, the bridge's save) goes
// through it.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdStreamBuf.h"
#include "kit/OdString.h"

#include <functional>

class KVKITDB_API OdFileReplacement {
 public:
  //! Creates the temporary file "<target>N.tmp" (the first N free) in the target's folder, so that the
  //! final rename stays on one volume. Throws OdError(eCantOpenFile) naming the target and the reason.
  explicit OdFileReplacement(const OdString& target);
  //! Removes the temporary file unless commit() put it in place.
  ~OdFileReplacement();
  OdFileReplacement(const OdFileReplacement&) = delete;
  OdFileReplacement& operator=(const OdFileReplacement&) = delete;

  //! The stream on the temporary file; its write errors name the target and the system's reason.
  OdStreamBuf* stream() const { return m_stream.get(); }
  const OdString& target() const { return m_target; }
  const OdString& temporaryPath() const { return m_temporary; }

  //! Pushes the data to the disk and closes the file, each with its result checked (a full disk often
  //! shows only here). On failure throws OdError(eFileAccessErr) naming the target and the system's
  //! reason; the target is left as it was and the temporary file goes with this object.
  void finish();
  //! finish() unless done, then replaces the target with the file. On failure throws
  //! OdError(eFileAccessErr) naming the target and the reason; the target is left as it was and the
  //! temporary file removed.
  void commit();

 private:
  void discard() noexcept;

  OdString m_target;
  OdString m_temporary;
  OdStreamBufPtr m_stream;
  bool m_finished = false;
  bool m_committed = false;
};

//! Writes `target` through `write`, which fills the stream it is given, and replaces the target only
//! when everything succeeded. Any error (the writer's own included) is rethrown with the target left as
//! it was and no temporary file behind.
KVKITDB_API void odWriteFileReplacing(const OdString& target, const std::function<void(OdStreamBuf*)>& write);
