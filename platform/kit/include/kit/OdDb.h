// Enumerations of the kit's database model (DXF-reference numbering unless a caller fixes another).
#pragma once

#include "kit/OdTypes.h"

namespace OdDb {

//! How an object is opened; recorded, not enforced.
enum OpenMode : int { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };

//! File versions; the values are the ones callers pass to writeFile.
enum DwgVersion : int {
  kDHL_Unknown = 0,
  vAC1009 = 16,
  vAC1012 = 19,
  vAC1014 = 21,
  vAC1015 = 23,
  vAC1018 = 25,
  vAC1021 = 27,
  vAC1024 = 29,
  vAC1027 = 31,
  vAC1032 = 33,
  kDHL_CURRENT = vAC1032,
  vCurrent = vAC1032
};

enum SaveType : int { kDwg = 0, kDxf = 1, kDxb = 2 };

enum MeasurementValue : int { kEnglish = 0, kMetric = 1 };

//! Line weights in hundredths of a millimetre, with the three special values.
enum LineWeight : int {
  kLnWtByLwDefault = -3,
  kLnWtByBlock = -2,
  kLnWtByLayer = -1,
  kLnWt000 = 0,
  kLnWt005 = 5,
  kLnWt009 = 9,
  kLnWt013 = 13,
  kLnWt015 = 15,
  kLnWt018 = 18,
  kLnWt020 = 20,
  kLnWt025 = 25,
  kLnWt030 = 30,
  kLnWt035 = 35,
  kLnWt040 = 40,
  kLnWt050 = 50,
  kLnWt053 = 53,
  kLnWt060 = 60,
  kLnWt070 = 70,
  kLnWt080 = 80,
  kLnWt090 = 90,
  kLnWt100 = 100,
  kLnWt106 = 106,
  kLnWt120 = 120,
  kLnWt140 = 140,
  kLnWt158 = 158,
  kLnWt200 = 200,
  kLnWt211 = 211
};

//! Drawing units of INSUNITS and block insert units (0 unitless … 24 parsecs).
enum UnitsValue : int {
  kUnitsUndefined = 0,
  kUnitsInches = 1,
  kUnitsFeet = 2,
  kUnitsMiles = 3,
  kUnitsMillimeters = 4,
  kUnitsCentimeters = 5,
  kUnitsMeters = 6,
  kUnitsKilometers = 7,
  kUnitsMicroinches = 8,
  kUnitsMils = 9,
  kUnitsYards = 10,
  kUnitsAngstroms = 11,
  kUnitsNanometers = 12,
  kUnitsMicrons = 13,
  kUnitsDecimeters = 14,
  kUnitsDekameters = 15,
  kUnitsHectometers = 16,
  kUnitsGigameters = 17,
  kUnitsAstronomical = 18,
  kUnitsLightYears = 19,
  kUnitsParsecs = 20,
  kUnitsUSSurveyFeet = 21,
  kUnitsUSSurveyInch = 22,
  kUnitsUSSurveyYard = 23,
  kUnitsUSSurveyMile = 24,
  kUnitsMax = kUnitsUSSurveyMile
};

enum EndCaps : int { kEndCapNone = 0, kEndCapRound = 1, kEndCapAngle = 2, kEndCapSquare = 3 };
enum JoinStyle : int { kJnStylNone = 0, kJnStylRound = 1, kJnStylAngle = 2, kJnStylFlat = 3 };
enum ShadowFlags : int {
  kShadowsCastAndReceive = 0,
  kShadowsDoesNotReceive = 1,
  kShadowsDoesNotCast = 2,
  kShadowsIgnore = 3
};
//! Time zones are stored as the DXF reference's numbers (hours × 1000 + variant); any value is kept.
enum TimeZone : int { kInternationalDateLine = -12000, kUTC = 0, kGMT = 1 };
enum Visibility : int { kVisible = 0, kInvisible = 1 };
enum DuplicateRecordCloning : int {
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,
  kDrcReplace = 2,
  kDrcXrefMangleName = 3,
  kDrcMangleName = 4,
  kDrcUnmangleName = 5
};

}  // namespace OdDb
