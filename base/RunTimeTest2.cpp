// RunTimeTest2: a developer's section timer.
#include "base/RunTimeTest2.h"

// Passes every call on to m_counter, which holds the state of both the section and total
// measurements.
RunTimeTest2::RunTimeTest2() { m_counter.Open(); }

void RunTimeTest2::ReInit() { m_counter.Restart(); }

void RunTimeTest2::RunTime(PCXSTR label) { m_counter.OutSection(label); }

void RunTimeTest2::RunAllTime(PCXSTR label) { m_counter.OutTotal(label); }
