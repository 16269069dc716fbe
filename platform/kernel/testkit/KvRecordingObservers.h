// Recording observers of the document faces: each Update is kept as a snapshot of the face, so a
// test sees what a command-line or status-bar window would have shown, and when.
#pragma once

#include "kernel/core/KvFaces.h"

#include "afx/core/afx.h"

#include <vector>

//! Records every Update of a command face. Attaches on construction and detaches on destruction.
class KvRecordingCmdObserver : public CCmdObserver {
 public:
  struct Snapshot {
    CString history;
    CString prompt;
    CString cmdText;
  };

  explicit KvRecordingCmdObserver(CCmdFace* face, bool windowVisible = true);
  ~KvRecordingCmdObserver() override;
  KvRecordingCmdObserver(const KvRecordingCmdObserver&) = delete;
  KvRecordingCmdObserver& operator=(const KvRecordingCmdObserver&) = delete;

  void Update(CCmdFace* face) override;
  int PostCmdMessage(const MSG& msg) override;
  bool IsCmdWindowVisible() override { return m_visible; }

  std::vector<Snapshot> updates;
  //! Key messages the face handed to the window.
  std::vector<MSG> posted;

 private:
  CCmdFace* m_face;
  bool m_visible;
};

//! Records every Update of a status face. Attaches on construction and detaches on destruction.
class KvRecordingInfoObserver : public CInformationObserver {
 public:
  struct Snapshot {
    CString tip;
    bool progressShown = false;
    int range = 0;
    int pos = 0;
    double x = 0.0, y = 0.0, z = 0.0;
  };

  explicit KvRecordingInfoObserver(CInformationFace* face);
  ~KvRecordingInfoObserver() override;
  KvRecordingInfoObserver(const KvRecordingInfoObserver&) = delete;
  KvRecordingInfoObserver& operator=(const KvRecordingInfoObserver&) = delete;

  void Update(CInformationFace* face) override;

  std::vector<Snapshot> updates;

 private:
  CInformationFace* m_face;
};
