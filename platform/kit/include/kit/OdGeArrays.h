// Arrays of the kit's geometry values.
#pragma once

#include "kit/OdArray.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector2d.h"
#include "kit/OdGeVector3d.h"

using OdGePoint2dArray = OdArray<OdGePoint2d>;
using OdGePoint3dArray = OdArray<OdGePoint3d>;
using OdGeVector2dArray = OdArray<OdGeVector2d>;
using OdGeVector3dArray = OdArray<OdGeVector3d>;
