// KvDimBlockBuilder: the factory slot through which regeneration reaches the block builder. The slot
// is one of the library's process-wide switches, used on the user-interface thread only.
#include "drawing/dimensions/KvDimBlockBuilder.h"

#include "drawing/runtime/ArxData.h"

KvDimBlockBuilder::~KvDimBlockBuilder() = default;

KvDimBlockBuilder::Factory KvDimBlockBuilder::setFactory(Factory factory) {
  Factory& slot = ArxData::current()->switches().m_pfnDimBlockBuilder;
  const Factory previous = slot;
  slot = factory;
  return previous;
}

std::unique_ptr<KvDimBlockBuilder> KvDimBlockBuilder::create(int mode) {
  const Factory factory = ArxData::current()->switches().m_pfnDimBlockBuilder;
  return factory ? factory(mode) : nullptr;
}
