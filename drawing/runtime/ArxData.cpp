// ArxData: construction and tear-down of the library's process-wide data.
#include "drawing/runtime/ArxData.h"

#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/KcRxDictionary.h"
#include "drawing/runtime/KcRxObject.h"

ArxData* ArxData::current() {
  // Made on first use, so classes may register from any static initialiser of the process.
  static ArxData s_data;
  static const bool s_rootCached = [] {
    KcRxObject::gpDesc = s_data.m_pClassHierarchy->root();
    return true;
  }();
  (void)s_rootCached;
  return &s_data;
}

ArxData::ArxData() : m_pClassHierarchy(new ArxClassHierarchy()) {}

ArxData::~ArxData() {
  // Services may still ask their class while they are deleted, so the tree goes last.
  delete m_pSysRegistry;
  m_pSysRegistry = nullptr;
  delete m_pClassHierarchy;
  m_pClassHierarchy = nullptr;
}

KcRxDictionary* ArxData::createSysRegistry() {
  if (!m_pSysRegistry) {
    m_pSysRegistry = new KcRxDictionary();
  }
  return m_pSysRegistry;
}
