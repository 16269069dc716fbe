// Default visits: nothing is handled.
#include "curves/CCurveVisitor.h"

#include "curves/CGeoStatus.h"

// Each default visit ignores its argument and returns kGeoNotSupported, so a derived visitor
// overrides just the kinds it handles and its caller can tell from the status that a kind was not
// handled.
CCurveVisitor::~CCurveVisitor() = default;

int32_t CCurveVisitor::visitCurve(CCurve*) { return kGeoNotSupported; }

int32_t CCurveVisitor::visitNURBS(CNURBS*) { return kGeoNotSupported; }

int32_t CCurveVisitor::visitSegment(CLine*) { return kGeoNotSupported; }

int32_t CCurveVisitor::visitUnboundedLine(CUnboundedLine*) { return kGeoNotSupported; }

int32_t CCurveVisitor::visitEllipticalArc(CEllipArc*) { return kGeoNotSupported; }

int32_t CCurveVisitor::visitEllipse(CEllipse*) { return kGeoNotSupported; }

int32_t CCurveVisitor::visitSpline(CNURBS*) { return kGeoNotSupported; }
