// The kernel test fixture.
#include "kernel/testkit/KvTestKernel.h"

#include "kernel/core/IMessage.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelTesting.h"
#include "kernel/core/KvSystemEventCallUpDisplayReactor.h"
#include "kernel/core/KvSystemEventManager.h"

namespace {

// Brackets each test between a kernel start and a kernel shutdown. SetUp resets the process state,
// saves the reactor lists, installs the fake kernel and builds a document; TearDown restores the
// lists, drops the document, shuts the kernel down and resets again. The saved lists hold plain
// pointers, so those reactors must outlive the test.
template <class T>
std::vector<T*> Snapshot(CReactorControl<T>& list) {
  return std::vector<T*>(list.Begin(), list.End());
}

template <class T>
void Restore(CReactorControl<T>& list, const std::vector<T*>& saved) {
  // Clearing first drops whatever the test added; the saved reactors are then registered in their
  // saved order.
  list.RemoveAll();
  for (T* reactor : saved) {
    list.RegisterReactor(reactor);
  }
}

}  // namespace

KvTestDoc::KvTestDoc(KvViewBase* view) : KvDocBase(new IMessagePorc(), new IMessagePorc(), view) {}

// Null after DropTestDocument, until ResetTestDocument makes a new document.
KvDisplay* KvTestKernel::Display() const { return m_doc ? m_doc->DisplayHandle() : nullptr; }

KvViewData* KvTestKernel::ViewData() const { return KvDisplay::GetViewData(Display()); }

void KvTestKernel::ResetTestDocument(int cx, int cy, double x0, double y0, double x1, double y1) {
  DropTestDocument();
  m_view = std::make_unique<KvViewBase>();
  m_view->onWindowSize(cx, cy);
  m_doc = std::make_unique<KvTestDoc>(m_view.get());
  KvDispalyTable* table = m_doc->GetDisplayTable();
  KvDisplay* display = table->CreateRecord(m_view.get(), KvDisplay::kModelSpace);
  table->SetCurDisplayData(display);
  KvViewData* view = KvDisplay::GetViewData(display);
  view->SetViewSize(cx, cy, true);
  view->ZoomW(x0, y0, x1, y1);
  view->ReCalcData(-1, -1, 1.0, true);
  Kv::SetActiveDoc(m_doc.get());
}

void KvTestKernel::DropTestDocument() {
  // The document was given a plain pointer to the view, so it has to go first.
  m_doc.reset();
  m_view.reset();
}

void KvTestKernel::SetUp() {
  KvKernelTesting::ResetProcessState();
  m_savedReactors = Snapshot(*Kv::SystemEventManager());
  m_savedUpdateReactors = Snapshot(*Kv::SystemEventCallUpDisplayFunManager());
  m_fake = new KvFakeIKernel();
  Kv::InitKernel(m_fake, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  ResetTestDocument(800, 600, 0.0, 0.0, 100.0, 100.0);
}

void KvTestKernel::TearDown() {
  // The lists first: reactors a test registered on its stack are gone by now, and releasing the
  // test document's displays fires events.
  Restore(*Kv::SystemEventManager(), m_savedReactors);
  Restore(*Kv::SystemEventCallUpDisplayFunManager(), m_savedUpdateReactors);
  DropTestDocument();
  Kv::UnInitKernel();
  // The kernel owned the object, so the pointer is only cleared here, not deleted.
  m_fake = nullptr;
  KvKernelTesting::ResetProcessState();
}
