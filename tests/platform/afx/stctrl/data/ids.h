// Ids of the small-control tests' resources.
#pragma once
#define IDD_TOGGLES 2001
#define IDC_BOLD 2002
#define IDC_ITALIC 2003
#define IDC_CLOSE 2004
