// KcRxDynamicLinker: the class family members and the fixed answers of the reserved operations.
#include "drawing/runtime/KcRxDynamicLinker.h"

KCRX_DEFINE_MEMBERS(KcRxDynamicLinker, KcRxObject, nullptr)

KcRxDynamicLinker::~KcRxDynamicLinker() = default;

void KcRxDynamicLinker::reservedAction1(void*) {}

void KcRxDynamicLinker::reservedAction2(void*) {}

std::int32_t KcRxDynamicLinker::reservedCount1(void*, void*) { return 0; }

bool KcRxDynamicLinker::reservedQuery1(void*) { return false; }

bool KcRxDynamicLinker::reservedQuery2(void*, void*, void*, void*) { return false; }

std::int32_t KcRxDynamicLinker::reservedCount2(void*, void*) { return 0; }

bool KcRxDynamicLinker::reservedQuery3(void*, void*) { return false; }

bool KcRxDynamicLinker::reservedQuery4(void*) { return false; }

bool KcRxDynamicLinker::reservedQuery5(void*) { return false; }

bool KcRxDynamicLinker::reservedQuery6(void*) { return false; }

bool KcRxDynamicLinker::reservedQuery7(void*) { return false; }

void KcRxDynamicLinker::reservedAction3(void*, void*) {}

std::int32_t KcRxDynamicLinker::reservedCount3() { return 0; }

std::int32_t KcRxDynamicLinker::reservedCount4() { return 0; }
