// What a screen reader finds in the Win32 view: every control that takes the focus is named as
// the toolkit names it (the same names as in the Qt view), asked the way a reader asks, and
// the rest of what the reader learns is the platform's standard object's.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <oleacc.h>

#include <map>
#include <string>

#include "app/frm_choose_dir.h"
#include "support/app_test_support.h"
#include "support/view_cases.h"
#include "win32/form_window.h"
#include "win32/text_codec.h"
#include "win32_test_support.h"

namespace blitedit::win32 {
namespace {

using blitedit::win32::testing::Pump;

// COM on this thread for the test's life, as a screen reader has it.
struct ComStarted {
  ComStarted() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComStarted() { CoUninitialize(); }
};

VARIANT Self() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = CHILDID_SELF;
  return v;
}

std::string Taken(BSTR text) {
  std::string out = text != nullptr ? Bytes(std::wstring(text, SysStringLen(text))) : "(none)";
  SysFreeString(text);
  return out;
}

// The object a reader gets for a window's inside, as a reader asks for it.
IAccessible* ObjectOf(HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object)))) {
    return nullptr;
  }
  return object;
}

std::string SpokenName(HWND window) {
  IAccessible* object = ObjectOf(window);
  if (object == nullptr) return "(no object)";
  BSTR name = nullptr;
  object->get_accName(Self(), &name);
  object->Release();
  return Taken(name);
}

// Each control that can take the focus, by the window that takes it, and its spoken name.
std::map<std::string, std::string> FocusableNames(const Form& form, const FormWindow& window) {
  std::map<std::string, std::string> names;
  for (const Control* c : form.Controls()) {
    if (c->TakesFocus()) names[c->Name()] = SpokenName(window.AdapterFor(c->Name())->focusHwnd());
  }
  return names;
}

// The program started on three modes, with COM on this thread for the test's life, as a screen
// reader has it.
class Win32Names : public testing::Win32ViewTest {
 protected:
  ComStarted com;
};

TEST_F(Win32Names, EveryFocusableControlOfTheEditorHasItsName) {
  EXPECT_EQ(FocusableNames(editor->form, *window), blitedit::testing::EditorAccessibleNames());
  // The combo box itself answers as its edit field does.
  EXPECT_EQ(SpokenName(window->WindowFor("cboXRes")), "X Resolution");

  // Only the name is the toolkit's: the role, the value and the rows are the standard object's.
  for (const char* name : {"lstModes", "cmdSave", "chkFlip", "txtComments"}) {
    HWND h = window->AdapterFor(name)->focusHwnd();
    IAccessible* named = ObjectOf(h);
    IAccessible* standard = nullptr;
    ASSERT_TRUE(SUCCEEDED(CreateStdAccessibleObject(h, OBJID_CLIENT, __uuidof(IAccessible),
                                                    reinterpret_cast<void**>(&standard))));
    ASSERT_NE(named, nullptr) << name;
    VARIANT namedRole, standardRole;
    VariantInit(&namedRole);
    VariantInit(&standardRole);
    named->get_accRole(Self(), &namedRole);
    standard->get_accRole(Self(), &standardRole);
    EXPECT_EQ(namedRole.vt, standardRole.vt) << name;
    EXPECT_EQ(namedRole.lVal, standardRole.lVal) << name;
    LONG namedRows = -1, standardRows = -2;
    named->get_accChildCount(&namedRows);
    standard->get_accChildCount(&standardRows);
    EXPECT_EQ(namedRows, standardRows) << name;
    BSTR namedValue = nullptr, standardValue = nullptr;
    named->get_accValue(Self(), &namedValue);
    standard->get_accValue(Self(), &standardValue);
    EXPECT_EQ(Taken(namedValue), Taken(standardValue)) << name;
    named->Release();
    standard->Release();
  }
}

// A list box draws the toolkit's rows and holds no texts: its rows are named by the texts they
// show, the selected one too.
TEST_F(Win32Names, TheRowsOfAListAreNamedByTheirTexts) {
  for (const char* name : {"lstModes", "lstBlitters", "lstDrivers"}) {
    const auto& list = static_cast<const ListBox&>(*editor->form.Find(name));
    IAccessible* object = ObjectOf(window->WindowFor(name));
    ASSERT_NE(object, nullptr) << name;
    for (int row = 0; row < list.ListCount(); ++row) {
      VARIANT child;
      VariantInit(&child);
      child.vt = VT_I4;
      child.lVal = row + 1;
      BSTR text = nullptr;
      object->get_accName(child, &text);
      EXPECT_EQ(Taken(text), list.List(row)) << name << " row " << row;
    }
    object->Release();
  }
}

// The help label is named by the help text it shows, as the platform names a static text.
TEST_F(Win32Names, TheHelpLabelIsNamedByTheHelpTextItShows) {
  editor->cboXRes_GotFocus();
  Pump();
  EXPECT_EQ(SpokenName(window->WindowFor("lblHelp")), editor->lblHelp.Caption());
}

// The chooser over the started editor's window, not shown.
TEST_F(Win32Names, EveryFocusableControlOfTheChooserHasItsName) {
  frmChooseDir chooser(dialogs, *editor, root.path());
  FormWindow chooserWindow(chooser.form, window->hwnd());
  EXPECT_EQ(FocusableNames(chooser.form, chooserWindow),
            blitedit::testing::ChooserAccessibleNames());
}

}  // namespace
}  // namespace blitedit::win32
