// The print-job record's initialiser, the batch PDF conversion's defaults and the default directory.
#include "control/window/KvPrintJob.h"

#include "control/api/KvControlKv.h"
#include "control/api/TarvoData.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintJobTest, InitialisingClearsTheRecord) {
  KvPrintJob job;
  job.m_dLeft = job.m_dRotation = 7.0;
  job.m_dScale = 3.0;
  job.m_nCopies = 4;
  job.m_hDevNames = &job;
  InitPrintJob(job);
  const double reals[] = {job.m_dLeft,    job.m_dTop,        job.m_dRight,       job.m_dBottom,  job.m_dOffsetX,
                          job.m_dOffsetY, job.m_dPaperWidth, job.m_dPaperHeight, job.m_dRotation};
  for (const double value : reals) {
    EXPECT_EQ(value, 0.0);
  }
  EXPECT_EQ(job.m_dScale, 1.0);
  EXPECT_EQ(job.m_nCopies, 1);
  EXPECT_EQ(job.m_hPrinterDC, nullptr);
  EXPECT_EQ(job.m_hDevMode, nullptr);
  EXPECT_EQ(job.m_hDevNames, nullptr);
  EXPECT_EQ(DeletePrintJobDC(job), 0) << "no device context: nothing to delete";
  EXPECT_TRUE(GetPrintDeviceName(job).IsEmpty());
  EXPECT_TRUE(GetPrintPortName(job).IsEmpty());
}

TEST(PrintJobTest, PdfConversionDefaultsAndTheDefaultDirectory) {
  const CKvConvertPdfParam::stuParam param;
  EXPECT_EQ(param.m_lowerLeft, KcGePoint3d(0, 0, 0));
  EXPECT_EQ(param.m_upperRight, KcGePoint3d(0, 0, 0));
  EXPECT_TRUE(param.m_name.IsEmpty());
  EXPECT_EQ(param.m_paperName, CString(u"A2"));
  EXPECT_EQ(param.m_orientation, -1);

  const CString saved = Tarvo52::Data().GetDefaultDirectory();
  Kv::SetDefaultDirectory(u"");
  EXPECT_TRUE(Kv::DefaultDirectory().IsEmpty());
  Kv::SetDefaultDirectory(u"D:\\work");
  EXPECT_EQ(Kv::DefaultDirectory(), CString(u"D:\\work"));
  EXPECT_EQ(Tarvo52::Data().GetDefaultDirectory(), CString(u"D:\\work"));
  Kv::SetDefaultDirectory(saved);
}

}  // namespace
