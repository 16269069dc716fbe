// Resource ids of the command-bars kit tests.
#pragma once

#define IDD_CONTROL 4000
#define IDR_TEST_MENU 4131
#define IDS_READY 4028
#define IDS_ORTHO 157
#define IDS_GRID 158
#define ID_OPEN 101
#define ID_EXIT 102
#define ID_RECENT_A 111
#define ID_RECENT_B 112
#define ID_REDO 6124
#define ID_UNDO 6125
