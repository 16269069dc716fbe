// KvLayoutViewportComposite: a container of layout display components that forwards to one active
// component. It owns its components; the custom background stays for a further class to say, so
// only a class derived from it can be made.
#pragma once

#include "drawing/database/KvLayoutViewportComponent.h"
#include "drawing/runtime/KvArx52Export.h"

#include <vector>

class KVARX52_API KvLayoutViewportComposite : public KvLayoutViewportComponent {
 public:
  //! Deletes every component.
  ~KvLayoutViewportComposite() override;
  KvLayoutViewportComposite(const KvLayoutViewportComposite&) = delete;
  KvLayoutViewportComposite& operator=(const KvLayoutViewportComposite&) = delete;

  //! Lets every component make its display, in list order.
  void CreateDisplayHandle() override;
  // The active component's answers; null or the null id without one.
  KvDisplay* DisplayHandle() override;
  KcDbObjectId ActiveViewRecordId() override;
  KcDbObjectId LayoutBackgroundId() override;
  KcDbObjectId getBlockTableRecordId() override;
  KcDbObjectId GeLayoutId() override;

  //! Takes over `component` (ignored when null or already held).
  void Add(KvLayoutViewportComponent* component);
  //! Makes `component` (one of the list, or null) the active one; false for a component not held.
  bool SetActive(KvLayoutViewportComponent* component);
  KvLayoutViewportComponent* Active() const { return m_pActive; }
  const std::vector<KvLayoutViewportComponent*>& Components() const { return m_components; }

 protected:
  KvLayoutViewportComposite() = default;

 private:
  std::vector<KvLayoutViewportComponent*> m_components;
  KvLayoutViewportComponent* m_pActive = nullptr;
};
