#include "win32/accessible.h"

#include <oleacc.h>

#include <utility>

#include "win32/adapters.h"

namespace blitedit::win32 {

// The interface's identifier is written __uuidof(IAccessible) throughout: MinGW's import library
// of oleacc links IID_IAccessible to a code stub, which read as an identifier is garbage.

namespace {

// The system's accessibility and COM functions, loaded from the system folder when a screen
// reader first asks for a control: a program that no reader looks at never loads them (they
// would add a megabyte to every start under Wine).
struct Accessibility {
  decltype(&CoInitializeEx) startCom = nullptr;
  decltype(&CreateStdAccessibleObject) standardObject = nullptr;
  decltype(&LresultFromObject) handOver = nullptr;
  decltype(&SysAllocStringLen) newString = nullptr;
};

template <typename Function>
void Load(const wchar_t* dll, const char* name, Function& function) {
  HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  FARPROC found = module != nullptr ? GetProcAddress(module, name) : nullptr;
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}

// Null when a function is missing or COM does not start on this, the window thread. COM
// stays started on it until the program ends.
const Accessibility* LoadedAccessibility() {
  static const Accessibility* loaded = []() -> const Accessibility* {
    static Accessibility a;
    Load(L"ole32.dll", "CoInitializeEx", a.startCom);
    Load(L"oleacc.dll", "CreateStdAccessibleObject", a.standardObject);
    Load(L"oleacc.dll", "LresultFromObject", a.handOver);
    Load(L"oleaut32.dll", "SysAllocStringLen", a.newString);
    if (!a.startCom || !a.standardObject || !a.handOver || !a.newString) return nullptr;
    const HRESULT started = a.startCom(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(started) && started != RPC_E_CHANGED_MODE) return nullptr;
    return &a;
  }();
  return loaded;
}

bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The standard accessible object of a control with another name for the control itself; its
// rows, role, state, place and actions are the standard object's.
class NamedAccessible final : public IAccessible {
 public:
  NamedAccessible(const Accessibility& system, IAccessible* standard, HWND control,
                  std::wstring name)
      : system_(system), standard_(standard), control_(control), name_(std::move(name)) {}
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  // IUnknown. The interfaces of the object's rows (IEnumVARIANT) and of its window (IOleWindow)
  // are the standard object's.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, __uuidof(IAccessible))) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    return standard_->QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: the standard object's type information, invoked on this object, so a script
  // asking for the name by its number gets this name too.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID /*reserved*/, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* badArgument) override {
    ITypeInfo* info = nullptr;
    const HRESULT got = standard_->GetTypeInfo(0, locale, &info);
    if (FAILED(got)) return got;
    const HRESULT done = info->Invoke(static_cast<IAccessible*>(this), id, flags, params, result,
                                      exception, badArgument);
    info->Release();
    return done;
  }

  // IAccessible.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child)) {
      // A row of a list that draws the toolkit's rows is named by the text it shows (its
      // standard object would ask the list for a text it does not hold).
      std::wstring row;
      if (name == nullptr || child.vt != VT_I4 || child.lVal < 1 || !IsWindow(control_) ||
          SendMessageW(control_, kShownRowMessage, static_cast<WPARAM>(child.lVal - 1),
                       reinterpret_cast<LPARAM>(&row)) != 1) {
        return standard_->get_accName(child, name);
      }
      return NewString(row, name);
    }
    if (name == nullptr) return E_INVALIDARG;
    return NewString(name_, name);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return standard_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return standard_->get_accKeyboardShortcut(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override {
    return standard_->accSelect(how, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  ~NamedAccessible() { standard_->Release(); }
  HRESULT NewString(const std::wstring& text, BSTR* out) const {
    *out = system_.newString(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  const Accessibility& system_;
  IAccessible* standard_;
  HWND control_;
  std::wstring name_;
  LONG refs_ = 1;
};

}  // namespace

LRESULT NamedClientObject(HWND control, WPARAM wParam, const std::wstring& name) {
  if (name.empty()) return 0;
  const Accessibility* system = LoadedAccessibility();
  if (system == nullptr) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(system->standardObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                    reinterpret_cast<void**>(&standard)))) {
    return 0;
  }
  auto* named = new NamedAccessible(*system, standard, control, name);
  const LRESULT result = system->handOver(__uuidof(IAccessible), wParam, named);
  named->Release();
  return result > 0 ? result : 0;
}

}  // namespace blitedit::win32
