#pragma once
// Writes files atomically (files::write_atomic: temporary file, flush, rename) on a thread of its
// own, so that a slow disk never holds up a frame of play: the flush to the disk can take tens of
// milliseconds on a busy machine. The latest contents handed in for a path are the ones written;
// older ones still waiting are dropped. flush() waits until everything handed in is on disk, and
// the destructor flushes, so nothing handed in is lost on a clean exit. A failed write logs one
// Spanish line naming the file (from the writer's thread).

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace kelvo {

class BackgroundWriter {
public:
    BackgroundWriter();
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues `contents` for `path`, replacing what still waits for the same path.
    void write(std::string path, std::string contents);
    // Returns once every write handed in so far is done.
    void flush();
    // Writes that failed so far.
    int failures() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::pair<std::string, std::string>> queue_;
    bool busy_ = false;
    bool stop_ = false;
    int failures_ = 0;
    std::thread thread_;
};

}  // namespace kelvo
