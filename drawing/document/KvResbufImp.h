// KvResbufImp: the items of a KvResbuf, one owned resbuf node each, in item order.
#pragma once

#include "drawing/runtime/Resbuf.h"

#include "base/UseMemPoolBaseObject.h"

#include <cstdint>
#include <vector>

class KvResbufImp : public UseMemPoolBaseObject {
 public:
  KvResbufImp() = default;
  virtual ~KvResbufImp();
  KvResbufImp(const KvResbufImp&) = delete;
  KvResbufImp& operator=(const KvResbufImp&) = delete;

  //! The node of item `index`, or null outside the list (negative indexes included).
  resbuf* at(std::int32_t index) const;
  std::int32_t count() const { return static_cast<std::int32_t>(m_items.size()); }
  //! Appends `node` (its next link is cleared) and takes it over.
  void append(resbuf* node);
  void remove(std::int32_t index);
  void removeAll();

 private:
  std::vector<resbuf*> m_items;
};
