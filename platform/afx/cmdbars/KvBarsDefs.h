// Constants of the command-bars kit: dock sides, control types, button styles, flags and the kit's
// command and resource ids (38000-38999).
#pragma once

// Dock sides of KvCommandBars::Add and GetDockBar.
enum { KV_BAR_TOP = 0, KV_BAR_BOTTOM = 1, KV_BAR_LEFT = 2, KV_BAR_RIGHT = 3, KV_BAR_FLOATING = 4 };

// Control types of KvControls::Add.
enum { KV_CONTROL_BUTTON = 1, KV_CONTROL_POPUP = 2, KV_CONTROL_CUSTOM = 3, KV_CONTROL_EDIT = 4 };

// Button styles of KvControl::SetStyle.
enum { KV_BUTTON_ICON = 1, KV_BUTTON_CAPTION = 2, KV_BUTTON_ICON_AND_CAPTION = 3 };

// Image states of KvImageManager::SetIcon.
enum { KV_IMAGE_NORMAL = 0, KV_IMAGE_DISABLED = 1, KV_IMAGE_HOT = 2 };

// Hide flags of KvControl::SetHideFlags: a control with any flag set takes no room and is not drawn.
#define KV_HIDE_GENERIC 0x1u
#define KV_HIDE_CUSTOMIZE 0x4u  //!< hidden by the user in the customise sheet

// Control flags of KvControl::SetFlags.
#define KV_FLAG_MANUAL_UPDATE 0x8u  //!< update UI leaves the control alone

// Docking flags of CKvToolBar::EnableDocking.
#define KV_FLAG_ALIGN_TOP 0x1u
#define KV_FLAG_ALIGN_BOTTOM 0x2u
#define KV_FLAG_ALIGN_LEFT 0x4u
#define KV_FLAG_ALIGN_RIGHT 0x8u
#define KV_FLAG_FLOATING 0x10u
#define KV_FLAG_ALIGN_ANY 0xFu

// The owner handles this command id to offer the customise sheet in the bars' context menu.
#define KV_ID_CUSTOMIZE 35001

// Resources of the kit (bars.rc, included by the resource script of the program that links the kit).
#define KV_IDD_CUSTOMIZE_TOOLBARS 38001
#define KV_IDD_CUSTOMIZE_KEYBOARD 38002
#define KV_IDD_CUSTOMIZE_OPTIONS 38003
#define KV_IDC_BAR_LIST 38101
#define KV_IDC_BAR_SHOW 38102
#define KV_IDC_BAR_RESET 38103
#define KV_IDC_BAR_CONTROLS 38104
#define KV_IDC_CONTROL_SHOW 38105
#define KV_IDC_KEY_COMMAND 38111
#define KV_IDC_KEY_HOTKEY 38112
#define KV_IDC_KEY_ASSIGN 38113
#define KV_IDC_KEY_REMOVE 38114
#define KV_IDC_KEY_LIST 38115
#define KV_IDC_OPT_LARGE_ICONS 38121
#define KV_IDC_OPT_TOOLTIPS 38122
#define KV_IDS_CUSTOMIZE_TITLE 38501
#define KV_IDS_CUSTOMIZE_MENU 38502
// Items of the bars' context menu: one per toolbar, from this id on.
#define KV_ID_TOOLBAR_FIRST 38600
