// A stand-in for the desktop's notification server, for tests on a private session bus: owns
// org.freedesktop.Notifications and writes one line per Notify to a file, until it is killed.
//
//   notification_server RECORD_FILE [--silent]
//
// --silent owns the name but never answers, as a server that hangs would.
//
// The file gets "ready" once the name is owned, then per notification:
//   app=... summary=... body=... icon=... actions=[...] hints={...}

#include <gio/gio.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr const char* kInterface = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>)";

std::string gRecord;
bool gSilent = false;
guint32 gLastId = 0;

void Append(const std::string& line) {
  std::ofstream out(gRecord, std::ios::app);
  out << line << '\n';
}

std::string Printed(GVariant* v) {
  gchar* text = g_variant_print(v, FALSE);
  std::string s = text;
  g_free(text);
  return s;
}

void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* params,
            GDBusMethodInvocation* invocation, gpointer) {
  const std::string name = method;
  if (gSilent) {
    g_object_ref(invocation);  // kept unanswered for as long as the server lives
    return;
  }
  if (name == "GetCapabilities") {
    const gchar* caps[] = {"body", "actions", "sound", nullptr};
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
  } else if (name == "GetServerInformation") {
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(ssss)", "stand-in", "tests", "1", "1.2"));
  } else if (name == "Notify") {
    const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    guint32 replaces = 0;
    gint32 timeout = 0;
    GVariant *actions = nullptr, *hints = nullptr;
    g_variant_get(params, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                  &timeout);
    Append(std::string("app=") + app + " summary=" + summary + " body=" + body + " icon=" + icon +
           " actions=" + Printed(actions) + " hints=" + Printed(hints));
    g_variant_unref(actions);
    g_variant_unref(hints);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", ++gLastId));
  } else if (name == "CloseNotification") {
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}

void OnBus(GDBusConnection* bus, const gchar*, gpointer) {
  static const GDBusInterfaceVTable kVTable{OnCall, nullptr, nullptr, {}};
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
  g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0], &kVTable,
                                    nullptr, nullptr, nullptr);
  g_dbus_node_info_unref(node);
}

void OnName(GDBusConnection*, const gchar*, gpointer) { Append("ready"); }

void OnLost(GDBusConnection*, const gchar*, gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--silent")) {
    std::fprintf(stderr, "usage: %s RECORD_FILE [--silent]\n", argv[0]);
    return 2;
  }
  gRecord = argv[1];
  gSilent = argc == 3;
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE, OnBus,
                 OnName, OnLost, loop, nullptr);
  g_main_loop_run(loop);
  return 1;  // the name was lost or never owned
}
