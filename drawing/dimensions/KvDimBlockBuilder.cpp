// KvDimBlockBuilder: the factory slot through which regeneration reaches the block builder.
#include "drawing/dimensions/KvDimBlockBuilder.h"

namespace {

// The one process-wide builder factory: set once by the builder's module at start-up (tests swap
// in a double). Like the library's other switches it is used on the user-interface thread only.
KvDimBlockBuilder::Factory& factorySlot() {
  static KvDimBlockBuilder::Factory factory = nullptr;
  return factory;
}

}  // namespace

KvDimBlockBuilder::~KvDimBlockBuilder() = default;

KvDimBlockBuilder::Factory KvDimBlockBuilder::setFactory(Factory factory) {
  const Factory previous = factorySlot();
  factorySlot() = factory;
  return previous;
}

std::unique_ptr<KvDimBlockBuilder> KvDimBlockBuilder::create(int mode) {
  const Factory factory = factorySlot();
  return factory ? factory(mode) : nullptr;
}
