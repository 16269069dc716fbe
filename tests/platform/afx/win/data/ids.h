// Ids of the Windows tests' dialog templates.
#pragma once
#define IDD_EXCHANGE 1002
#define IDD_CHILD 1010
#define IDD_PICTURE 1020
#define IDC_SCALE 1001
#define IDC_COUNT 1003
#define IDC_FLAG 1004
// DDX_Radio is given this id and counts the group's buttons from it, so member value 0 means
// IDC_RADIO_A and 1 means IDC_RADIO_B.
#define IDC_RADIO_A 1005
#define IDC_RADIO_B 1006
#define IDC_KIND 1007
#define IDC_NAME 1008
#define IDC_SWATCH 1021
#define IDC_FIELD 1022
#define IDD_PAGE0 1100
#define IDD_PAGE1 1101
#define IDD_PAGE2 1102
#define IDD_PAGE3 1103
#define IDD_PAGE4 1104
#define IDC_PAGE_EDIT 1110
#define IDD_FILE_EXTRA 4032
#define IDC_FILE_PREVIEW 4033
