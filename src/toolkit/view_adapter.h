#pragma once
// What both views' adapters share, whatever widgets they build: an adapter follows one toolkit
// control, handed at its creation what the window it stands in gives it (the view's
// AdapterContext, which has at least `focusMoved`); the window finds it by the control's name;
// and it is made by its control's kind from the one list of the view's adapter classes.

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/file_lists.h"

namespace blitedit {

template <class Context>
class ViewAdapter {
 public:
  ViewAdapter(Control& control, Context context)
      : control_(control), context_(std::move(context)) {}
  virtual ~ViewAdapter() = default;
  ViewAdapter(const ViewAdapter&) = delete;
  ViewAdapter& operator=(const ViewAdapter&) = delete;

  Control& control() const { return control_; }

  // The control's observer. A move of the toolkit's focus goes to the window, which gives the
  // platform's focus to match; what else changed the view shows.
  void Follow(const ViewEvent& event) {
    if (event.what == ViewEvent::kFocus) {
      context_.focusMoved();
      return;
    }
    FollowShown(event);
  }

 protected:
  // The control was shown or hidden (kVisible), or one of its values changed.
  virtual void FollowShown(const ViewEvent& event) = 0;
  const Context& context() const { return context_; }

 private:
  Control& control_;
  Context context_;
};

// The adapter of the control named `name` among a window's adapters, or null.
template <class Adapter>
Adapter* AdapterNamed(const std::vector<std::unique_ptr<Adapter>>& adapters,
                      const std::string& name) {
  for (const auto& a : adapters) {
    if (a->control().Name() == name) return a.get();
  }
  return nullptr;
}

namespace detail {

template <class... Classes>
struct ControlClasses {};

// Of `Adapters`, the one made from a control of class C and the view's context.
template <class C, class Context, class... Adapters>
struct AdapterOfClass {
  using type = void;
};
template <class C, class Context, class First, class... Rest>
struct AdapterOfClass<C, Context, First, Rest...> {
  using type = std::conditional_t<std::is_constructible_v<First, C&, const Context&>, First,
                                  typename AdapterOfClass<C, Context, Rest...>::type>;
};

template <class C, class Base, class Context, class... Adapters>
std::unique_ptr<Base> MakeAdapterOf(Control& control, const Context& context) {
  static_assert((int{std::is_constructible_v<Adapters, C&, const Context&>} + ...) == 1,
                "a view has one adapter class for each kind of control");
  using Adapter = typename AdapterOfClass<C, Context, Adapters...>::type;
  return std::make_unique<Adapter>(static_cast<C&>(control), context);
}

template <class Base, class Context, class... Adapters, class... Classes>
std::unique_ptr<Base> MakeAdapterOfClass(Control& control, const Context& context,
                                         ControlClasses<Classes...>) {
  // kDirList is the last kind.
  static_assert(sizeof...(Classes) == static_cast<std::size_t>(ControlKind::kDirList) + 1,
                "every kind of control has its class in the list");
  std::unique_ptr<Base> made;
  ((control.Kind() == Classes::kKind &&
    (made = MakeAdapterOf<Classes, Base, Context, Adapters...>(control, context))) ||
   ...);
  return made;
}

}  // namespace detail

// Builds the adapter for a control of any kind: of the view's adapter classes `Adapters`, the
// one whose constructor takes the control's own class (ListBox&, ...) and the view's context.
template <class Base, class... Adapters, class Context>
std::unique_ptr<Base> MakeAdapterOfKind(Control& control, const Context& context) {
  return detail::MakeAdapterOfClass<Base, Context, Adapters...>(
      control, context,
      detail::ControlClasses<ListBox, ComboBox, CheckBox, TextBox, Label, Button, MouseArea,
                             DriveList, DirList>{});
}

}  // namespace blitedit
