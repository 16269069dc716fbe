// CCmdRun: the command runner of one document. A command string is queued; while no command runs in
// the document the queue is worked off: each string is resolved against the command stack (global
// names in any case, then the command aliases), gets its undo marker, enters the previous command
// and the history, and runs between the editor's and the display kernel's start and end events
// with its argument list as the stack's command arguments (Kv::kcedGetArgs). A string sent while a
// command runs is only queued and taken by the running loop; a string for another document waits in
// the command-run manager until the running commands have ended. The previous command and the
// history (most recent first) serve the command line's Enter, Up and Down keys.
//
// The runner owns every argument list handed to it: it is released after the command, when the
// string is dropped, and with the runner for strings still queued.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class KcEdCommand;
class KvDocArx;
struct resbuf;

//! The command flag that keeps a command from setting an undo marker.
inline constexpr std::int32_t kKcEdCmdNoUndoMarker = 0x01000000;
//! The command flag that keeps a command run without arguments out of the previous command, the
//! history and the recent commands.
inline constexpr std::int32_t kKcEdCmdNoHistory = 0x04000000;
//! The command flag that hides a command's echo and always records it in the previous command and
//! the history (also with arguments), but never in the recent commands.
inline constexpr std::int32_t kKcEdCmdNoEcho = 0x10000000;

class KVARX52_API CCmdRun {
 public:
  explicit CCmdRun(KvDocArx* document);
  //! Releases the argument lists of the strings still queued.
  ~CCmdRun();
  CCmdRun(const CCmdRun&) = delete;
  CCmdRun& operator=(const CCmdRun&) = delete;

  //! Runs `text` in the document (queued while a command runs there). `direct`: the handler is
  //! called at once, bypassing queue, history, events and echo. `arguments` is taken over.
  void RunCmd(const CString& text, bool echo, resbuf* arguments, bool direct);
  //! Asks the document's running commands to end and leaves the current message cycle.
  void ExitAllCmd();

  CString GetPrvCmd() const { return m_prvCmd; }
  void SetPrvCmd(const CString& text) { m_prvCmd = text; }
  void ClearPrvCmd() { m_prvCmd.Empty(); }
  //! History browsing: the first Up shows the most recent entry, each further Up an older one.
  bool MoveUpKey();
  bool MoveDownKey();
  //! The history entry at the browsing position; empty outside the history.
  CString GetListCommad() const;
  //! False keeps the command line as the command left it instead of restoring it afterwards.
  void SetIsAutoRestoreCmdStatus(bool on) { m_bAutoRestore = on; }
  KvDocArx* GetDoc() const { return m_pDocument; }
  //! Strings waiting in the queue.
  std::size_t QueuedCount() const { return m_queue.size(); }
  const std::vector<CString>& History() const { return m_history; }

  //! The queue step: queues the string and, unless a command runs in the document, works the queue
  //! off. Called by the command-run manager only.
  void ImpRunOpt(const CString& text, bool echo, resbuf* arguments);

 private:
  struct Queued {
    CString text;
    bool echo;
    resbuf* arguments;
  };
  //! Runs one string; 1 when a command ran, 0 when it names none.
  int ImpRunOptHelper(const CString& text, resbuf* arguments);
  //! Works the queue off under the document's run lock.
  void RunQueue();
  //! Throws the waiting strings away with the cancel text after `ended`.
  void CancelQueue(const CString& ended);
  //! The previous command and the history after a recorded command `text`.
  void Record(const CString& text);
  //! The events, the stack's start step and the handler of one command.
  void RunHandler(const CString& text, const KcEdCommand& entry);

  CString m_prvCmd;
  std::deque<Queued> m_queue;
  KvDocArx* m_pDocument;
  bool m_bAutoRestore = true;
  std::vector<CString> m_history;
  std::int32_t m_nHistoryIndex = 0;
  bool m_bBrowsing = false;
};
