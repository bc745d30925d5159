#pragma once
// Resource numbers of blitedit.exe, shared by the resource script and the code.

#define IDI_BLITTERS 101
#define IDI_CHOOSE_DIR 102

#define IDD_NAME_BOX 201
#define IDC_NAME_PROMPT 202
#define IDC_NAME_TEXT 203
