// Resource ids of the class layer's own resources (afx.rc): the printing-progress box and the strings of
// printing and data exchange. Plain #defines: included by resource scripts as well.
#pragma once

#define AFX_IDD_PRINTDLG 30722
#define AFX_IDC_PRINT_DOCNAME 201
#define AFX_IDC_PRINT_PRINTERNAME 202
#define AFX_IDC_PRINT_PORTNAME 203
#define AFX_IDC_PRINT_PAGENUM 204

#define AFX_IDS_PRINTONPORT 61504
#define AFX_IDS_PRINTPAGENUM 61507

#define AFX_IDP_PARSE_INT 0xF110
#define AFX_IDP_PARSE_REAL 0xF111
#define AFX_IDP_PARSE_INT_RANGE 0xF112
#define AFX_IDP_PARSE_REAL_RANGE 0xF113
#define AFX_IDP_PARSE_STRING_SIZE 0xF114
