// A few lines of APRS-IS server on 127.0.0.1 and a free port, for the cases that upload: it
// answers the login as told, keeps every line it hears, and closes a connection when the
// program does. Its own thread polls the sockets; nothing leaves the machine.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackSocket.h"

namespace vtl::e2e {

// Two threads meet here. The test calls the public methods, while Serve, on its own thread,
// handles the connections. The counters and texts they share are guarded by mutex_, and login_ is
// atomic.
class AprsIsStandIn {
public:
    enum class Login { Verified, Unverified, Silent };

    // The port is known on return, so a test can write it into the settings before the program
    // starts. The thread comes last because Serve uses the listener and the pipe at once.
    AprsIsStandIn() {
        const test::LoopbackSocket listener = test::ListenOnLoopback(8);
        listener_ = listener.fd;
        port_ = listener.port;
        pipe2(wake_, O_CLOEXEC);
        thread_ = std::thread([this] { Serve(); });
    }
    ~AprsIsStandIn() {
        // Joins the thread first, so that Serve is no longer polling the pipe when it is closed.
        Stop();
        close(wake_[0]);
        close(wake_[1]);
    }

    int Port() const { return port_; }
    void SetLogin(Login login) { login_ = login; }
    // Stops listening and hangs up: from now on the port refuses.
    void Stop() {
        // A test may have stopped the server already; after the join the thread is not joinable
        // and the destructor's call does nothing.
        if (!thread_.joinable()) return;
        const char byte = 1;
        (void)!write(wake_[1], &byte, 1);
        thread_.join();
    }

    int Connections() {
        std::lock_guard lock(mutex_);
        return connections_;
    }
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::string Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // Waits until `count` lines have come, or the time-out.
    bool WaitForLines(std::size_t count, double seconds) {
        std::unique_lock lock(mutex_);
        // Lines that came before the call count too. The result is false if there are still too
        // few at the time-out.
        return changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [&] { return lines_.size() >= count; });
    }

private:
    void Serve() {
        std::map<int, std::string> clients;  // descriptor -> partial line
        for (;;) {
            // Rebuilt each round: 0 is the wake-up pipe, 1 the listener, and the clients start at
            // 2.
            std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            for (const auto& [fd, partial] : clients) fds.push_back({fd, POLLIN, 0});
            if (poll(fds.data(), fds.size(), -1) < 0) continue;
            if (fds[0].revents != 0) break;
            if (fds[1].revents != 0) {
                const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0) {
                    // Enters the client with an empty partial line; it is polled from the next
                    // round on.
                    clients[client];
                    Send(client, "# aprsc 2.1.14-stand-in\r\n");
                    std::lock_guard lock(mutex_);
                    ++connections_;
                }
            }
            for (std::size_t i = 2; i < fds.size(); ++i) {
                if (fds[i].revents == 0) continue;
                const int fd = fds[i].fd;
                char chunk[1024];
                const ssize_t n = read(fd, chunk, sizeof chunk);
                if (n <= 0) {  // the program is done: hang up too
                    close(fd);
                    clients.erase(fd);
                    continue;
                }
                std::string& partial = clients[fd];
                partial.append(chunk, static_cast<std::size_t>(n));
                {
                    std::lock_guard lock(mutex_);
                    received_.append(chunk, static_cast<std::size_t>(n));
                }
                // A read may end in the middle of a line or bring several, so only text up to a CR
                // LF is taken and the rest waits.
                for (std::size_t end; (end = partial.find("\r\n")) != std::string::npos;) {
                    const std::string line = partial.substr(0, end);
                    partial.erase(0, end + 2);
                    if (line.starts_with("user ") && login_ != Login::Silent) {
                        // In "user N0CALL pass 1" the next blank is at 11, and 11 - 5 gives the
                        // six characters of the call.
                        const std::string call = line.substr(5, line.find(' ', 5) - 5);
                        Send(fd, "# logresp " + call +
                                     (login_ == Login::Verified ? " verified" : " unverified") +
                                     ", server T2STANDIN\r\n");
                    }
                    // The login is answered before its line is stored, so a test woken by that
                    // line finds the answer already sent.
                    std::lock_guard lock(mutex_);
                    lines_.push_back(line);
                    changed_.notify_all();
                }
            }
        }
        for (const auto& [fd, partial] : clients) close(fd);
        close(listener_);
    }
    // MSG_NOSIGNAL keeps a client that has hung up from ending the test process with SIGPIPE.
    static void Send(int fd, const std::string& text) {
        (void)!send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    }

    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::atomic<Login> login_{Login::Verified};
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int connections_ = 0;
    std::vector<std::string> lines_;
    // The raw bytes of all connections in the order read, line ends included, which lines_ leaves
    // out.
    std::string received_;
};

}  // namespace vtl::e2e
