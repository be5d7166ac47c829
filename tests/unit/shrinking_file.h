// A file that shrinks while it is being read, at a chosen read: a fanotify permission
// watch stops every read() of the file until a second thread lets it through, and that
// thread truncates the file before it lets the chosen read go on. So the reader sees
// the whole file up to that read and the truncated file from it on, every time.
//
// fanotify permission events need CAP_SYS_ADMIN: without it, start() is false and the
// test says so.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <unistd.h>

#include <string>
#include <thread>

struct ShrinkingFile {
    int watch = -1;
    int stop_pipe[2] = {-1, -1};
    std::thread listener;

    // From the read numbered shrink_at_read (1 for the first) on, the file holds its
    // first new_length bytes.
    bool start(const std::string& path, int shrink_at_read, off_t new_length)
    {
        watch = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_LARGEFILE);
        if (watch < 0)
            return false;
        if (::fanotify_mark(watch, FAN_MARK_ADD, FAN_ACCESS_PERM, AT_FDCWD, path.c_str()) != 0 ||
            ::pipe2(stop_pipe, O_CLOEXEC) != 0) {
            ::close(watch);
            watch = -1;
            return false;
        }
        listener = std::thread([this, path, shrink_at_read, new_length] {
            int reads = 0;
            for (;;) {
                pollfd fds[2] = {{watch, POLLIN, 0}, {stop_pipe[0], POLLIN, 0}};
                if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN))
                    return;
                alignas(fanotify_event_metadata) char buffer[4096];
                ssize_t length = ::read(watch, buffer, sizeof buffer);
                if (length <= 0)
                    return;
                auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
                for (; FAN_EVENT_OK(event, length); event = FAN_EVENT_NEXT(event, length)) {
                    if (++reads == shrink_at_read)
                        (void)::truncate(path.c_str(), new_length);
                    fanotify_response answer{event->fd, FAN_ALLOW};
                    (void)::write(watch, &answer, sizeof answer);
                    ::close(event->fd);
                }
            }
        });
        return true;
    }

    ~ShrinkingFile()
    {
        if (watch < 0)
            return;
        (void)::write(stop_pipe[1], "x", 1);
        listener.join();
        ::close(watch);  // lets any read still waiting go on
        ::close(stop_pipe[0]);
        ::close(stop_pipe[1]);
    }
};
