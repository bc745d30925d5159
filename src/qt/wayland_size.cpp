#include "qt/wayland_size.h"

#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdint>
#include <cstring>

namespace blitedit::qt {

namespace {

// The few calls of the Wayland client library that sending a request needs. The program does
// not link that library (it runs on X11 where it is not installed); Qt's Wayland plugin loads
// it, privately, so it is found by its name among the libraries already loaded.
struct WaylandClient {
  using MarshalFlags = void* (*)(void* proxy, std::uint32_t opcode, const void* interface,
                                 std::uint32_t version, std::uint32_t flags, ...);
  using GetVersion = std::uint32_t (*)(void* proxy);
  using GetClass = const char* (*)(void* proxy);
  MarshalFlags marshalFlags = nullptr;
  GetVersion getVersion = nullptr;
  GetClass getClass = nullptr;

  static const WaylandClient* Loaded() {
    static const WaylandClient client = [] {
      WaylandClient c;
      void* lib = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
      if (lib == nullptr) return c;
      c.marshalFlags = reinterpret_cast<MarshalFlags>(dlsym(lib, "wl_proxy_marshal_flags"));
      c.getVersion = reinterpret_cast<GetVersion>(dlsym(lib, "wl_proxy_get_version"));
      c.getClass = reinterpret_cast<GetClass>(dlsym(lib, "wl_proxy_get_class"));
      // Loaded by the plugin, it stays loaded: this handle only counts one more use.
      dlclose(lib);
      return c;
    }();
    const bool whole = client.marshalFlags != nullptr && client.getVersion != nullptr &&
                       client.getClass != nullptr;
    return whole ? &client : nullptr;
  }
};

// The requests of xdg_toplevel (the xdg-shell protocol) that carry its limits; both take a
// width and a height, 0 meaning no limit.
constexpr std::uint32_t kSetMaxSize = 7;
constexpr std::uint32_t kSetMinSize = 8;

}  // namespace

QSize CompositorSize(const QWindow& window) {
  const QPlatformWindow* platform = window.handle();
  if (platform == nullptr) return {};
  return platform->geometry().size().grownBy(platform->frameMargins());
}

bool TellCompositorOneSize(QWindow& window, QSize size) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) || size.isEmpty())
    return false;
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (native == nullptr || window.handle() == nullptr) return false;
  void* toplevel = native->nativeResourceForWindow("xdg_toplevel", &window);
  const WaylandClient* wl = WaylandClient::Loaded();
  // Sent only to what is surely an xdg toplevel: a request number means nothing on another
  // object, and a wrong one is a protocol error that ends the program.
  if (toplevel == nullptr || wl == nullptr || std::strcmp(wl->getClass(toplevel), "xdg_toplevel"))
    return false;
  const std::uint32_t version = wl->getVersion(toplevel);
  wl->marshalFlags(toplevel, kSetMaxSize, nullptr, version, 0, size.width(), size.height());
  wl->marshalFlags(toplevel, kSetMinSize, nullptr, version, 0, size.width(), size.height());
  return true;
}

}  // namespace blitedit::qt
