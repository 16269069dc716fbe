// Receiver of the samples of a NURBS curve walk.
#include "curves/CProber.h"

CProber::~CProber() = default;
