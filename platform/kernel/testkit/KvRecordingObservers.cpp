// Recording observers of the document faces.
#include "kernel/testkit/KvRecordingObservers.h"

// Stays attached to a face for its own lifetime and appends one entry to updates per notification,
// oldest first. The face is held as a raw pointer and used again in the destructor, so it must
// outlive the observer. A null face is accepted and leaves the observer unattached.
KvRecordingCmdObserver::KvRecordingCmdObserver(CCmdFace* face, bool windowVisible)
    : m_face(face), m_visible(windowVisible) {
  if (m_face) {
    m_face->Attach(this);
  }
}

KvRecordingCmdObserver::~KvRecordingCmdObserver() {
  if (m_face) {
    m_face->Detach(this);
  }
}

void KvRecordingCmdObserver::Update(CCmdFace* face) {
  updates.push_back({face->GetCmdDisplay(), face->GetCmdTip(), face->GetCmdText()});
}

int KvRecordingCmdObserver::PostCmdMessage(const MSG& msg) {
  posted.push_back(msg);
  return 1;
}

KvRecordingInfoObserver::KvRecordingInfoObserver(CInformationFace* face) : m_face(face) {
  if (m_face) {
    m_face->Attach(this);
  }
}

KvRecordingInfoObserver::~KvRecordingInfoObserver() {
  if (m_face) {
    m_face->Detach(this);
  }
}

void KvRecordingInfoObserver::Update(CInformationFace* face) {
  // The values are copied out because the face goes on changing after this call.
  Snapshot s;
  s.tip = face->GetTipInfo();
  s.progressShown = face->IsShowProgressBar();
  s.range = face->GetProgressBarRange();
  s.pos = face->GetProgressBarPos();
  face->GetCursorCoord(s.x, s.y, s.z);
  updates.push_back(s);
}
