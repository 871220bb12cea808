// The desktop notification sender against a real session bus of the test's
// own (a private dbus-daemon), with a stand-in notification service on it.
#include "engine/platform/dbus_notification_sender.h"

#include <gtest/gtest.h>

#include <dbus/dbus.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A session bus that lives as long as the object; its address is set in the
// environment, as a desktop session would have it.
class PrivateBus {
public:
    // Starts the daemon as a child process and reads its address through a pipe. Each early return
    // leaves up() false, which makes the tests skip instead of fail.
    PrivateBus() {
        if (!std::filesystem::exists("/usr/bin/dbus-daemon")) return;
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        // The child makes the pipe its standard output, where the daemon prints its address, and
        // then becomes the daemon. If that fails it must leave through _exit, or a second copy of
        // the test program would go on running.
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            ::execl("/usr/bin/dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        if (pid_ < 0) {
            ::close(out[0]);
            return;
        }
        // The address is the daemon's first line, written once it listens.
        char c;
        // Reading byte by byte blocks until the address is complete. The parent has closed its own
        // writing end by now, so a daemon that dies early ends the loop with end of file instead
        // of hanging it, and the address stays empty.
        while (::read(out[0], &c, 1) == 1 && c != '\n')
            address_ += c;
        ::close(out[0]);
        // The text is copied because setenv below may replace what getenv points to. An unset
        // variable leaves saved_ empty, which the destructor tells apart from one set to an empty
        // text.
        if (const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS")) saved_ = saved;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    }
    ~PrivateBus() {
        // The wait collects the ended child, which would otherwise remain as a zombie until the
        // test program exits.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (saved_)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", saved_->c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    // The process id alone is not enough: when the daemon's program could not be run, the fork
    // still gave a positive id but no address was read.
    bool up() const { return pid_ > 0 && !address_.empty(); }

private:
    std::string address_;
    int pid_ = 0;
    std::optional<std::string> saved_;
};

// Owns org.freedesktop.Notifications on the bus and answers Notify calls,
// keeping each one's summary and body.
class StandInService {
public:
    bool start() {
        DBusError e;
        dbus_error_init(&e);
        connection_ = dbus_connection_open_private(std::getenv("DBUS_SESSION_BUS_ADDRESS"), &e);
        if (!connection_ || !dbus_bus_register(connection_, &e)) return false;
        // Without the queue flag a name that is already taken would put this connection in a
        // waiting line. With it, the only answer accepted below is ownership right away.
        const int got = dbus_bus_request_name(connection_, "org.freedesktop.Notifications",
                                              DBUS_NAME_FLAG_DO_NOT_QUEUE, &e);
        if (got != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) return false;
        // The thread starts last, once the name is owned. From here on the connection is used by
        // serve() alone, until the destructor has joined the thread.
        thread_ = std::thread([this] { serve(); });
        return true;
    }
    // The order matters: the thread is told to stop and joined before the connection goes away, as
    // it may still be reading from it. A private connection must be closed before its last
    // reference is dropped.
    ~StandInService() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (connection_) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
        }
    }
    // Returns a copy made under the lock, so the caller can compare it while the service thread
    // goes on adding entries.
    std::vector<std::string> received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    void serve() {
        while (!stop_) {
            // Waits at most 50 milliseconds for traffic, so the loop looks at stop_ again soon
            // even on a silent bus. Without a limit the join in the destructor could wait forever.
            dbus_connection_read_write(connection_, 50);
            while (DBusMessage* m = dbus_connection_pop_message(connection_)) {
                if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) {
                    DBusMessageIter it;
                    dbus_message_iter_init(m, &it);
                    std::vector<std::string> strings;
                    do {
                        // Only top-level strings are collected. The replaced id, the lists of
                        // actions and hints and the timeout have other types and are passed over,
                        // which leaves four strings from a well-formed call.
                        if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING) {
                            const char* s = nullptr;
                            dbus_message_iter_get_basic(&it, &s);
                            strings.emplace_back(s);
                        }
                    } while (dbus_message_iter_next(&it));
                    {
                        // The entry is stored before the reply goes out, so a caller that has its
                        // answer already finds the notification in received(). The icon at index 1
                        // is left out of the text.
                        std::lock_guard<std::mutex> lock(mutex_);
                        // app name, icon, summary, body
                        received_.push_back(strings.size() == 4
                                                ? strings[0] + "|" + strings[2] + "|" + strings[3]
                                                : "malformed");
                    }
                    DBusMessage* reply = dbus_message_new_method_return(m);
                    // This thread is the only one that writes the list, so its size can be read
                    // here without the lock. It is taken after the entry was added, so the first
                    // id is 1; the notification standard does not allow 0.
                    const dbus_uint32_t id = static_cast<dbus_uint32_t>(received_.size());
                    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                    // Sending puts the message in the connection's outgoing queue, which takes its
                    // own reference, so ours can be dropped at once. Whatever is not written yet
                    // goes out with the next dbus_connection_read_write.
                    dbus_connection_send(connection_, reply, nullptr);
                    dbus_message_unref(reply);
                }
                // Each message taken off the queue belongs to this loop, including the ones that
                // are not Notify calls, such as the bus's own signals.
                dbus_message_unref(m);
            }
        }
    }

    DBusConnection* connection_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> received_;
};

engine::Notification reminder(const char* text) {
    engine::Notification n;
    n.id = 1234;
    n.title = "Salon";
    n.text = text;
    return n;
}

TEST(DBusNotificationSender, ShowsEachNotificationThroughTheDesktopsService) {
    // The bus comes first because the service reads its address from the environment. It is also
    // destroyed last, after the service has closed its connection.
    PrivateBus bus;
    if (!bus.up()) GTEST_SKIP() << "no dbus-daemon to start a session bus with";
    StandInService service;
    ASSERT_TRUE(service.start());
    engine::DBusNotificationSender sender("Salon");
    std::string error;
    ASSERT_TRUE(sender.show(reminder("Your salon misses you"), error)) << error;
    ASSERT_TRUE(sender.show(reminder("Customers are waiting"), error)) << error;
    // Each entry reads application name, title and text. The first "Salon" comes from the sender's
    // constructor and the second from the notification's title.
    EXPECT_EQ(service.received(), (std::vector<std::string>{"Salon|Salon|Your salon misses you",
                                                            "Salon|Salon|Customers are waiting"}));
}

TEST(DBusNotificationSender, ABusWithoutANotificationServiceFailsOnceWithItsReason) {
    PrivateBus bus;
    if (!bus.up()) GTEST_SKIP() << "no dbus-daemon to start a session bus with";
    // Nobody owns the notification name on this fresh bus, so the call comes back with a D-Bus
    // error. The sender's text must carry both its own wording and the name of that error.
    engine::DBusNotificationSender sender("Salon");
    std::string error;
    EXPECT_FALSE(sender.show(reminder("hello"), error));
    EXPECT_NE(error.find("notification service did not answer"), std::string::npos) << error;
    EXPECT_NE(error.find("org.freedesktop.DBus.Error"), std::string::npos) << error;
    // Later calls do not go to the bus again.
    StandInService late;
    // A working service now exists, so a sender that tried again would succeed and leave an entry.
    // The same error text and an empty list show that it remembers its first failure.
    ASSERT_TRUE(late.start());
    std::string again;
    EXPECT_FALSE(sender.show(reminder("hello"), again));
    EXPECT_EQ(again, error);
    EXPECT_TRUE(late.received().empty());
}

} // namespace
