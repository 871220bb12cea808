#include "engine/platform/dbus_notification_sender.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// A missing or hung service must not hold the frame for long.
constexpr int kReplyTimeoutMs = 1000;

std::string describe(const DBusError& e) {
    std::string s = e.name ? e.name : "unknown D-Bus error";
    if (e.message && *e.message) s += std::string(": ") + e.message;
    return s;
}

// Where the session bus is, from the environment as the desktop session sets
// it; empty when there is none. Read at each connection (libdbus would keep
// the first answer for the process), and never a bus started for the X
// display: a game has no business doing that.
std::string sessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if (runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec))
        return "unix:path=" + (std::filesystem::path(runtime) / "bus").string();
    return {};
}

} // namespace

DBusNotificationSender::~DBusNotificationSender() {
    if (connection_) {
        dbus_connection_close(connection_);
        dbus_connection_unref(connection_);
    }
}

bool DBusNotificationSender::connect(std::string& error) {
    if (connection_) return true;
    const std::string address = sessionBusAddress();
    if (address.empty()) {
        error = "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)";
        return false;
    }
    DBusError e;
    dbus_error_init(&e);
    // A private connection: the window's own use of the bus never sees ours.
    connection_ = dbus_connection_open_private(address.c_str(), &e);
    if (connection_ && !dbus_bus_register(connection_, &e)) {
        dbus_connection_close(connection_);
        dbus_connection_unref(connection_);
        connection_ = nullptr;
    }
    if (!connection_) {
        error = "no session bus (" + describe(e) + ")";
        dbus_error_free(&e);
        return false;
    }
    dbus_connection_set_exit_on_disconnect(connection_, false);
    return true;
}

bool DBusNotificationSender::show(const Notification& notification, std::string& error) {
    if (unavailable_) {
        error = why_;
        return false;
    }
    if (!connect(error)) {
        unavailable_ = true;
        why_ = error;
        return false;
    }
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "Notify");
    if (!call) {
        error = "out of memory for a D-Bus message";
        return false;
    }
    const char* app = appName_.c_str();
    const dbus_uint32_t replaces = 0;
    const char* icon = "";
    const char* summary = notification.title.c_str();
    const char* body = notification.text.c_str();
    const dbus_int32_t expire = -1; // the service's default
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call, &args);
    bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
            dbus_message_iter_close_container(&args, &actions);
    built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
            dbus_message_iter_close_container(&args, &hints);
    built = built && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
    if (!built) {
        dbus_message_unref(call);
        error = "out of memory for a D-Bus message";
        return false;
    }
    DBusError e;
    dbus_error_init(&e);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection_, call, kReplyTimeoutMs, &e);
    dbus_message_unref(call);
    if (!reply) {
        // No service on the bus (or one that does not answer): off for the rest of the run.
        error = "the desktop's notification service did not answer (" + describe(e) + ")";
        dbus_error_free(&e);
        unavailable_ = true;
        why_ = error;
        return false;
    }
    dbus_message_unref(reply);
    return true;
}

} // namespace engine
